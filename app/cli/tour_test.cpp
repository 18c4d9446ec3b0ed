// The built-in demonstration tour: the movie both programs carry is its key script compiled, it
// is what the recorder writes when a person presses those keys, and every pass shows the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/cli/runner.h"
#include "host/headless/frame_image.h"
#include "host/headless/script_movie.h"
#include "host/instrument_view.h"
#include "host/movie.h"
#include "host/screen_text.h"
#include "resources/tour_movie.h"

namespace {

const std::string kTourScript = std::string(KORVAN_SOURCE_DIR) + "/resources/tour.keys";

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Tour, TheBuiltInMovieIsTheScriptAsTheRecorderWritesIt) {
  std::ifstream in(kTourScript);
  const ParsedScript parsed = ParseKeyScript(in);
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  const CompiledMovie compiled = CompileScriptToMovie(parsed.commands);
  ASSERT_FALSE(compiled.error) << compiled.error->message;
  const std::string builtIn(reinterpret_cast<const char*>(kTourMovie), kTourMovieSize);
  EXPECT_EQ(builtIn, EncodeMovie(compiled.keys));
  EXPECT_EQ(DecodeMovie(builtIn), compiled.keys);

  // The script run in front of the recorder (every expect holding on the way) writes the same
  // records; the compiled movie adds the ESC that carries the dark pause at its end.
  char dir[] = "/tmp/korvan-tour-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  RunOptions options;
  options.scriptPath = kTourScript;
  options.recordMoviePath = std::string(dir) + "/KORVANmv.dat";
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadless(options, out, err), 0) << err.str();
  const std::string recorded = FileBytes(options.recordMoviePath);
  std::remove(options.recordMoviePath.c_str());
  rmdir(dir);
  ASSERT_EQ(compiled.keys.back().key, KiEsc);
  EXPECT_EQ(EncodeMovie(compiled.keys), recorded + EncodeMovie({compiled.keys.back()}));
}

// What the display shows below the status line: the visible runs and the pixels. The clock moves
// on from pass to pass, so a run that reads a time of day ("09:28:41") counts as "<time>" and its
// pixels are left out.
std::string ScreenWithoutTheClock() {
  static const std::regex kTimeOfDay("[0-9]{1,2}:[0-9]{2}");
  std::vector<uint8_t> pixels = CurrentDisplayIndices();
  std::ostringstream s;
  for (const VisibleText& t : DisplayedTexts()) {
    const bool time = std::regex_search(t.text, kTimeOfDay);
    if (time)
      for (int y = std::max(t.y, 0); y < std::min(t.y + t.height, 240); ++y)
        for (int x = std::max(t.x, 0); x < std::min(t.x + t.width, 320); ++x)
          pixels[y * 320 + x] = 0;
    if (t.y > 8)
      s << t.x << ' ' << t.y << (t.highlighted ? " * " : " - ") << (time ? "<time>" : t.text)
        << '\n';
  }
  s << std::hash<std::string>()(std::string(pixels.begin() + 9 * 320, pixels.end()));
  return s.str();
}

TEST(Tour, EveryPassShowsTheSameScreensAtTheSameTimes) {
  std::map<int32_t, std::string> passes[2];  // every second of each pass: the screen
  std::set<std::string> seen;                // every text the tour showed
  RunOptions options;
  options.tour = true;
  options.loops = 2;
  options.onMovieStep = [&] {
    for (const VisibleText& t : DisplayedTexts()) seen.insert(t.text);
    const MovieStatus movie = CurrentMovie();
    if (movie.tick > 0 && movie.tick % 20 == 0 && movie.passesCompleted < 2)
      passes[movie.passesCompleted][movie.tick] = ScreenWithoutTheClock();
  };
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadless(options, out, err), 0) << err.str();
  EXPECT_EQ(CurrentMovie().passesCompleted, 2);
  // About three minutes a pass.
  ASSERT_GE(passes[0].size(), 150u);
  EXPECT_EQ(passes[0].size(), passes[1].size());
  for (const auto& [tick, screen] : passes[0]) {
    EXPECT_EQ(passes[1][tick], screen) << "at " << tick / 20 << " s";
  }

  // What the tour shows along the way: the loop resistance's result and SAVE, the result recalled
  // from STORED RESULTS (no_name), a standard cable applied, a second language. (The fault
  // location's DTF and DFS join once its screens are built.)
  for (const char* text :
       {"MAIN MENU", "DMM TESTS", "AC-DC VOLTAGE BETWEEN A AND B", "JOIN THE FAR ENDINGS OF WIRES",
        "1.234 Ω", "SAVE RESULT", "CABLE LIBRARY", "Cu 25mm2φ25.00", "STORED RESULTS", "no_name",
        "HAUPTMENÜ"}) {
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [text](const std::string& s) {
      return s.find(text) != std::string::npos;
    })) << text;
  }
}

}  // namespace
