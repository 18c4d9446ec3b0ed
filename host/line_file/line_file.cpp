/*
 * Turns line-file text (TOML, parsed by toml++) into a LineDescription and a LineDescription back
 * into such text. A Reader checks each key against its known names, ranges and choices and keeps
 * only the first failure, as "file:line: message". LoadLine resolves a name in order: an exercise
 * seed, a built-in preset, then a path on disk. The movie helpers keep a line in a ".line" side
 * file next to a movie path and read it back under its recorded name.
 */
#include "host/line_file/line_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/atomic_file.h"
#include "host/line_file/line_exercise.h"

// With exceptions off, toml::parse returns a parse_result that is tested for failure instead of
// throwing.
#define TOML_EXCEPTIONS 0
// No formatters are needed: LineFileText writes the format by hand.
#define TOML_ENABLE_FORMATTERS 0
// toml++ states its parser's inner assumptions as assertions and, in an optimised build, as
// promises to the compiler (__builtin_assume under clang, as in the browser build). One of them
// does not hold for malformed input ("[@fault]"), whose error the parser goes on to report
// itself: here they are no-ops, neither an abort nor a promise the optimiser could build on.
#pragma push_macro("NDEBUG")
#undef NDEBUG
// Must be defined before the include so that the library uses it instead of its own assertion.
#define TOML_ASSERT(expr) static_cast<void>(0)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

