#include "fuzz/line_file_entries.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/line_file/line_file.h"
#include "measure/line_readings.h"

namespace {

[[noreturn]] void Fail(const char*) {
  std::abort();
}

}  // namespace

void FuzzLineFile(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LineFileResult r = ReadLineFile(text, "fuzz.toml");
  if (!r.ok) {
    // A refusal names the file and a line.
    if (r.error.rfind("fuzz.toml:", 0) != 0) Fail("error without file:line");
    return;
  }
  const std::string printed = LineFileText(r.line);
  const LineFileResult again = ReadLineFile(printed, "printed.toml");
  if (!again.ok || LineFileText(again.line) != printed) Fail("printed line does not read back");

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
                                              MC_E_AB_R | MC_INSULATION_VOLTAGE | MC_HIGH_RANGE};
  for (int16_t mode : {MM_LOOP, MM_RDIFF, MM_INSULATION, MM_CBALANCE, MM_MURRAY}) {
    for (MeasCommand command : kCommands) {
      const LineReading reading = ReadLine(r.line, command, mode);
      for (int i = 0; i < reading.count; ++i) {
        // Every value is a number the display can take: finite and below "not measured".
        if (!std::isfinite(reading.values[i]) || std::fabs(reading.values[i]) >= 1e20)
          Fail("reading out of bounds");
      }
    }
  }
}
