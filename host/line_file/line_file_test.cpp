/*
 * Tests reading, printing and loading line files, and the line file kept beside a movie. A full
 * example is checked field by field. A printed line must read back and print again to the same
 * text. Bad files are checked by the start of their error message. Presets, paths and movie lines
 * are loaded through LoadLine, WriteMovieLine and ReadMovieLine.
 */
#include "host/line_file/line_file.h"

#include <gtest/gtest.h>

namespace {

// The example gives one ground capacitance for both wires and two faults: insulation between a and
// E, and an open b wire at a fractional position, 1300.5 m.
constexpr const char* kExample = R"(length_m = 1500
material = "Cu"
resistance_ohm_per_km = 36.6
temperature_c = 12
mutual_capacitance_nf_per_km = 50
ground_capacitance_nf_per_km = 80
insulation_mohm_km = 10000
far_end = "as_asked"
[voltage]
a_dc = 0
b_dc = -48
a_ac = 15
b_ac = 0

[[fault]]
kind = "insulation"
between = "a-E"
ohm = 50000
at_m = 742

[[fault]]
kind = "open"
wire = "b"
at_m = 1300.5
)";

TEST(LineFile, ReadsEveryField) {
  const LineFileResult r = ReadLineFile(kExample, "x.toml");
  ASSERT_TRUE(r.ok) << r.error;
  const LineDescription& l = r.line;
  EXPECT_EQ(l.lengthM, 1500);
  EXPECT_EQ(l.material, Conductor::Copper);
  EXPECT_EQ(l.resistanceOhmPerKm, 36.6);
  EXPECT_EQ(l.temperatureC, 12);
  // The single ground_capacitance_nf_per_km = 80 sets both the A and the B wire, as these two
  // expectations show.
  EXPECT_EQ(l.groundCapacitanceANfPerKm, 80);
  EXPECT_EQ(l.groundCapacitanceBNfPerKm, 80);
  EXPECT_EQ(l.farEnd, FarEnd::AsAsked);
  EXPECT_EQ(l.voltage.bDc, -48);
  EXPECT_EQ(l.voltage.aAc, 15);
  ASSERT_EQ(l.faults.size(), 2u);
  EXPECT_EQ(l.faults[0].kind, FaultKind::Insulation);
  EXPECT_EQ(l.faults[0].first, LineWire::A);
  EXPECT_EQ(l.faults[0].second, LineWire::E);
  EXPECT_EQ(l.faults[0].ohm, 50000);
  EXPECT_EQ(l.faults[1].kind, FaultKind::Open);
  EXPECT_EQ(l.faults[1].first, LineWire::B);
  EXPECT_EQ(l.faults[1].atM, 1300.5);
}

// Printed texts are compared rather than fields, so any field the printer or the reader drops or
// alters shows up as a difference. The quoted name, the B capacitance that differs from A,
// aluminium and an added series fault exercise escaping and the per-wire output.
TEST(LineFile, PrintedLineReadsBackTheSame) {
  LineDescription line = ReadLineFile(kExample, "x.toml").line;
  line.name = "a \"quoted\" name";
  line.groundCapacitanceBNfPerKm = 77.25;
  line.material = Conductor::Aluminium;
  line.faults.push_back({FaultKind::Series, LineWire::A, LineWire::E, 12.5, 100});
  const LineFileResult again = ReadLineFile(LineFileText(line), "y.toml");
  ASSERT_TRUE(again.ok) << again.error << "\n" << LineFileText(line);
  EXPECT_EQ(LineFileText(again.line), LineFileText(line));
}

