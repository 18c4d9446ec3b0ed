// The exercise's hidden lines: one line per seed, within the ranges it promises, written and read
// back unchanged.
#include "host/line_file/line_exercise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host/line_file/exercise_reveal.h"
#include "host/line_file/line_file.h"

namespace {

// Only "exercise:" followed by one to ten decimal digits whose value fits 32 bits is a seed, so
// "exercise:00000000007" fails on its eleven digits, "exercise:4294967296" on its value, and a
// space, sign or trailing letter on the digit check.
TEST(LineExercise, SeedsAreReadStrictly) {
  const struct {
    const char* name;
    std::optional<uint32_t> seed;
  } kCases[] = {
      {"exercise:7", 7u},          {"exercise:0", 0u},  {"exercise:4294967295", 4294967295u},
      {"exercise:4294967296", {}}, {"exercise:", {}},   {"exercise:-1", {}},
      {"exercise:7x", {}},         {"exercise: 7", {}}, {"exercise:00000000007", {}},
      {"insulation-fault", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(ExerciseSeed(c.name), c.seed) << c.name;
  // LoadLine handles any "exercise:" name itself, so a bad seed is never looked up as a preset or
  // a file, and its message starts with the name and ": ".
  EXPECT_FALSE(LoadLine("exercise:x").ok);
  EXPECT_EQ(LoadLine("exercise:x").error.find("exercise:x: "), 0u);
}

// Five hundred seeds, each checked against the ranges ExerciseLine promises and against a round
// trip through the file format.
TEST(LineExercise, EachSeedMakesOneLineWithinItsRanges) {
  std::set<std::string> texts;
  for (uint32_t seed = 0; seed < 500; ++seed) {
    const LineDescription l = ExerciseLine(seed);
    // Two calls with one seed must give the same text, which is what lets a class share a line by
    // its seed.
    EXPECT_EQ(LineFileText(l), LineFileText(ExerciseLine(seed)));
    texts.insert(LineFileText(l));
    EXPECT_GE(l.lengthM, 200);
    EXPECT_LE(l.lengthM, 5000);
    EXPECT_GE(l.temperatureC, -10);
    EXPECT_LE(l.temperatureC, 40);
    EXPECT_EQ(l.wires, 3);
    ASSERT_EQ(l.faults.size(), 1u);
    const LineFault& f = l.faults[0];
    // ExerciseLine draws the place between ceil(2 %) and floor(98 %) of the whole-metre length, so
    // these bounds hold inclusively.
    EXPECT_GE(f.atM, 0.02 * l.lengthM);
    EXPECT_LE(f.atM, 0.98 * l.lengthM);
    if (f.kind == FaultKind::Insulation) {
      EXPECT_GE(f.ohm, 100);
      // The largest draw is 999 × 10^3 = 999000 Ω and the smallest 100 × 10^0 = 100 Ω, hence a
      // strict bound at 1 MΩ.
      EXPECT_LT(f.ohm, 1e6);
    } else {
      EXPECT_EQ(f.kind, FaultKind::Open);
    }
    // What --print-line writes reads back as the same line.
    const LineFileResult back = ReadLineFile(LineFileText(l), "exercise.toml");
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(LineFileText(back.line), LineFileText(l));
  }
  // Every seed must give a different text; the name written into each text carries the seed.
  EXPECT_EQ(texts.size(), 500u);
  // LoadLine must give the same line as ExerciseLine, and under the exercise name.
  const LineFileResult loaded = LoadLine("exercise:7");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.line.name, "exercise:7");
  EXPECT_EQ(LineFileText(loaded.line), LineFileText(ExerciseLine(7)));
}

// Reveal: each saved result against the truth, then the line.
TEST(LineExercise, RevealComparesEachSavedDistanceWithTheFault) {
  // 467.2 m gives +0.2 m, and 0.2 / 1584 × 100 ≈ 0.013 prints as +0.01 %; 451.16 m prints as 451.2
  // m, with −15.84 m giving −15.8 m and −1.00 %.
  const LineDescription l = ExerciseLine(7);  // b-E at 467 m of 1584 m
  const std::string text =
      ExerciseRevealText(l, {{"Murray", 467.2}, {"Interruption", 451.16}, {"Murray", NAN}});
  EXPECT_EQ(text.rfind("The hidden line of exercise:7:\n", 0), 0u) << text;
  EXPECT_NE(
      text.find("Murray: 467.2 m, the fault at 467 m: error +0.2 m (+0.01 % of the length)\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("Interruption: 451.2 m, the fault at 467 m: error -15.8 m (-1.00 % of the "
                      "length)\n"),
            std::string::npos)
      << text;
  // A NaN distance prints no numbers at all.
  EXPECT_NE(text.find("Murray: no distance shown\n"), std::string::npos) << text;
  // The file text must follow a blank line.
  EXPECT_NE(text.find("\n\n" + LineFileText(l)), std::string::npos);
  EXPECT_NE(ExerciseRevealText(l, {}).find("No fault-location result saved yet."),
            std::string::npos);
}

}  // namespace
