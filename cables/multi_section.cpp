/*
 * Draws the multi-section cable's table of ten sections and moves that table between the library,
 * the stored block and a measurement result. DrawSectionScreen lays out the title, pictures and
 * column heads, then draws one row per section. A row with length 0 or less shows only its number.
 * Each used row shows its 20-degree resistance converted to the current CABLE TEMPERATURE.
 * SectionFill writes the applied cable into one working section. Sections pass from the stored
 * block into the result's cable data as bytes, and MultiSectionResultView reads them back the same
 * way to draw them.
 */
#include "cables/multi_section.h"

#include <cstring>

#include "cables/cable_formulas.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/image.h"
#include "ui/screen_frame.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr int32_t kSectionPicture = 290;  // a cable of several sections
// Rows run from y 105 for section 1 to y 213 for section 10.
constexpr int32_t kFirstRowY = 105, kRowHeight = 12;

// Byte offsets of the fields inside one section of the companion block.
constexpr int32_t CS_LENGTH = 0, CS_NAME = 2, CS_CROSS = 18, CS_MATERIAL = 20, CS_RESISTANCE = 22;

// Byte offset of section s in the result; the CS_ offsets add to it, with the name spanning bytes
// 2 to 17 and the float at 22.
int32_t ResultSection(int s) {
  return MR_CABLE_DATA_LEVEL + CD_SECTIONS + s * CD_SECTION_BYTES;
}

void DrawSectionRow(const CableSection& c, int row) {
  const int32_t y = SectionRowY(row);
  SetCursor(10, y);
  PrintLcd("%2d", row + 1);
  if (c.length <= 0) return;
  SetCursor(48, y);
  PrintLcd("%5d", static_cast<int>(c.length));
  SetCursor(95, y);
  PutTextCentred(TX_M);
  // A name from a damaged store need not be terminated: it shows what the column holds.
  char name[kShortNameLength + 1] = {};
  // Only the eight short-name characters are shown, from a zeroed nine-byte buffer; a name
  // starting with a zero byte draws nothing.
  std::memcpy(name, c.name, kShortNameLength);
  if (name[0] != 0) {
    SetCursor(120, y);
    PutString(name);
  }
  SetCursor(190, y);
  DrawChar(132);  // the diameter sign
  PrintLcd("%4.2f ", static_cast<double>(static_cast<float>(c.crossSection) * 0.01f));
  PutString(" ");
  PutText(c.material == kSectionAluminium ? TX_AL : TX_CU);
  SetCursor(270, y);
  // For example, 0.641 for aluminium at 8.0 degrees shows as "  0.610".
  const float r =
      ResistanceAtTemperature(c.resistance, static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE)),
                              c.material == kSectionAluminium);
  PrintLcd("%7.3f", static_cast<double>(r));
}

}  // namespace

int32_t SectionRowY(int row) {
  return kFirstRowY + kRowHeight * row;
}

void DrawSectionScreen(const CableSection* sections, int32_t colour) {
  ClearScreen();
  SetNormalColours();
  SetCursor(160, 12);
  PutTextCentred(TX_MULTI_SECTION_CABLE);
  DrawImage(kSectionPicture, 72, 33);
  DrawImage(kSectionPicture, 72, 48);
  constexpr struct {
    int32_t x;
    char mark;
  } kLabels[] = {{77, '1'}, {105, '2'}, {135, '3'}, {215, 'N'}};
  for (const auto& label : kLabels) {
    SetCursor(label.x, 70);
    DrawChar('S');
    DrawChar(static_cast<uint8_t>(label.mark));
  }
  SetCursor(2, 87);
  PutTextCentred(TX_SECT);
  SetCursor(50, 87);
  PutText(TX_LENGTH);
  SetCursor(120, 87);
  PutText(TX_CABLE_LABEL);
  SetCursor(260, 87);
  PutText(TX_UNIT_OHM_PER_KM);
  drawState.foreground = colour;
  for (int row = 0; row < kSections; ++row) DrawSectionRow(sections[row], row);
  SetNormalColours();
}

void SectionFill(int n) {
  // An out-of-range index is ignored; the length is never written here, so the caller sets it.
  if (n < 0 || n >= kSections) return;
  CableSection& c = cableLibrary.sections[n];
  ShortCableName(ParamText(PAR_CABLE_TYPE), c.name);
  const bool aluminium = ParamGet(PAR_WIRE_MATERIAL) == TX_AL;
  // The wire resistance is in thousandths, so 610 at 8.0 degrees for aluminium becomes 0.610 and
  // then about 0.641 at 20 degrees.
  c.resistance = ResistanceAt20(static_cast<float>(ParamGet(PAR_WIRE_RESISTANCE_RL_2)) * 0.001f,
                                static_cast<int16_t>(ParamGet(PAR_CABLE_TEMPERATURE)), aluminium);
  c.crossSection = static_cast<int16_t>(ParamGet(PAR_WIRE_CROSS_SECTION));
  // Any material other than TX_AL is stored as copper.
  c.material = aluminium ? kSectionAluminium : 0;
}

void CopySectionsIntoResult() {
  CableSection stored[kSections];
  // The stored block is read rather than cableLibrary.sections, so working edits reach the result
  // only after StoreSectionsInBlock.
  LoadSectionsFromBlock(stored);
  for (int s = 0; s < kSections; ++s) {
    const CableSection& c = stored[s];
    const int32_t at = ResultSection(s);
    MrSetShort(at + CS_LENGTH, c.length);
    // The name as text up to its terminator, and never beyond its field: the rest of the field is
    // cleared and its last byte always ends the text.
    char name[kCableNameBytes] = {};
    // strnlen stops at 15, so byte 15 of the zeroed buffer stays 0.
    std::memcpy(name, c.name, strnlen(c.name, kCableNameBytes - 1));
    for (int i = 0; i < kCableNameBytes; i += 2) {
      const auto low = static_cast<uint8_t>(name[i]);
      const auto high = static_cast<uint8_t>(name[i + 1]);
      MrSetShort(at + CS_NAME + i, static_cast<int16_t>(low | high << 8));
    }
    MrSetShort(at + CS_CROSS, c.crossSection);
    MrSetShort(at + CS_MATERIAL, c.material);
    MrSetFloat(at + CS_RESISTANCE, c.resistance);
  }
}

void MultiSectionResultView() {
  CableSection stored[kSections];
  // Each name word is split low byte first, mirroring how CopySectionsIntoResult packed it.
  for (int s = 0; s < kSections; ++s) {
    CableSection& c = stored[s];
    const int32_t at = ResultSection(s);
    c.length = MrShort(at + CS_LENGTH);
    for (int i = 0; i < kCableNameBytes; i += 2) {
      const auto w = static_cast<uint16_t>(MrShort(at + CS_NAME + i));
      c.name[i] = static_cast<char>(w & 0xFF);
      c.name[i + 1] = static_cast<char>(w >> 8);
    }
    c.crossSection = MrShort(at + CS_CROSS);
    c.material = MrShort(at + CS_MATERIAL);
    c.resistance = MrFloat(at + CS_RESISTANCE);
  }
  DrawSectionScreen(stored, 7);
}
