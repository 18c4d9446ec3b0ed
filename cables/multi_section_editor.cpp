// The MULTI SECTION CABLE screen. It opens the CABLE LIBRARY menu for picking a section's cable,
// and that menu may open this screen again, so it has a file of its own that no menu includes.
#include <cstring>

#include "cables/cable_library.h"
#include "cables/cable_menus.h"
#include "cables/multi_section.h"
#include "host/key_queue.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/editors.h"
#include "ui/fixed_point.h"
#include "ui/font.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

bool InUse(int n) {
  return n >= 0 && n < kSections && cableLibrary.sections[n].length > 0;
}

void Draw(bool editing, int n) {
  DrawSectionScreen(cableLibrary.sections, editing ? 0 : 7);
  if (!editing) {
    SetSoftKeyText(1, TX_EDIT_SECTIONS);
    if (InUse(0)) SetSoftKeyText(4, TX_APPLY);
    return;
  }
  SetSoftKeyText(1, TX_SAVE);
  if (InUse(n)) SetSoftKeyText(2, TX_DELETE);
  SetSoftKeyText(3, TX_LENGTH);
  if (InUse(n)) SetSoftKeyText(4, TX_C_LIBR);
  InvertBox(9, SectionRowY(n), InUse(n) ? 305 : 100, FontHeight());
}

// The index of the last section of the run of sections in use from the first, -1 for none.
int16_t LastSection() {
  int16_t last = -1;
  while (last + 1 < kSections && InUse(last + 1)) ++last;
  return last;
}

void DeleteSection(int n) {
  CableSection* s = cableLibrary.sections;
  std::memmove(&s[n], &s[n + 1], sizeof s[0] * static_cast<size_t>(kSections - 1 - n));
  s[kSections - 1] = CableSection{};
}

void EditLength(int n) {
  const bool wasInUse = InUse(n);
  const int32_t y = SectionRowY(n);
  SetCursor(95, y);
  PutTextCentred(TX_M);
  // A row not in use starts empty, so ESC leaves it out of use as ENTER without digits does.
  const int32_t start = wasInUse ? cableLibrary.sections[n].length : NoValue16;
  const int32_t length = EditNumber16(start, 0, 1, kSectionMaxLength, 45, y);
  cableLibrary.sections[n].length = static_cast<int16_t>(length < 0 ? 0 : length);
  MrSetShort(MR_CABLE_DATA_LEVEL + CD_LAST_SECTION, LastSection());
  if (!wasInUse && InUse(n)) SectionFill(n);
}

// C.LIBR.: the section takes whatever cable the menu leaves applied. The menu may open this
// screen again, which works on the same working copy; this screen's copy comes back afterwards.
void PickSectionCable(int n) {
  CableSection kept[kSections];
  std::memcpy(kept, cableLibrary.sections, sizeof kept);
  MenuRun(CableLibraryPickMenu, 0);
  std::memcpy(cableLibrary.sections, kept, sizeof kept);
  SectionFill(n);
}

}  // namespace

void MultiSectionEditor() {
  // An editor opened from inside another keeps the outer one's backup: the outer one restores the
  // cable applied before the first opening.
  const bool outermost = cableLibrary.openEditors == 0;
  ++cableLibrary.openEditors;
  if (outermost) SaveCableBackup(cableLibrary.backupA);
  LoadSectionsFromBlock(cableLibrary.sections);
  bool editing = false;
  int n = 0;
  bool redraw = true;
  for (bool open = true; open;) {
    if (redraw) Draw(editing, n);
    redraw = true;
    const KeyCode k = ReadKeyCode();
    switch (k) {
      case KeyF1:
        if (editing) StoreSectionsInBlock(cableLibrary.sections);
        editing = !editing;
        n = 0;
        break;
      case KeyF2:
        if (editing && InUse(n)) DeleteSection(n);
        break;
      case KeyF3:
        if (editing) EditLength(n);
        break;
      case KeyF4:
        if (!editing && InUse(0)) {
          cableLibrary.cableSource = 1;
          StoreSectionsInBlock(cableLibrary.sections);
          open = false;
        } else if (editing && InUse(n)) {
          PickSectionCable(n);
        }
        break;
      case KeyUp:
      case KeyUpFast:
        if (editing && n > 0) --n;
        break;
      case KeyDown:
      case KeyDownFast:
        if (editing && n < kSections - 1 && InUse(n)) ++n;
        break;
      case KeyEsc:
      case KeyPower:
        open = false;
        break;
      default:
        redraw = false;
        break;
    }
  }
  --cableLibrary.openEditors;
  if (outermost) RestoreCableBackup(cableLibrary.backupA);
}
