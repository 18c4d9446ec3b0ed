// Connection diagrams: the bridge pictures shown before and after a fault-location measurement,
// the names written onto their wires and parts (also used by the result screens), the
// instrument's own box on every connection picture, and the header of the voltage screens.
// The labels follow MeasResult: faultyWire exchanges the wires A and B, and a DC voltage V_aE2 or
// V_bE2 that holds a value selects the pictures with the voltage sources.
#pragma once
#include <cstdint>

void LabelKuepfmuellerBridge(int32_t x, int32_t y, int32_t tall, int32_t withL);
void LabelKuepfmuellerVoltages(int32_t x, int32_t y);
void LabelMurrayBridge(int32_t x, int32_t y, int32_t tall, int32_t withL);
void LabelMurrayVoltages(int32_t x, int32_t y);
// kind 1 (start picture), 3 (result) or 4 (result with voltage); any other kind writes nothing.
void Label3PointBridge(int32_t x, int32_t y, int32_t kind);
// Writes only for stage 1.
void LabelResistanceWires(int32_t x, int32_t y, int32_t stage);

// Stage 1 start picture, 3 result picture, 4 run picture.
void DrawMurrayPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage);
// Stage 1 start picture, 3 result picture.
void DrawKuepfmuellerPicture(int32_t titleY, int32_t x, int32_t y, int32_t stage);
void Draw3PointPicture(int32_t titleY, int32_t x, int32_t y);
// The instrument's box, placed and labelled by the current MeasMode.
void DrawInstrumentBox(int32_t x, int32_t y);
// pair 2 = a-b, 3 = a-E, 4 = b-E, 0 = all three; withKeys also sets the soft keys.
void DrawVoltageHeader(int32_t pair, int32_t withKeys);