namespace {

// The limits of what a line file may say.
constexpr int kMaxFaults = 16;
// The top of length_m's range, and through it the top of every fault's at_m.
constexpr double kMaxLengthM = 100000;
// 1 MiB (1048576 bytes); LoadLine refuses larger files before reading them.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Both ends are inclusive in Reader::Read.
struct Range {
  double low, high;
};

// Quoted text from the file in a message: control bytes escaped, long words cut.
std::string Quoted(std::string_view text) {
  std::string out;
  // At most the first 40 bytes are shown, with a control byte such as a tab written as \x09.
  for (unsigned char c : text.substr(0, 40)) {
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > 40) out += "...";
  return "'" + out + "'";
}

// Ten significant digits, so that a bound such as 4294967295 prints in full rather than as
// 4.29497e+09 with the stream's default six.
std::string Number(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// Collects the failures of one file. Only the first Fail call counts, so the message reflects the
// order in which the checks run, not the order of the lines in the file.
class Reader {
 public:
  Reader(const std::string& fileName) : fileName_(fileName) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  void Fail(const toml::source_region& where, const std::string& what) {
    if (Failed()) return;
    error_ = fileName_ + ":" + std::to_string(where.begin.line == 0 ? 1 : where.begin.line) + ": " +
             what;
  }

  // Every key of the table must be one of the known ones.
  void KnownKeys(const toml::table& table, std::initializer_list<std::string_view> keys,
                 const std::string& where) {
    // Every unknown key calls Fail, but only the first one is kept.
    for (const auto& [key, node] : table) {
      bool known = false;
      for (std::string_view k : keys) known = known || key.str() == k;
      if (known) continue;
      std::string list;
      for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      // The key's own position when the parser gave it one, otherwise the value's.
      Fail(key.source().begin.line ? key.source() : node.source(),
           "unknown key " + Quoted(key.str()) + where + "; expected one of " + list);
    }
  }

  // A number in the range, when the key is there.
  void Read(const toml::table& table, std::string_view key, Range range, double* out,
            const std::string& meaning) {
    // An absent key leaves *out at its default, and so does a bad value.
    const toml::node* node = table.get(key);
    if (node == nullptr) return;
    std::optional<double> v = node->value<double>();
    // Only TOML integers and floats count as numbers here, whatever conversions value<double>
    // would allow.
    if (node->is_boolean() || node->is_string()) v.reset();
    // NaN and infinities fail as well as values outside the range.
    if (!v || !std::isfinite(*v) || *v < range.low || *v > range.high) {
      Fail(node->source(), std::string(key) + ": " + meaning + " from " + Number(range.low) +
                               " to " + Number(range.high) + " expected");
      return;
    }
    *out = *v;
  }

  // There is no node to point at for a missing key, so the caller names the region, such as the
  // enclosing table or the top of the file.
  void Require(const toml::table& table, std::string_view key, const toml::source_region& where,
               const std::string& what) {
    if (table.get(key) == nullptr) Fail(where, std::string(key) + " expected (" + what + ")");
  }

  // A string among the choices; the index of the one given.
  int Choice(const toml::table& table, std::string_view key,
             std::initializer_list<std::string_view> choices, int fallback) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return fallback;
    std::string list;
    for (std::string_view c : choices)
      list += (list.empty() ? "\"" : " or \"") + std::string(c) + "\"";
    // A string outside the choices is quoted in the message; a value that is not a string only
    // gets the list.
    if (const auto s = node->value<std::string>()) {
      int i = 0;
      for (std::string_view c : choices) {
        if (*s == c) return i;
        ++i;
      }
      Fail(node->source(), std::string(key) + ": " + list + " expected, not " + Quoted(*s));
    } else {
      Fail(node->source(), std::string(key) + ": " + list + " expected");
    }
    return fallback;
  }

 private:
  std::string fileName_;
  std::string error_;
};

// Reads one [[fault]] table. The kind decides which keys the table must have and which it must
// not; at_m is bounded by the length read before it (1000 m by default).
void ReadFault(Reader& r, const toml::table& t, double lengthM, LineFault* fault) {
  r.KnownKeys(t, {"kind", "between", "wire", "ohm", "at_m"}, " in [[fault]]");
  const int kind = r.Choice(t, "kind", {"insulation", "open", "series"}, -1);
  // An absent kind fails here; a wrong kind has already failed in Choice.
  if (kind < 0) r.Require(t, "kind", t.source(), "\"insulation\", \"open\" or \"series\"");
  // Index 0 (insulation) stands in for a kind that failed, so that the rest of the checks can
  // still run.
  fault->kind = static_cast<FaultKind>(kind < 0 ? 0 : kind);
  r.Require(t, "at_m", t.source(), "where the fault is, in metres from the near end");
  r.Read(t, "at_m", {0, lengthM}, &fault->atM,
         "metres from the near end, within the line's length,");
  if (fault->kind == FaultKind::Insulation) {
    if (t.get("wire"))
      r.Fail(t.get("wire")->source(),
             "wire: an insulation fault names its pair with between = \"a-E\", \"b-E\" or \"a-b\"");
    r.Require(t, "between", t.source(), "\"a-E\", \"b-E\" or \"a-b\"");
    // Fallback 0 is a-E, used only after a failure has already been recorded.
    const int between = r.Choice(t, "between", {"a-E", "b-E", "a-b"}, 0);
    // Indexed in the same order as the choices just above.
    constexpr LineWire kPairs[][2] = {
        {LineWire::A, LineWire::E}, {LineWire::B, LineWire::E}, {LineWire::A, LineWire::B}};
    fault->first = kPairs[between][0];
    fault->second = kPairs[between][1];
    r.Require(t, "ohm", t.source(), "the leak's resistance in ohms");
    // A leak may go up to 1e12 Ω, a bad joint only up to 1e6 Ω.
    r.Read(t, "ohm", {0, 1e12}, &fault->ohm, "the leak's resistance in ohms");
  } else {
    if (t.get("between"))
      r.Fail(t.get("between")->source(),
             "between: a break or a bad joint names its wire with wire = \"a\" or \"b\"");
    r.Require(t, "wire", t.source(), "\"a\" or \"b\"");
    fault->first = r.Choice(t, "wire", {"a", "b"}, 0) == 0 ? LineWire::A : LineWire::B;
    if (fault->kind == FaultKind::Series) {
      r.Require(t, "ohm", t.source(), "the bad joint's resistance in ohms");
      r.Read(t, "ohm", {0, 1e6}, &fault->ohm, "the bad joint's resistance in ohms");
    } else if (t.get("ohm")) {
      r.Fail(t.get("ohm")->source(),
             "ohm: a break has no resistance; kind = \"series\" is a bad joint");
    }
  }
}

}  // namespace

