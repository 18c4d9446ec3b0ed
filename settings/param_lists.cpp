/*
 * Defines the three parameter lists declared in the header, each a run of ParamIds ended with 0.
 * Each id is looked up in the parameter table, and the order here is the order of rows and soft
 * keys on the screen.
 */
#include "settings/param_lists.h"

#include "settings/param_ids.h"

// The two blank soft keys keep their places, so APPLY is the fourth soft key.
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

// SAVE is the only soft key here.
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

// Eighteen entries, one more than the 17 rows a list screen shows, so this list scrolls.
const int32_t ResultSetupList[] = {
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
