// The settings a recalled result was measured with: written back into the parameters and shown
// as a parameter list in which the settings that matter for the result's mode are read-only rows
// and the others are hidden.
#include <cstddef>
#include <initializer_list>

#include "measure/meas_driver.h"
#include "measure/meas_result.h"
#include "measure/run_layouts.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "settings/param_ids.h"
#include "settings/param_list.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "ui/catalogue.h"

namespace {

// The rows of the settings of a result, in their order.
constexpr int32_t kResultSetupList[] = {
    PAR_METHOD,
    PAR_VOLTAGE,
    PAR_POLARITY,
    PAR_RANGE,
    PAR_AC_DC,
    PAR_INPUT_MODE,
    PAR_VRT72,
    PAR_CABLE_TYPE,
    PAR_WIRE_MATERIAL,
    PAR_WIRE_CROSS_SECTION,
    PAR_WIRE_RESISTANCE_RL_2,
    PAR_MUTUAL_CAPACITANCE,
    PAR_WIRE_TO_GND_CAPAC,
    PAR_CABLE_TEMPERATURE,
    PAR_CABLE_LENGTH,
    PAR_BLANK_ROW,
    PAR_OPERATOR_S_NAME,
    PAR_NOTES,
    0,
};

constexpr int32_t kTestSettings[] = {PAR_METHOD, PAR_VOLTAGE,    PAR_POLARITY, PAR_RANGE,
                                     PAR_AC_DC,  PAR_INPUT_MODE, PAR_VRT72};
constexpr int32_t kCableSettings[] = {
    PAR_CABLE_TYPE,        PAR_WIRE_CROSS_SECTION, PAR_WIRE_RESISTANCE_RL_2, PAR_MUTUAL_CAPACITANCE,
    PAR_WIRE_TO_GND_CAPAC, PAR_WIRE_MATERIAL,      PAR_CABLE_LENGTH,         PAR_CABLE_TEMPERATURE};

// The cable data that tells the distances of a result whose length is unknown, by mode; each
// list ends with 0.
struct CableRows {
  int16_t mode;
  int32_t rows[6];
};
constexpr CableRows kUnknownLengthRows[] = {
    {MM_LOOP,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_WIRE_RESISTANCE_RL_2,
      PAR_CABLE_TEMPERATURE, 0}},
    {MM_MURRAY,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_WIRE_RESISTANCE_RL_2,
      PAR_CABLE_TEMPERATURE, 0}},
    {MM_KUEPFMUELLER,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_WIRE_RESISTANCE_RL_2,
      PAR_CABLE_TEMPERATURE, 0}},
    {MM_THREE_POINT,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_WIRE_RESISTANCE_RL_2,
      PAR_CABLE_TEMPERATURE, 0}},
    {MM_C2W,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_MUTUAL_CAPACITANCE, 0}},
    {MM_C2W_GND,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_MUTUAL_CAPACITANCE,
      PAR_WIRE_TO_GND_CAPAC, 0}},
    {MM_INTERRUPTION,
     {PAR_CABLE_TYPE, PAR_WIRE_CROSS_SECTION, PAR_WIRE_MATERIAL, PAR_WIRE_TO_GND_CAPAC, 0}},
};

// Modes whose result carries the cable length.
constexpr int16_t kLengthModes[] = {MM_LOOP,   MM_INSULATION,   MM_C2W,          MM_C2W_GND,
                                    MM_MURRAY, MM_KUEPFMUELLER, MM_INTERRUPTION, MM_THREE_POINT};

void Mark(int32_t id) {
  ParamSetGroup(id, GRP_READONLY);
}

void Unmark(int32_t id) {
  ParamSetGroup(id, GRP_HIDDEN);
}

template <size_t N>
bool Listed(const int16_t (&modes)[N], int16_t mode) {
  for (int16_t m : modes)
    if (m == mode) return true;
  return false;
}

int32_t Pick(int32_t index, std::initializer_list<int32_t> values) {
  const int32_t* v = values.begin();
  return index >= 0 && index < static_cast<int32_t>(values.size()) ? v[index] : v[0];
}

}  // namespace

void RestoreResultSetup() {
  const int16_t mode = CurrentMeasMode();
  const int16_t variant = MrShort(MR_VARIANT);
  ParamSet(PAR_VRT72, MrShort(MR_SLAVE_CODE));
  for (int32_t id : kTestSettings) Unmark(id);

  if (mode == MM_RDIFF || mode == MM_MURRAY || mode == MM_KUEPFMUELLER || mode == MM_THREE_POINT)
    Mark(PAR_INPUT_MODE);
  if (mode == MM_MURRAY || mode == MM_KUEPFMUELLER || mode == MM_THREE_POINT) {
    ParamSet(PAR_AC_DC, variant == 0 ? TX_DC : TX_AC);
    Mark(PAR_AC_DC);
  }
  if (mode == MM_INSULATION) {
    ParamSet(PAR_METHOD, variant == 0 ? TX_EN_50289_1_5_2001 : TX_2_POLE);
    const int16_t volts = MrShort(kInsulationRunArea.volts);
    ParamSet(PAR_VOLTAGE, volts == 500 ? TX_500_V : volts == 250 ? TX_250_V : TX_100_V);
    Mark(PAR_VOLTAGE);
    ParamSet(PAR_RANGE,
             MrShort(kInsulationRunArea.range) == kInsulationRange10G ? TX_10_GOHM : TX_300_MOHM);
    Mark(PAR_RANGE);
  }
  if (mode == MM_C2W_GND) {
    ParamSet(PAR_METHOD, Pick(variant - 1, {TX_EN_50289_1_5_2001, TX_2_POLE, TX_PHYSICAL}));
    Mark(PAR_METHOD);
  }
  if (mode == MM_INTERRUPTION) {
    ParamSet(PAR_METHOD, variant == 0 ? TX_OPEN_LOOP : TX_CLOSED_LOOP);
    Mark(PAR_METHOD);
  }

  for (int32_t id : kCableSettings) Unmark(id);
  if (MrShort(MR_CABLE_KIND) > 0) {
    Mark(PAR_CABLE_TEMPERATURE);
    return;
  }
  if (!IsNoValue(MrFloat(MR_LENGTH))) {
    if (Listed(kLengthModes, mode)) Mark(PAR_CABLE_LENGTH);
    return;
  }
  for (const CableRows& rows : kUnknownLengthRows) {
    if (rows.mode != mode) continue;
    for (int32_t id : rows.rows)
      if (id != 0) Mark(id);
  }
}

void ShowResultSetup() {
  RestoreResultSetup();
  if (MeasuringModeOf(CurrentMeasMode()) != 0)
    ParamListScreen(static_cast<int16_t>(ParamGet(PAR_MEASURING_MODE)), kResultSetupList, 0);
  ParamTableRebuild(0);
}