// Parses the text, then reads each known key in a fixed order. Keys that are absent keep
// LineDescription's defaults; the result is ok only when no check failed.
LineFileResult ReadLineFile(std::string_view text, const std::string& fileName) {
  LineFileResult out;
  toml::parse_result parsed = toml::parse(text, fileName);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    // A syntax error comes from the parser, with its own line and description.
    out.error = fileName + ":" + std::to_string(e.source().begin.line) + ": " +
                std::string(e.description());
    return out;
  }
  const toml::table& t = parsed.table();
  Reader r(fileName);
  LineDescription& line = out.line;
  r.KnownKeys(
      t,
      {"name", "length_m", "material", "resistance_ohm_per_km", "temperature_c",
       "mutual_capacitance_nf_per_km", "ground_capacitance_nf_per_km",
       "ground_capacitance_a_nf_per_km", "ground_capacitance_b_nf_per_km", "insulation_mohm_km",
       "far_end", "wires", "noise_percent", "noise_seed", "voltage", "fault"},
      "");
  const toml::source_region top{{1, 1}, {1, 1}, nullptr};
  if (const toml::node* name = t.get("name")) {
    // The limit counts bytes, and a value that is not a string also fails.
    if (const auto s = name->value<std::string>(); s && s->size() <= 64) {
      line.name = *s;
    } else {
      r.Fail(name->source(), "name: a text of at most 64 characters expected");
    }
  }
  r.Require(t, "length_m", top, "the line's length in metres, 1 to 100000");
  r.Read(t, "length_m", {1, kMaxLengthM}, &line.lengthM, "the line's length in metres");
  // Absent means Cu.
  line.material =
      r.Choice(t, "material", {"Cu", "Al"}, 0) == 0 ? Conductor::Copper : Conductor::Aluminium;
  r.Read(t, "resistance_ohm_per_km", {0.1, 1000}, &line.resistanceOhmPerKm,
         "one wire's resistance at 20 °C in ohms per km");
  r.Read(t, "temperature_c", {-40, 80}, &line.temperatureC, "the line's temperature in °C");
  r.Read(t, "mutual_capacitance_nf_per_km", {0, 1000}, &line.mutualCapacitanceNfPerKm, "nF per km");
  // The shared key sets both wires. Giving it together with either per-wire key fails, so the
  // per-wire reads that follow can only override it after an error is already recorded.
  if (const toml::node* both = t.get("ground_capacitance_nf_per_km")) {
    if (t.get("ground_capacitance_a_nf_per_km") || t.get("ground_capacitance_b_nf_per_km"))
      r.Fail(both->source(),
             "ground_capacitance_nf_per_km: give it for both wires, or _a_ and _b_ each, not both");
    r.Read(t, "ground_capacitance_nf_per_km", {0, 1000}, &line.groundCapacitanceANfPerKm,
           "nF per km");
    line.groundCapacitanceBNfPerKm = line.groundCapacitanceANfPerKm;
  }
  r.Read(t, "ground_capacitance_a_nf_per_km", {0, 1000}, &line.groundCapacitanceANfPerKm,
         "nF per km");
  r.Read(t, "ground_capacitance_b_nf_per_km", {0, 1000}, &line.groundCapacitanceBNfPerKm,
         "nF per km");
  r.Read(t, "insulation_mohm_km", {1, 1e9}, &line.insulationMohmKm,
         "the healthy insulation in MΩ·km");
  // The choice index is cast straight to FarEnd, so the list must keep the enum's order: joined,
  // open, as_asked.
  line.farEnd = static_cast<FarEnd>(
      r.Choice(t, "far_end", {"joined", "open", "as_asked"}, static_cast<int>(FarEnd::AsAsked)));
  double wires = 2;
  r.Read(t, "wires", {2, 3}, &wires, "the number of wires,");
  // Read accepts anything from 2 to 3, so 2.5 passes the range and is refused here; the default 2
  // is never refused.
  if (wires != 2 && wires != 3 && t.get("wires"))
    r.Fail(t.get("wires")->source(), "wires: 2 or 3 expected");
  line.wires = static_cast<int>(wires);
  r.Read(t, "noise_percent", {0, 10}, &line.noisePercent, "the reading noise in percent");
  double seed = 1;
  r.Read(t, "noise_seed", {0, 4294967295.0}, &seed, "the noise's seed, a whole number");
  // Only a value from the file can be fractional, because the default 1 is whole, so the key is
  // present whenever this fails.
  if (seed != std::floor(seed))
    r.Fail(t.get("noise_seed")->source(), "noise_seed: a whole number expected");
  // The range check keeps the value inside uint32_t before the cast.
  line.noiseSeed = static_cast<uint32_t>(seed);

  if (const toml::node* v = t.get("voltage")) {
    if (const toml::table* vt = v->as_table()) {
      r.KnownKeys(*vt, {"a_dc", "b_dc", "a_ac", "b_ac"}, " in [voltage]");
      r.Read(*vt, "a_dc", {-1000, 1000}, &line.voltage.aDc, "volts DC against earth");
      r.Read(*vt, "b_dc", {-1000, 1000}, &line.voltage.bDc, "volts DC against earth");
      r.Read(*vt, "a_ac", {0, 1000}, &line.voltage.aAc, "volts AC (rms) against earth");
      r.Read(*vt, "b_ac", {0, 1000}, &line.voltage.bAc, "volts AC (rms) against earth");
    } else {
      r.Fail(v->source(), "voltage: a table [voltage] with a_dc, b_dc, a_ac, b_ac expected");
    }
  }
  if (const toml::node* f = t.get("fault")) {
    const toml::array* faults = f->as_array();
    // A plain "fault = 3" or an array of numbers fails here.
    if (faults == nullptr || !faults->is_array_of_tables()) {
      r.Fail(f->source(), "fault: tables [[fault]] expected");
    } else if (faults->size() > kMaxFaults) {
      // The error points at the seventeenth table, index 16.
      r.Fail((*faults)[kMaxFaults].source(), "at most 16 [[fault]] tables expected");
    } else {
      for (const toml::node& node : *faults) {
        LineFault fault;
        // is_array_of_tables guarantees that as_table is not null here.
        ReadFault(r, *node.as_table(), line.lengthM, &fault);
        line.faults.push_back(fault);
      }
    }
  }
  // Only the first failure is returned; out.line stays partly filled, but ok stays false.
  if (r.Failed()) {
    out.error = r.Error();
    return out;
  }
  // A file without a name goes by its file name, such as "exercise.toml".
  if (line.name.empty()) line.name = fileName;
  out.ok = true;
  return out;
}

