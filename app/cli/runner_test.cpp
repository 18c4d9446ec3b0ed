#include "app/cli/runner.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "host/headless/frame_image.h"
#include "host/headless/png_file.h"
#include "host/instrument_view.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/power.h"

namespace {

using namespace std::string_literals;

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
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      // The message lists the valid forms.
      {"power\nwait 1s\nbutton\n",
       ":3: unknown command 'button'; commands are a key name (power f1 f2 f3 f4 pgup up pgdn esc "
       "left help right enter del down print start), a digit, type, hold, wait, shot, text, "
       "expect, expect-not, expect-current, expect-shot\n"},
      {"# comment\nwait 10 s\n", ":2: wait takes a duration such as 300ms, 2s, 1.5s, 2min, 1h\n"},
      {"wait 10q\n", ":1: bad duration '10q'; wait takes a duration such as 300ms"},
      {"hold enter\n", ":1: hold takes a key and a duration, such as: hold down 1500ms\n"},
      {"hold escape 1s\n", ":1: unknown key 'escape'; keys are power f1 f2"},
      {"type 12a\n", ":1: type takes digits only"},
      {"expect MAIN\n", ":1: expect takes one \"quoted text\""},
      {"expect \"MAIN\" x\n", ":1: expect takes one \"quoted text\""},
      {"power\nwait 1001h\n", ":2: wait longer than 1000h: '1001h'"},
      {"wait 999999999h\n", ":1: wait longer than 1000h"},
      {"hold up 60001min\n", ":1: hold longer than 1000h"},
      // Words of a binary or huge script come back escaped and shortened, on one line.
      {"power\n\x7f"
       "ELF\x01\x02\x00\x1b[2J\n"s,
       ":2: unknown command '\\x7fELF\\x01\\x02\\x00\\x1b[2J'; commands are"},
      {"hold up 1\x07s\n", ":1: bad duration '1\\x07s'; hold takes"},
      {"wait " + std::string(4000, '9') + "\n",
       ":1: bad duration '" + std::string(40, '9') + "...'; wait takes"},
      {"wait " + std::string(100000, '9') + "\n", ":1: line longer than 4096 bytes\n"},
      // A line of 4096 bytes is the longest; its line end may be "\r\n".
      {"power\n#" + std::string(4095, 'x') + "\r\nbutton\n", ":3: unknown command 'button'"},
      {"power\n#" + std::string(4096, 'x') + "\n", ":2: line longer than 4096 bytes"},
      // A byte-order mark starts the first line of a script saved as "UTF-8 with BOM".
      {"\xEF\xBB\xBFpower\nbutton\n", ":2: unknown command 'button'"},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.scriptPath = Write("bad.keys", c.script);
    EXPECT_EQ(Run(options), 2) << c.script;
    EXPECT_NE(err.str().find(options.scriptPath + c.message), std::string::npos) << err.str();
  }
  RunOptions movie;
  // A movie whose stamps jump too far or go back: refused before it plays, naming the record.
  const struct {
    std::string bytes;
    const char* message;
  } movies[] = {
      {std::string("\0\x14\0\0\0\x0c\xff\xff\xff\x7f", 10),
       ".dat:2: stamp 2147483647 comes 29827 h after the one before (at most 1000 h)"},
      {std::string("\0\x14\0\0\0\x0c\x13\0\0\0", 10), ".dat:2: stamp 19 goes back from 20"},
  };
  for (const auto& m : movies) {
    movie.moviePath = Write("bad.dat", m.bytes);
    EXPECT_EQ(Run(movie), 2);
    EXPECT_NE(err.str().find(m.message), std::string::npos) << err.str();
  }
}

