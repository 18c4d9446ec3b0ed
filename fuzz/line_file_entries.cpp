/*
 * Fuzzes the line-file reader. The bytes are tried first as an exercise name and then as a line
 * file, and any line that is accepted must print and read back to the same text. Each accepted
 * line is then read under each listed command in each listed mode, and three bridge evaluations
 * are fed from those readings. Any check that fails calls Fail, which aborts so the fuzzer records
 * the input.
 */
#include "fuzz/line_file_entries.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/line_file/line_exercise.h"
#include "host/line_file/line_file.h"
#include "measure/bridge_evaluation.h"
#include "measure/line_readings.h"

namespace {

// The message is dropped; only the abort reaches the fuzzer.
[[noreturn]] void Fail(const char*) {
  std::abort();
}

}  // namespace

void FuzzLineFile(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The bytes as an exercise's name: a seed read makes a line that prints and reads back.
  if (const auto seed = ExerciseSeed(std::string(text))) {
    const std::string printed = LineFileText(ExerciseLine(*seed));
    const LineFileResult back = ReadLineFile(printed, "exercise.toml");
    if (!back.ok || LineFileText(back.line) != printed) Fail("exercise does not read back");
  }
  const LineFileResult r = ReadLineFile(text, "fuzz.toml");
  if (!r.ok) {
    // A refusal names the file and a line.
    if (r.error.rfind("fuzz.toml:", 0) != 0) Fail("error without file:line");
    return;
  }
  const std::string printed = LineFileText(r.line);
  const LineFileResult again = ReadLineFile(printed, "printed.toml");
  // The check is that printing reaches a fixed point: the printed text must read and print again
  // unchanged, though it need not equal the input bytes.
  if (!again.ok || LineFileText(again.line) != printed) Fail("printed line does not read back");

  // Several entries carry added flag bits, so the insulation-voltage and high-range variants are
  // read alongside the plain commands.
  static constexpr MeasCommand kCommands[] = {MC_VAB,
                                              MC_VAE,
                                              MC_VBE,
                                              MC_VABF,
                                              MC_B_A_HX,
                                              MC_B_A_HD,
                                              MC_DMM_LOOP,
                                              MC_E_AB_LX,
                                              MC_E_AB_LD,
                                              MC_B_A_LA,
                                              MC_E_AB_LA,
                                              MC_E_A_LA,
                                              MC_E_B_LA,
                                              MC_EB_A_LA,
                                              MC_EA_B_LA,
                                              MC_B_A_R | MC_INSULATION_VOLTAGE,
                                              MC_EB_A_R | MC_INSULATION_VOLTAGE,
                                              MC_EA_B_R | MC_INSULATION_VOLTAGE,
                                              MC_E_AB_R | MC_INSULATION_VOLTAGE | MC_HIGH_RANGE,
                                              MC_B_A_LX,
                                              MC_B_A_LD,
                                              MC_THREE_POINT,
                                              MC_C_AB_LD};
  // Eight modes times twenty-three commands gives 184 readings of every accepted line.
  for (int16_t mode : {MM_LOOP, MM_RDIFF, MM_INSULATION, MM_CBALANCE, MM_MURRAY, MM_THREE_POINT,
                       MM_KUEPFMUELLER, MM_INTERRUPTION}) {
    for (MeasCommand command : kCommands) {
      const LineReading reading = ReadLine(r.line, command, mode);
      // Only the first count values of a reading are checked.
      for (int i = 0; i < reading.count; ++i) {
        // Every value is a number the display can take: finite and below "not measured".
        if (!std::isfinite(reading.values[i]) || std::fabs(reading.values[i]) >= 1e20)
          Fail("reading out of bounds");
      }
    }
  }

  // The methods' evaluations of what the bridges read: a value the display can take, or none.
  const auto read = [&](MeasCommand command, int16_t mode, int value) {
    // Each value passes through float before widening back, so the evaluations get it at the
    // precision of a reading.
    return static_cast<double>(static_cast<float>(ReadLine(r.line, command, mode).values[value]));
  };
  const BridgeResults results[] = {
      EvaluateMurray(read(MC_B_A_HD, MM_MURRAY, 0), read(MC_E_AB_LD, MM_MURRAY, 0),
                     read(MC_E_AB_R | MC_INSULATION_VOLTAGE, MM_MURRAY, 0)),
      EvaluateThreePoint(read(MC_B_A_HD, MM_THREE_POINT, 0), read(MC_E_AB_LD, MM_THREE_POINT, 0),
                         read(MC_C_AB_LD, MM_THREE_POINT, 0), read(MC_C_AB_LD, MM_THREE_POINT, 1),
                         read(MC_E_AB_R | MC_INSULATION_VOLTAGE, MM_THREE_POINT, 0)),
      EvaluateKuepfmueller(read(MC_B_A_LD, MM_KUEPFMUELLER, 0), read(MC_B_A_LD, MM_KUEPFMUELLER, 1),
                           read(MC_B_A_HD, MM_KUEPFMUELLER, 0),
                           read(MC_E_AB_LD, MM_KUEPFMUELLER, 0)),
  };
  for (const BridgeResults& b : results) {
    for (float v : {b.lxl, b.rl, b.rx, b.ra, b.rb, b.faE, b.fbE}) {
      // 1e20f exactly is allowed, since it is the display's "not measured" value. Any other
      // magnitude at or above it fails, as do NaN and infinity.
      if (!std::isfinite(v) || (std::fabs(v) >= 1e20f && v != 1e20f))
        Fail("evaluation out of bounds");
    }
  }
}
