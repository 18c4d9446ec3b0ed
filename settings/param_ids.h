// The parameters by name: a ParamId is the TextId of the parameter's name, so each constant is
// the named catalogue row (two parameters may share their English words: SETUP_TIME and
// RESULT_TIME are both "TIME").
#pragma once
#include <cstdint>

#include "ui/catalogue.h"

// Lists such as GeneralSettingsList hold these values, and ParamFind looks a parameter up by them,
// so a parameter is found by its name's catalogue row and not by its place in the table.
constexpr int32_t PAR_RESULT_NAME = TX_RESULT_NAME;
constexpr int32_t PAR_SETUP_NAME = TX_SETUP_NAME;
constexpr int32_t PAR_OPERATOR_S_NAME = TX_OPERATOR_S_NAME;
constexpr int32_t PAR_DATE_TIME = TX_DATE_TIME;
// SETUP_TIME and RESULT_TIME are different catalogue rows, so they stay separate parameters even
// though their English words are the same.
constexpr int32_t PAR_SETUP_TIME = TX_SETUP_TIME;
constexpr int32_t PAR_RESULT_TIME = TX_RESULT_TIME;
constexpr int32_t PAR_POWER_OFF_TIME = TX_POWER_OFF_TIME;
constexpr int32_t PAR_LIGHT_OFF_TIME = TX_LIGHT_OFF_TIME;
constexpr int32_t PAR_KEY_BEEP = TX_KEY_BEEP;
constexpr int32_t PAR_SAVE_WARNING = TX_SAVE_WARNING;
constexpr int32_t PAR_LOW_BATT_BEEP = TX_LOW_BATT_BEEP;
constexpr int32_t PAR_LANGUAGE = TX_LANGUAGE;
constexpr int32_t PAR_SERIAL_NUMBER = TX_SERIAL_NUMBER;
constexpr int32_t PAR_SOFTWARE_VERSION = TX_SOFTWARE_VERSION;
// SAVE and APPLY use action 1, which ends the list and counts as accepted.
constexpr int32_t PAR_SAVE = TX_SAVE;
constexpr int32_t PAR_APPLY = TX_APPLY;
constexpr int32_t PAR_MEASURING_MODE = TX_MEASURING_MODE;
constexpr int32_t PAR_BLANK_SOFT_KEY = TX_BLANK_SOFT_KEY;
constexpr int32_t PAR_BLANK_ROW = TX_BLANK_ROW;
constexpr int32_t PAR_SETUP_TYPE = TX_SETUP_TYPE;
constexpr int32_t PAR_CABLE_TYPE = TX_CABLE_TYPE;
constexpr int32_t PAR_WIRE_CROSS_SECTION = TX_WIRE_CROSS_SECTION;
constexpr int32_t PAR_WIRE_RESISTANCE_RL_2 = TX_WIRE_RESISTANCE_RL_2;
constexpr int32_t PAR_CABLE_TEMPERATURE = TX_CABLE_TEMPERATURE;
constexpr int32_t PAR_CABLE_LENGTH = TX_CABLE_LENGTH;
constexpr int32_t PAR_MUTUAL_CAPACITANCE = TX_MUTUAL_CAPACITANCE;
constexpr int32_t PAR_WIRE_TO_GND_CAPAC = TX_WIRE_TO_GND_CAPAC;
constexpr int32_t PAR_CABLE_RESISTANCE_20C = TX_CABLE_RESISTANCE_20C;
constexpr int32_t PAR_WIRE_MATERIAL = TX_WIRE_MATERIAL;
// EDIT, USER and STD use actions 2 to 4, which forward to the cable screens installed in
// cableActionLinks.
constexpr int32_t PAR_EDIT = TX_EDIT;
constexpr int32_t PAR_USER = TX_USER;
constexpr int32_t PAR_STD = TX_STD;
constexpr int32_t PAR_INPUT_MODE = TX_INPUT_MODE;
constexpr int32_t PAR_METHOD = TX_METHOD;
constexpr int32_t PAR_VOLTAGE = TX_VOLTAGE;
constexpr int32_t PAR_POLARITY = TX_POLARITY;
constexpr int32_t PAR_RANGE = TX_RANGE;
constexpr int32_t PAR_AC_DC = TX_AC_DC;
constexpr int32_t PAR_VRT72 = TX_VRT72;
constexpr int32_t PAR_SLAVE_TYPE = TX_SLAVE_TYPE;
constexpr int32_t PAR_NOTES = TX_NOTES;