TEST_F(RunnerTest, UnreadableFilesAreNamedWithTheSystemsReason) {
  struct Case {
    std::string RunOptions::*field;
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {&RunOptions::scriptPath, directory + "/none.keys", ": No such file or directory\n"},
      {&RunOptions::scriptPath, directory, ": Is a directory\n"},
      {&RunOptions::moviePath, directory + "/KORVANmv.dat", ": No such file or directory\n"},
      {&RunOptions::moviePath, directory, ": Is a directory\n"},
      {&RunOptions::moviePath, Write("short.dat", "abc"), ": not a movie file"},
      {&RunOptions::shotPath, directory + "/no/such/dir/a.png", ": No such file or directory\n"},
      {&RunOptions::gifPath, directory + "/no/such/dir/a.gif", ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.*c.field = c.path;
    EXPECT_EQ(Run(options), 2) << c.path;
    EXPECT_EQ(err.str().rfind(c.path + c.message, 0), 0u) << err.str();
  }
}

// The movie is read once before it plays: korvan-demo's Record or Delete removing the file during
// the run does not stop the passes asked for.
TEST_F(RunnerTest, AMovieDeletedDuringPlaybackPlaysToItsEnd) {
  const unsigned char records[] = {0, 20, 0, 0, 0, 14, 60, 0, 0, 0};
  RunOptions options;
  options.moviePath =
      Write("KORVANmv.dat", std::string(reinterpret_cast<const char*>(records), sizeof records));
  options.loops = 2;
  options.printText = true;
  options.onMovieStep = [&options] { std::remove(options.moviePath.c_str()); };
  ASSERT_EQ(Run(options), 0) << err.str();
  EXPECT_EQ(CurrentMovie().passesCompleted, 2);
  EXPECT_NE(out.str().find("MAIN MENU"), std::string::npos) << out.str();
}

// A golden picture's header is checked before its pixels are decoded: 68 bytes that claim
// 30000 x 30000 pixels are refused at once (status 2), not given gigabytes.
TEST_F(RunnerTest, AGoldenOfImpossibleSizeIsRefusedBeforeDecoding) {
  const unsigned char huge[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x75, 0x30, 0x00, 0x00, 0x75, 0x30, 0x08, 0x02, 0x00, 0x00,
      0x00, 0xe9, 0x45, 0x6f, 0xed, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
      0x9c, 0x63, 0x60, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0xb7, 0x58, 0x73, 0x95,
      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  Write("huge.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
  RgbImage image;
  EXPECT_NE(ReadDisplayPng(directory + "/huge.png", image), "");
  EXPECT_NE(ReadRgbPng(directory + "/huge.png", image), "");  // 900 megapixels
  EXPECT_TRUE(image.rgb.empty());
  RunOptions options;
  options.scriptPath = Write("huge.keys", "expect-shot huge.png\n");
  EXPECT_EQ(Run(options), 2);
  EXPECT_NE(err.str().find("huge.png: the picture is 30000 x 30000, not the display's 320 x 240"),
            std::string::npos)
      << err.str();
}

TEST_F(RunnerTest, PicturesGetTheUsualPermissions) {
  const mode_t old = umask(022);
  RunOptions options;
  options.shotPath = directory + "/a.png";
  options.gifPath = directory + "/a.gif";
  options.scriptPath = Write("shot.keys", "power\nshot " + directory + "/b.png\n");
  EXPECT_EQ(Run(options), 0) << err.str();
  umask(old);
  for (const char* name : {"/a.png", "/a.gif", "/b.png"}) {
    struct stat st {};
    ASSERT_EQ(stat((directory + name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
  }
}

TEST_F(RunnerTest, ScriptShotsAndKeyNamesFollowTheCommandLine) {
  // The script's own shot uses --scale; key names are case-insensitive.
  RunOptions options;
  options.scale = 2;
  options.scriptPath = Write("case.keys",
                             "POWER\nwait 3s\nDown\nDOWN\nexpect-current \"DMM TESTS\"\n"
                             "hold UP 200ms\nshot " +
                                 directory + "/s.png\n");
  ASSERT_EQ(Run(options), 0) << err.str();
  RgbImage shot;
  ASSERT_EQ(ReadRgbPng(directory + "/s.png", shot), "");
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
}

TEST_F(RunnerTest, ExpectationsDecideTheExitStatus) {
  RunOptions options;
  options.scriptPath = Write("ok.keys", "power\nwait 1s\nexpect-not \"NO SUCH TEXT\"\n");
  EXPECT_EQ(Run(options), 0) << err.str();
  options.scriptPath = Write("fail.keys", "power\n\nexpect \"NO SUCH TEXT\"\n");
  EXPECT_EQ(Run(options), 1);
  EXPECT_NE(err.str().find("fail.keys:3: expect \"NO SUCH TEXT\" failed"), std::string::npos);
}

TEST_F(RunnerTest, ShotHoldsThePaletteColoursOfTheFrameAtTheScale) {
  for (int scale : {1, 3}) {
    RunOptions options;
    options.shotPath = directory + "/shot.png";
    options.scale = scale;
    ASSERT_EQ(Run(options), 0) << err.str();
    RgbImage shot;
    ASSERT_EQ(ReadRgbPng(options.shotPath, shot), "");
    ASSERT_EQ(shot.width, 320 * scale);
    ASSERT_EQ(shot.height, 240 * scale);
    for (int y = 0; y < shot.height; y += 7) {
      for (int x = 0; x < shot.width; x += 5) {
        const PaletteColour& c = lcdPalette[DisplayedFrame()[(y / scale) * 320 + x / scale]];
        const uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
        ASSERT_EQ(p[0], c.red) << x << "," << y;
        ASSERT_EQ(p[1], c.green);
        ASSERT_EQ(p[2], c.blue);
      }
    }
  }
}

TEST_F(RunnerTest, ExpectShotComparesWithTheGoldenPictureExactly) {
  RunOptions options;
  options.scriptText = "power\nwait 3s\nexpect-shot golden/menu.png\n";
  options.scriptDirectory = directory;
  options.shotOutputDirectory = directory;
  ASSERT_EQ(Run(options), 2);  // no golden picture yet: bad input
  EXPECT_NE(
      err.str().find("<script>:3: " + directory + "/golden/menu.png: No such file or directory"),
      std::string::npos)
      << err.str();

  ASSERT_EQ(mkdir((directory + "/golden").c_str(), 0755), 0);
  options.updateGoldens = true;
  ASSERT_EQ(Run(options), 0) << err.str();
  options.updateGoldens = false;
  ASSERT_EQ(Run(options), 0) << err.str();
  const std::string actual = directory + "/menu.actual.png", diff = directory + "/menu.diff.png";
  EXPECT_NE(access(actual.c_str(), F_OK), 0);  // nothing written when it matches

  RgbImage golden;
  ASSERT_EQ(ReadRgbPng(directory + "/golden/menu.png", golden), "");
  const size_t changed = (static_cast<size_t>(7) * golden.width + 300) * 3;
  golden.rgb[changed] ^= 0x40;
  ASSERT_EQ(WriteRgbPng(directory + "/golden/menu.png", golden), "");
  ASSERT_EQ(Run(options), 1);
  EXPECT_NE(err.str().find("<script>:3: expect-shot golden/menu.png failed: 1 pixel differs, "
                           "the first at (300, 7); wrote " +
                           actual + " and " + diff),
            std::string::npos)
      << err.str();
  RgbImage shot, marked;
  ASSERT_EQ(ReadRgbPng(actual, shot), "");
  ASSERT_EQ(ReadRgbPng(diff, marked), "");
  golden.rgb[changed] ^= 0x40;
  EXPECT_TRUE(shot.rgb == golden.rgb);  // the display as it is
  EXPECT_EQ(marked.rgb[changed], 255);  // the differing pixel in red, the rest paled
  EXPECT_EQ(marked.rgb[changed + 1], 0);
  EXPECT_GE(marked.rgb[0], 160);
}

TEST_F(RunnerTest, ScriptPicturesCanStayOutOfFiles) {
  RunOptions options;
  options.scriptText = "power\nwait 3s\nexpect-shot golden/menu.png\n";
  options.scriptDirectory = directory;
  options.shotOutputDirectory = directory;
  ASSERT_EQ(mkdir((directory + "/golden").c_str(), 0755), 0);
  options.updateGoldens = true;
  ASSERT_EQ(Run(options), 0) << err.str();
  RgbImage golden;
  ASSERT_EQ(ReadRgbPng(directory + "/golden/menu.png", golden), "");
  golden.rgb[(static_cast<size_t>(7) * golden.width + 300) * 3] ^= 0x40;
  ASSERT_EQ(WriteRgbPng(directory + "/golden/menu.png", golden), "");

  options.updateGoldens = false;
  options.writeScriptPictures = false;
  options.scriptText =
      "power\nwait 3s\nshot " + directory + "/s.png\nexpect-shot golden/menu.png\n";
  ASSERT_EQ(Run(options), 1);
  EXPECT_NE(err.str().find("<script>:4: expect-shot golden/menu.png failed: 1 pixel differs, "
                           "the first at (300, 7)\n"),
            std::string::npos)
      << err.str();
  for (const char* name : {"/s.png", "/menu.actual.png", "/menu.diff.png"})
    EXPECT_NE(access((directory + name).c_str(), F_OK), 0) << name;

  // The picture made in memory is the file a shot writes.
  const std::string file = directory + "/shot.png";
  ASSERT_EQ(WritePng(file, CurrentDisplayIndices(), 2), "");
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(EncodePng(CurrentDisplayIndices(), 2), written);
}

TEST_F(RunnerTest, AFailedPictureWriteIsBadOutputNotACrash) {
  // Without the device (some containers) the write would only make a file of that name.
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  RunOptions options;
  options.shotPath = "/dev/full";
  EXPECT_EQ(Run(options), 2);
  EXPECT_EQ(err.str(), "/dev/full: No space left on device\n");
  RunOptions script;
  script.scriptText = "power\nshot /dev/full\n";
  EXPECT_EQ(Run(script), 2);
  EXPECT_EQ(err.str(), "<script>:2: /dev/full: No space left on device\n");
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

// Frames after the first hold only the box that changed; drawn over each other they end as the
// display ends, every display pixel a scale x scale square.
TEST_F(RunnerTest, GifFramesAreTheChangedBoxesOfTheDisplay) {
  RunOptions options;
  options.gifPath = directory + "/boxes.gif";
  options.scale = 2;
  options.scriptPath = Write("boxes.keys", "power\nwait 3s\ndown\ndown\nup\nwait 1s\n");
  ASSERT_EQ(Run(options), 0) << err.str();
  ASSERT_TRUE(DisplayShowsFrame());
  int error = 0;
  GifFileType* gif = DGifOpenFileName(options.gifPath.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  const int width = kLcdWidth * 2, height = kLcdHeight * 2;
  ASSERT_EQ(gif->SWidth, width);
  ASSERT_EQ(gif->SHeight, height);
  ASSERT_GT(gif->ImageCount, 3);
  std::vector<uint8_t> canvas(static_cast<size_t>(width) * height, 0xFF);
  int partial = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& d = image.ImageDesc;
    ASSERT_TRUE(d.Left >= 0 && d.Top >= 0 && d.Width > 0 && d.Height > 0 &&
                d.Left + d.Width <= width && d.Top + d.Height <= height)
        << "frame " << i;
    if (i == 0) {
      EXPECT_EQ(d.Width * d.Height, width * height) << "the first frame is whole";
    }
    if (d.Width * d.Height < width * height / 4) ++partial;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        canvas[(d.Top + y) * width + d.Left + x] = image.RasterBits[y * d.Width + x];
  }
  EXPECT_GT(partial, 0) << "moving the highlight changes a small box";
  DGifCloseFile(gif, &error);
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      wrong += canvas[y * width + x] != DisplayedFrame()[(y / 2) * kLcdWidth + x / 2];
  EXPECT_EQ(wrong, 0);
}

TEST_F(RunnerTest, AMoviesGifStartsAtItsFirstKey) {
  // The same keys after 2 s and after 10 s of dark display; the later one's clock set 8 s back,
  // so that both instruments show the same times. Their GIFs are the same, byte for byte.
  auto gifOf = [&](uint32_t powerStamp, int clockSecond) {
    std::string records;
    for (auto [key, stamp] :
         {std::pair{0u, powerStamp}, {14u, powerStamp + 60}, {12u, powerStamp + 70}})
      for (uint32_t b : {key, stamp & 0xFF, stamp >> 8 & 0xFF, 0u, 0u})
        records += static_cast<char>(b);
    RunOptions options;
    options.clock = {2026, 3, 14, 9, 26, clockSecond};
    options.moviePath = Write("KORVANmv.dat", records);
    options.gifPath = directory + "/movie.gif";
    EXPECT_EQ(Run(options), 0) << err.str();
    std::ifstream gif(options.gifPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(gif), {});
  };
  const std::string early = gifOf(40, 30);
  const std::string late = gifOf(200, 22);
  EXPECT_GT(early.size(), 1000u);
  EXPECT_EQ(early, late);
}

TEST_F(RunnerTest, MoviePlaysTheAskedNumberOfLoops) {
  // Power on at 2 s, DMM TESTS at 3 s (down, down, ENTER), recorded in 50 ms steps.
  const unsigned char records[] = {0,  40, 0, 0, 0, 14, 60, 0, 0, 0,
                                   14, 62, 0, 0, 0, 12, 64, 0, 0, 0};
  RunOptions options;
  options.moviePath =
      Write("KORVANmv.dat", std::string(reinterpret_cast<const char*>(records), sizeof records));
  options.loops = 2;
  options.printText = true;
  ASSERT_EQ(Run(options), 0) << err.str();
  EXPECT_EQ(CurrentMovie().passesCompleted, 2);
}

TEST_F(RunnerTest, EveryPassOfAMovieShowsTheSame) {
  // Power on 1 s into the pass, down at 3 s. A run ends as its last pass ends and switches the
  // instrument off: the display still shows what that pass showed.
  const unsigned char records[] = {0, 20, 0, 0, 0, 14, 60, 0, 0, 0};
  for (int loops = 1; loops <= 3; ++loops) {
    RunOptions options;
    options.moviePath =
        Write("KORVANmv.dat", std::string(reinterpret_cast<const char*>(records), sizeof records));
    options.loops = loops;
    options.printText = true;
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_NE(out.str().find("MAIN MENU"), std::string::npos) << loops << "\n" << out.str();
  }
}

TEST_F(RunnerTest, PowerKeyRightAfterSwitchingOff) {
  RunOptions options;
  options.scriptPath = Write("again.keys",
                             "power\nwait 2s\npower\ntext\npower\nwait 2s\n"
                             "expect \"MAIN MENU\"\n");
  EXPECT_EQ(Run(options), 0) << err.str();
  EXPECT_EQ(out.str(), "") << "the display is dark 300 ms after switching off";
}

// A run jumps over the 50 ms ticks while the firmware waits for a key with nothing to redraw;
// waking it on every tick instead shows the same at every step and records the same GIF. The
// cases wait across second boundaries right after a key (the status line redraws at the next
// wake), sit in a live DMM screen, blink an editor's cursor and press random keys.
TEST_F(RunnerTest, SkippedTicksChangeNothingShown) {
  const std::string cases[] = {
      "power\nwait 3s\nwait 600ms\nup\nwait 50ms\ndown\nwait 1950ms\nenter\n",
      "power\nwait 3s\ndown\ndown\nenter\ndown\ndown\nenter\nwait 2s\nstart\nwait 1s\n",
      "power\nwait 3s\ntype 55\nenter\nwait 1s\nf4\nwait 2s\nenter\ntype 2222\nwait 1s\n",
      "monkey",
  };
  for (const std::string& keys : cases) {
    std::string shown[2], gif[2];
    for (int every = 0; every < 2; ++every) {
      RunOptions options;
      if (keys == "monkey") {
        options.monkeyKeys = 2000;
        options.seed = 7;
      } else {
        // The visible text after every line of the script.
        std::string script;
        for (size_t at = 0, end; at < keys.size(); at = end + 1) {
          end = keys.find('\n', at);
          script += keys.substr(at, end - at) + "\ntext\n";
        }
        options.scriptPath = Write("steps.keys", script);
      }
      options.printText = true;
      options.everyTick = every == 1;
      options.gifPath = directory + "/steps.gif";
      ASSERT_EQ(Run(options), 0) << keys << err.str();
      shown[every] = out.str();
      std::ifstream file(options.gifPath, std::ios::binary);
      gif[every].assign(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(shown[0], shown[1]) << keys;
    EXPECT_TRUE(gif[0] == gif[1]) << keys;
  }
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