// Writes every field, defaults included, and always gives the ground capacitance per wire.
// ReadLineFile reads this text back to the same line, as the exercise tests check.
std::string LineFileText(const LineDescription& line) {
  std::ostringstream s;
  s.precision(10);
  const auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7f) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", c);
        out += hex;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + "\"";
  };
  // Indexed by the enum values, so each array must keep its enum's order.
  static const char* const kFarEnds[] = {"joined", "open", "as_asked"};
  static const char* const kKinds[] = {"insulation", "open", "series"};
  static const char* const kWires[] = {"a", "b", "E"};
  s << "# A virtual line for korvan-demo and korvan-cli (--line FILE)\n";
  s << "name = " << quoted(line.name) << "\n";
  s << "length_m = " << line.lengthM << "\n";
  s << "material = \"" << (line.material == Conductor::Aluminium ? "Al" : "Cu") << "\"\n";
  s << "resistance_ohm_per_km = " << line.resistanceOhmPerKm << "\n";
  s << "temperature_c = " << line.temperatureC << "\n";
  s << "mutual_capacitance_nf_per_km = " << line.mutualCapacitanceNfPerKm << "\n";
  s << "ground_capacitance_a_nf_per_km = " << line.groundCapacitanceANfPerKm << "\n";
  s << "ground_capacitance_b_nf_per_km = " << line.groundCapacitanceBNfPerKm << "\n";
  s << "insulation_mohm_km = " << line.insulationMohmKm << "\n";
  s << "far_end = \"" << kFarEnds[static_cast<int>(line.farEnd)] << "\"\n";
  s << "wires = " << line.wires << "\n";
  s << "noise_percent = " << line.noisePercent << "\n";
  s << "noise_seed = " << line.noiseSeed << "\n";
  s << "\n[voltage]\n";
  s << "a_dc = " << line.voltage.aDc << "\nb_dc = " << line.voltage.bDc << "\n";
  s << "a_ac = " << line.voltage.aAc << "\nb_ac = " << line.voltage.bAc << "\n";
  for (const LineFault& f : line.faults) {
    s << "\n[[fault]]\nkind = \"" << kKinds[static_cast<int>(f.kind)] << "\"\n";
    if (f.kind == FaultKind::Insulation)
      s << "between = \"" << kWires[static_cast<int>(f.first)] << "-"
        << kWires[static_cast<int>(f.second)] << "\"\n";
    else
      s << "wire = \"" << kWires[static_cast<int>(f.first)] << "\"\n";
    // A break is written without ohm, since ReadFault refuses one on an open fault.
    if (f.kind != FaultKind::Open) s << "ohm = " << f.ohm << "\n";
    s << "at_m = " << f.atM << "\n";
  }
  return s.str();
}

