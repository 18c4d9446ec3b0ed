#include "app/cli/runner.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/lcd.h"

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/korvan-cli-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    directory = dir;
  }
  void TearDown() override { std::system(("rm -rf " + directory).c_str()); }

  std::string Write(const std::string& name, const std::string& content) {
    std::string path = directory + "/" + name;
    std::ofstream(path) << content;
    return path;
  }
  int Run(RunOptions options) {
    out.str("");
    err.str("");
    return RunHeadless(options, out, err);
  }
  std::string directory;
  std::ostringstream out, err;
};

TEST_F(RunnerTest, BadInputExitsWithTwoNamingFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"power\nwait 1s\nbutton\n", ":3: unknown command 'button'"},
      {"# comment\nwait 10 s\n", ":2: wait takes a duration"},
      {"wait 10q\n", ":1: bad duration '10q'"},
      {"hold enter\n", ":1: hold takes a key and a duration"},
      {"hold escape 1s\n", ":1: unknown key 'escape'"},
      {"type 12a\n", ":1: type takes digits only"},
      {"expect MAIN\n", ":1: expect takes one \"quoted text\""},
      {"expect \"MAIN\" x\n", ":1: expect takes one \"quoted text\""},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.scriptPath = Write("bad.keys", c.script);
    EXPECT_EQ(Run(options), 2) << c.script;
    EXPECT_NE(err.str().find(options.scriptPath + c.message), std::string::npos) << err.str();
  }
  RunOptions missing;
  missing.scriptPath = directory + "/none.keys";
  EXPECT_EQ(Run(missing), 2);
  EXPECT_NE(err.str().find("none.keys:0: cannot read"), std::string::npos) << err.str();
  RunOptions folder;
  folder.scriptPath = directory;
  EXPECT_EQ(Run(folder), 2);
  RunOptions movie;
  movie.moviePath = Write("short.dat", "abc");
  EXPECT_EQ(Run(movie), 2);
}

TEST_F(RunnerTest, ExpectationsDecideTheExitStatus) {
  RunOptions options;
  options.scriptPath = Write("ok.keys", "power\nwait 1s\nexpect-not \"NO SUCH TEXT\"\n");
  EXPECT_EQ(Run(options), 0) << err.str();
  options.scriptPath = Write("fail.keys", "power\n\nexpect \"NO SUCH TEXT\"\n");
  EXPECT_EQ(Run(options), 1);
  EXPECT_NE(err.str().find("fail.keys:3: expect \"NO SUCH TEXT\" failed"), std::string::npos);
}

// Reads a PNG back as RGB rows.
std::vector<std::vector<png_byte>> ReadPng(const std::string& path, png_uint_32* w,
                                           png_uint_32* h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_palette_to_rgb(png);
  png_read_update_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  std::vector<std::vector<png_byte>> rows(*h, std::vector<png_byte>(png_get_rowbytes(png, info)));
  for (auto& row : rows) png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return rows;
}

TEST_F(RunnerTest, ShotHoldsThePaletteColoursOfTheFrameAtTheScale) {
  for (int scale : {1, 3}) {
    RunOptions options;
    options.shotPath = directory + "/shot.png";
    options.scale = scale;
    ASSERT_EQ(Run(options), 0) << err.str();
    png_uint_32 w = 0, h = 0;
    auto rows = ReadPng(options.shotPath, &w, &h);
    ASSERT_EQ(w, 320u * scale);
    ASSERT_EQ(h, 240u * scale);
    for (png_uint_32 y = 0; y < h; y += 7) {
      for (png_uint_32 x = 0; x < w; x += 5) {
        const PaletteColour& c = lcdPalette[lcd.frame[(y / scale) * 320 + x / scale]];
        ASSERT_EQ(rows[y][3 * x], c.red) << x << "," << y;
        ASSERT_EQ(rows[y][3 * x + 1], c.green);
        ASSERT_EQ(rows[y][3 * x + 2], c.blue);
      }
    }
  }
}

TEST_F(RunnerTest, GifRecordsTheRun) {
  RunOptions options;
  options.gifPath = directory + "/run.gif";
  options.scriptPath = Write("gif.keys", "power\nwait 2s\npower\nwait 2s\n");
  ASSERT_EQ(Run(options), 0) << err.str();
  std::ifstream gif(options.gifPath, std::ios::binary);
  std::string header(6, '\0');
  gif.read(header.data(), 6);
  EXPECT_EQ(header, "GIF89a");
}

TEST_F(RunnerTest, RunsAreRepeatable) {
  RunOptions options;
  options.monkeyKeys = 3000;
  options.seed = 99;
  ASSERT_EQ(Run(options), 0) << out.str();
  std::string first = out.str();
  ASSERT_EQ(Run(options), 0);
  EXPECT_EQ(out.str(), first);
  EXPECT_NE(first.find("seed 99"), std::string::npos);
}

}  // namespace
