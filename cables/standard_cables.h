// The built-in table of standard cables and the picker that applies one of them.
#pragma once
#include <cstdint>

struct StandardCable {
  const char* name;
  int16_t crossSection;       // 0.01 mm2
  int32_t resistance20;       // 0.001 ohm/km
  int16_t mutualCapacitance;  // 0.1 nF/km, 0 = unknown
  int16_t groundCapacitance;  // 0.1 nF/km, 0 = unknown
  int16_t material;           // TextId of "Cu" or "Al"
};

struct StandardCableGroup {
  int16_t title;  // TextId
  const StandardCable* cables;
  int count;
};
extern const StandardCableGroup StandardCableTable;

// Takes cable `index` of the table as the applied cable (the table rebuilt with values kept,
// which derives the wire resistance). An index outside the table does nothing.
void ApplyStandardCable(int index);

// The STANDARD CABLES picker: 1 when a cable was taken, 0 after ESC or the power key.
int32_t StandardCablePick();