// Tries "exercise:" names first, then the presets by exact name, then a path. A preset's name
// therefore shadows a file of the same name in the working directory.
LineFileResult LoadLine(const std::string& presetOrPath) {
  if (presetOrPath.rfind("exercise:", 0) == 0) {
    LineFileResult r;
    if (const std::optional<uint32_t> seed = ExerciseSeed(presetOrPath)) {
      r.ok = true;
      r.line = ExerciseLine(*seed);
    } else {
      r.error = presetOrPath + ": exercise:SEED expected, SEED a whole number 0 to 4294967295";
    }
    return r;
  }
  for (const LinePreset& p : LinePresets()) {
    if (presetOrPath == p.name) {
      // The preset text is parsed under "<name>.toml" for its messages, and on success it takes
      // the preset's own name.
      LineFileResult r = ReadLineFile(p.text, std::string(p.name) + ".toml");
      if (r.ok) r.line.name = p.name;
      return r;
    }
  }
  std::ifstream file(presetOrPath, std::ios::binary);
  LineFileResult out;
  if (!file) {
    const std::string reason = std::strerror(errno);
    std::string names;
    for (const LinePreset& p : LinePresets())
      names += std::string(names.empty() ? "" : ", ") + p.name;
    // Lists every preset name, since the text may have been meant as one.
    out.error = presetOrPath + ": " + reason + " (and no preset of that name: " + names + ")";
    return out;
  }
  // A directory, a device or a pipe is no line file, and nothing larger than this is one either.
  std::error_code error;
  // A directory can be opened as a stream on some systems, so it is refused here with the system's
  // text for EISDIR.
  if (std::filesystem::is_directory(presetOrPath, error)) {
    out.error = presetOrPath + ": " + std::strerror(EISDIR);
    return out;
  }
  // On error, file_size with an error_code returns the largest uintmax_t, so a size that cannot be
  // read also counts as too large.
  if (!std::filesystem::is_regular_file(presetOrPath, error) ||
      std::filesystem::file_size(presetOrPath, error) > kMaxFileBytes) {
    out.error = presetOrPath + ": not a line file (a TOML file of at most 1 MB expected)";
    return out;
  }
  std::ostringstream content;
  // Reads the whole file, at most kMaxFileBytes, as one string.
  content << file.rdbuf();
  return ReadLineFile(content.str(), presetOrPath);
}

// Swaps the last extension for ".line", and only a dot after the last slash counts: "runs/a.mov"
// becomes "runs/a.line", while "runs.d/movie" becomes "runs.d/movie.line".
std::string MovieLinePath(const std::string& moviePath) {
  const size_t slash = moviePath.find_last_of('/');
  const size_t dot = moviePath.find_last_of('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? moviePath.substr(0, dot) : moviePath) + ".line";
}

// A null line removes the side file, and removing one that does not exist is no error. Returns an
// empty string on success, otherwise a message.
std::string WriteMovieLine(const std::string& moviePath, const LineDescription* line) {
  const std::string path = MovieLinePath(moviePath);
  if (line == nullptr) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return error ? path + ": " + error.message() : "";
  }
  AtomicFile file(path);
  if (!file.IsOpen()) return file.Error();
  const std::string text = LineFileText(*line);
  std::fwrite(text.data(), 1, text.size(), file.Stream());
  // Success only when Commit succeeds; otherwise the file's error text.
  return file.Commit() ? "" : file.Error();
}

LineFileResult ReadMovieLine(const std::string& moviePath) {
  const std::string path = MovieLinePath(moviePath);
  std::error_code error;
  // Without a side file the result is default-constructed, with no line and no error text.
  if (!std::filesystem::exists(path, error)) return {};
  LineFileResult r = LoadLine(path);
  if (r.ok) {
    // The name it was recorded under, not the side file's.
    const size_t slash = path.find_last_of('/');
    // A file with no name of its own was named after its path; it keeps only the base name, so
    // "runs/a.line" becomes "a.line".
    if (r.line.name == path) r.line.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  return r;
}
