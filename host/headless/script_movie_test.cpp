#include "host/headless/script_movie.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

CompiledMovie Compile(const std::string& script) {
  std::istringstream in(script);
  ParsedScript parsed = ParseKeyScript(in);
  EXPECT_FALSE(parsed.error) << parsed.error->message;
  return CompileScriptToMovie(parsed.commands);
}

TEST(ScriptMovie, KeysLandOnTheStepsTheRunnerPressesThemAt) {
  struct Case {
    const char* script;
    std::vector<MovieKey> keys;
  };
  const Case cases[] = {
      // Each press lets 300 ms (6 steps) pass; a wait adds its time; checks take none.
      {"power\nwait 3s\nexpect \"MAIN MENU\"\ndown\ntext\nenter\n",
       {{KiPower, 0}, {KiDown, 66}, {KiEnter, 72}}},
      // A time between steps belongs to the step it falls in.
      {"wait 1075ms\nesc\n", {{KiEsc, 21}}},
      // Digits press the key that carries them.
      {"type 50\n", {{KiUp, 0}, {KiDown, 6}}},
      // A held arrow: the press, repeats from 500 ms every 100 ms, the eighth one held; the
      // release comes before a repeat due at the same time.
      {"hold down 1200ms\nenter\n",
       {{KiDown, 0},
        {KiDown, 10},
        {KiDown, 12},
        {KiDown, 14},
        {KiDown, 16},
        {KiDown, 18},
        {KiDown, 20},
        {KiDownHeld, 22},
        {KiEnter, 30}}},
      // A held key that does not repeat gives its press only; ENTER held.
      {"hold enter 2s\nesc\n", {{KiEnter, 0}, {KiEsc, 46}}},
      // A wait at the end, with the instrument off: an ESC at its end keeps the dark display.
      {"power\nwait 2s\npower\nwait 5s\n", {{KiPower, 0}, {KiPower, 46}, {KiEsc, 152}}},
  };
  for (const Case& c : cases) {
    const CompiledMovie movie = Compile(c.script);
    ASSERT_FALSE(movie.error) << c.script << movie.error->message;
    EXPECT_EQ(movie.keys, c.keys) << c.script;
    EXPECT_EQ(DecodeMovie(EncodeMovie(movie.keys)), movie.keys) << c.script;
  }
}

TEST(ScriptMovie, RefusesWhatNoMovieCanPlay) {
  struct Case {
    const char* script;
    int line;
  };
  const Case cases[] = {
      // The ending ESC would reach the running firmware.
      {"power\nwait 2s\nesc\nwait 10s\n", 4},
      {"power\nwait 1s\n", 2},
      // Runners refuse gaps of more than 1000 hours.
      {"power\nwait 1000h\nwait 1h\nesc\n", 4},
  };
  for (const Case& c : cases) {
    const CompiledMovie movie = Compile(c.script);
    ASSERT_TRUE(movie.error) << c.script;
    EXPECT_EQ(movie.error->line, c.line) << c.script;
  }
}

TEST(ScriptMovie, BytesAreFiveByteRecordsLittleEndian) {
  const std::vector<MovieKey> keys = {{KiPower, 0}, {KiUpHeld, 0x01020304}};
  const std::string bytes = EncodeMovie(keys);
  EXPECT_EQ(bytes, std::string("\0\0\0\0\0\x6a\x04\x03\x02\x01", 10));
  // A cut-off last record is dropped, as playback drops it.
  EXPECT_EQ(DecodeMovie(bytes + "\x0c\x01"), keys);
}

}  // namespace
