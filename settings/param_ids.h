// Parameters by name: a ParamId is the TextId of the parameter's name.
#pragma once
#include <cstdint>

#include "ui/catalogue.h"

constexpr int32_t PAR_MEASURING_MODE = TX_MEASURING_MODE;
constexpr int32_t PAR_RESULT_NAME = TX_RESULT_NAME;
constexpr int32_t PAR_RESULT_TIME = TX_RESULT_TIME;
constexpr int32_t PAR_OPERATOR_S_NAME = TX_OPERATOR_S_NAME;
constexpr int32_t PAR_SETUP_NAME = TX_SETUP_NAME;
constexpr int32_t PAR_SETUP_TIME = TX_SETUP_TIME;
constexpr int32_t PAR_SETUP_TYPE = TX_SETUP_TYPE;
constexpr int32_t PAR_CABLE_TYPE = TX_CABLE_TYPE;
constexpr int32_t PAR_WIRE_CROSS_SECTION = TX_WIRE_CROSS_SECTION;
constexpr int32_t PAR_CABLE_TEMPERATURE = TX_CABLE_TEMPERATURE;
constexpr int32_t PAR_CABLE_LENGTH = TX_CABLE_LENGTH;
constexpr int32_t PAR_MUTUAL_CAPACITANCE = TX_MUTUAL_CAPACITANCE;
constexpr int32_t PAR_WIRE_TO_GND_CAPAC = TX_WIRE_TO_GND_CAPAC;
constexpr int32_t PAR_CABLE_RESISTANCE_20C = TX_CABLE_RESISTANCE_20C;
constexpr int32_t PAR_WIRE_MATERIAL = TX_WIRE_MATERIAL;
constexpr int32_t PAR_INPUT_MODE = TX_INPUT_MODE;
constexpr int32_t PAR_NOTES = TX_NOTES;
constexpr int32_t PAR_SERIAL_NUMBER = TX_SERIAL_NUMBER;
constexpr int32_t PAR_SOFTWARE_VERSION = TX_SOFTWARE_VERSION;