// Each bad file is refused with its file, its line and what was expected.
TEST(LineFile, RefusesBadFilesWithLineAndExpectation) {
  // Each expected error is a prefix, so cases that end at "f.toml:N: " check only the file and the
  // line and leave the parser's own wording free.
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"", "f.toml:1: length_m expected (the line's length in metres, 1 to 100000)"},
      {"length_m = 0\n",
       "f.toml:1: length_m: the line's length in metres from 1 to 100000 expected"},
      {"length_m = 10\nlength = 5\n", "f.toml:2: unknown key 'length'; expected one of"},
      {"length_m = 10\nmaterial = \"Fe\"\n",
       "f.toml:2: material: \"Cu\" or \"Al\" expected, not 'Fe'"},
      {"length_m = 10\ntemperature_c = \"hot\"\n",
       "f.toml:2: temperature_c: the line's temperature in °C from -40 to 80 expected"},
      {"length_m = 10\n\n[[fault]]\nkind = \"open\"\nwire = \"b\"\nat_m = 11\n",
       "f.toml:6: at_m: metres from the near end"},
      {"length_m = 10\n[[fault]]\nkind = \"leak\"\n",
       "f.toml:3: kind: \"insulation\" or \"open\" or \"series\" expected, not 'leak'"},
      {"length_m = 10\n[[fault]]\nkind = \"insulation\"\nbetween = \"a-E\"\nat_m = 1\n",
       "f.toml:2: ohm expected"},
      {"length_m = 10\n[voltage]\na_ac = -1\n",
       "f.toml:3: a_ac: volts AC (rms) against earth from 0 to 1000 expected"},
      {"length_m = 10\n[voltage]\nc_dc = 1\n", "f.toml:3: unknown key 'c_dc' in [voltage]"},
      {"length_m = = 10\n", "f.toml:1: "},
      // A table name that starts with a character no key may start with: the parser's own
      // error, not an assertion inside it (which would abort a debug build).
      {"length_m = 10\n[@fault]]\n", "f.toml:2: "},
      {"length_m = 10\nname = \"\x1b[2J\"\n", "f.toml:2: "},
      {"length_m = 10\nfault = 3\n", "f.toml:2: fault: tables [[fault]] expected"},
      {"length_m = 10\nnoise_percent = 50\n",
       "f.toml:2: noise_percent: the reading noise in percent from 0 to 10 expected"},
  };
  for (const auto& c : kCases) {
    const LineFileResult r = ReadLineFile(c.text, "f.toml");
    EXPECT_FALSE(r.ok) << c.text;
    // rfind(prefix, 0) == 0 holds only when the message starts with the prefix.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << "\n got: " << r.error;
  }
}

// There must be at least 7 presets. The name read from each preset's text must equal the preset's
// name, and its title must hold a character other than a space.
TEST(LineFile, EveryPresetReadsAndIsNamed) {
  ASSERT_GE(LinePresets().size(), 7u);
  for (const LinePreset& p : LinePresets()) {
    const LineFileResult r = LoadLine(p.name);
    EXPECT_TRUE(r.ok) << p.name << ": " << r.error;
    EXPECT_EQ(r.line.name, p.name);
    EXPECT_NE(std::string(p.title).find_first_not_of(' '), std::string::npos);
  }
}

// This relies on /nonexistent being missing, / being a directory and /dev/zero being a device. The
// missing-file message must go on to list the presets' names, healthy-2km among them.
TEST(LineFile, AMissingFileNamesTheSystemReasonAndThePresets) {
  const LineFileResult r = LoadLine("/nonexistent/line.toml");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("/nonexistent/line.toml: No such file or directory", 0), 0u) << r.error;
  EXPECT_NE(r.error.find("healthy-2km"), std::string::npos);
  EXPECT_EQ(LoadLine("/").error, "/: Is a directory");
  EXPECT_EQ(LoadLine("/dev/zero").error,
            "/dev/zero: not a line file (a TOML file of at most 1 MB expected)");
}

}  // namespace

namespace {

TEST(MovieLine, IsNotedBesideTheMovieAndReadBack) {
  // Only the extension of the last path part is replaced: the dot in the directory "a.b" is kept
  // and ".line" is appended.
  EXPECT_EQ(MovieLinePath("KORVANmv.dat"), "KORVANmv.line");
  EXPECT_EQ(MovieLinePath("/a.b/movie"), "/a.b/movie.line");
  const std::string movie = testing::TempDir() + "movie_line_test.dat";
  // Writing no line first removes any line file left by an earlier run, so the read that follows
  // finds none.
  ASSERT_EQ(WriteMovieLine(movie, nullptr), "");
  LineFileResult none = ReadMovieLine(movie);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, "");  // recorded on the demonstration values

  LineDescription line = LoadLine("broken-b").line;
  ASSERT_EQ(WriteMovieLine(movie, &line), "");
  const LineFileResult back = ReadMovieLine(movie);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.line.name, "broken-b");
  EXPECT_EQ(LineFileText(back.line), LineFileText(line));

  // Writing no line after a line removes the line file, so the movie reads as recorded on the
  // demonstration values again.
  ASSERT_EQ(WriteMovieLine(movie, nullptr), "");  // a new recording without a line
  EXPECT_FALSE(ReadMovieLine(movie).ok);
}

}  // namespace
