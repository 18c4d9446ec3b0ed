/*
 * Shows the CABLE DATA list either locked, for applying a cable, or editable, for editing one.
 * Both paths set paramState flags around ParamListScreen and set them back afterwards. An accepted
 * edit derives the 20-degree resistance and saves the setup; a rejected edit restores the backup
 * taken first.
 */
#include "cables/applied_cable.h"

#include "cables/cable_formulas.h"
#include "cables/cable_library.h"
#include "settings/param_list.h"
#include "settings/param_table.h"
#include "settings/settings_store.h"
#include "settings/setups.h"
#include "ui/catalogue.h"

// Each list is a run of parameter ids ended by 0, read in order.
const int32_t CableParams[] = {PAR_CABLE_TYPE,
                               PAR_WIRE_CROSS_SECTION,
                               PAR_MUTUAL_CAPACITANCE,
                               PAR_WIRE_TO_GND_CAPAC,
                               PAR_CABLE_RESISTANCE_20C,
                               PAR_WIRE_MATERIAL,
                               0};

// Shown locked; EDIT and APPLY take the first and fourth soft-key places, with blanks between
// them.
const int32_t AppliedCableList[] = {PAR_CABLE_TEMPERATURE,
                                    PAR_BLANK_ROW,
                                    PAR_CABLE_TYPE,
                                    PAR_WIRE_MATERIAL,
                                    PAR_WIRE_CROSS_SECTION,
                                    PAR_WIRE_RESISTANCE_RL_2,
                                    PAR_MUTUAL_CAPACITANCE,
                                    PAR_WIRE_TO_GND_CAPAC,
                                    PAR_EDIT,
                                    PAR_BLANK_SOFT_KEY,
                                    PAR_BLANK_SOFT_KEY,
                                    PAR_APPLY,
                                    0};

// The same rows as the locked list, with SAVE in place of EDIT and APPLY.
const int32_t CableEditList[] = {PAR_CABLE_TEMPERATURE,
                                 PAR_BLANK_ROW,
                                 PAR_CABLE_TYPE,
                                 PAR_WIRE_MATERIAL,
                                 PAR_WIRE_CROSS_SECTION,
                                 PAR_WIRE_RESISTANCE_RL_2,
                                 PAR_MUTUAL_CAPACITANCE,
                                 PAR_WIRE_TO_GND_CAPAC,
                                 PAR_SAVE,
                                 0};

namespace {

// CABLE RESISTANCE 20C from the resistance the user typed at the cable temperature.
void DeriveResistance20() {
  // The typed value is in thousandths: 1234 becomes 1.234. At a temperature of 200 (20.0 degrees)
  // the factor is 1, giving 1234.5, which is stored as 1234.
  const float r = static_cast<float>(ParamGet(PAR_WIRE_RESISTANCE_RL_2)) * 0.001f;
  float r20 = ResistanceAt20(r, static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE)),
                             ParamGet(PAR_WIRE_MATERIAL) == TX_AL) *
                  1000.0f +
              0.5f;
  // Bounded while still a float, so the conversion never overflows.
  if (!(r20 >= 1.0f)) r20 = 1.0f;
  // The negated test also turns NaN into 1.
  if (r20 > 999999.0f) r20 = 999999.0f;
  ParamSet(PAR_CABLE_RESISTANCE_20C, static_cast<int32_t>(r20));
}

}  // namespace

int32_t AppliedCableScreen() {
  paramState.cableDataLocked = true;
  UpdateWireResistance();
  const int32_t result = ParamListScreen(TX_CABLE_DATA, AppliedCableList, 0);
  paramState.cableDataLocked = false;
  UpdateWireResistance();
  return result;
}

int32_t CableEdit() {
  paramState.cableDataLocked = false;
  UpdateWireResistance();
  // The cable as it was before editing, put back if the list is left without SAVE.
  CableBackup kept{};
  SaveCableBackup(kept);
  paramState.resistanceManual = true;
  if (ParamListScreen(TX_CABLE_DATA, CableEditList, 0) & PL_ACCEPTED) {
    DeriveResistance20();
    ParamSet(PAR_SETUP_TYPE, TX_CABLE);
    SetupSave();
  } else {
    RestoreCableBackup(kept);
  }
  // On both outcomes the editor leaves the cable locked, with the manual flag cleared.
  paramState.resistanceManual = false;
  paramState.cableDataLocked = true;
  UpdateWireResistance();
  return 0;
}
