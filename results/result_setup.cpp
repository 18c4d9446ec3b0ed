// The settings a recalled result was measured with: written back into the parameters and shown
// as a parameter list in which the settings that matter for the result's mode are read-only rows
// and the others are hidden.
#include "results/result_setup.h"

#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "results/result_memory.h"
#include "results/result_params.h"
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

void Unmark(int32_t id) {
  ParamSetGroup(id, GRP_HIDDEN);
}

}  // namespace

void MarkResultSetting(int32_t id) {
  ParamSetGroup(id, GRP_READONLY);
}

void RestoreResultSetup() {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  ParamSet(PAR_VRT72, MrShort(MR_SLAVE_CODE));
  for (int32_t id : kTestSettings) Unmark(id);
  if (mode != nullptr && mode->restoreSetup != nullptr) mode->restoreSetup(MrShort(MR_VARIANT));

  for (int32_t id : kCableSettings) Unmark(id);
  if (MrShort(MR_CABLE_KIND) > 0) {
    MarkResultSetting(PAR_CABLE_TEMPERATURE);
    return;
  }
  if (mode == nullptr) return;
  // A result with a length tells its distances from it, one without from the cable's data.
  if (!IsNoValue(MrFloat(MR_LENGTH))) {
    if (mode->freshKeys.length) MarkResultSetting(PAR_CABLE_LENGTH);
    return;
  }
  for (int32_t id : mode->unknownLengthRows)
    if (id != 0) MarkResultSetting(id);
}

void ShowResultSetup() {
  RestoreResultSetup();
  if (MeasuringModeOf(CurrentMeasMode()) != 0)
    ParamListScreen(static_cast<int16_t>(ParamGet(PAR_MEASURING_MODE)), kResultSetupList, 0);
  ParamTableRebuild(0);
}
