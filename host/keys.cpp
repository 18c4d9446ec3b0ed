/*
 * Holds the front-panel key table and turns PC input and button notifications into the codes the
 * firmware reads. KeyForVirtualKey and KeyForCharacter find a table row for a PC key or character.
 * ButtonRepeat supplies the notification counts for a held button, and RepeatModeIndex uses the
 * row's repeat mode to decide which KeyIndex, if any, to queue. KeyCodeFor then maps that index to
 * a KeyCode. Rows must stay in KeyIndex order, because a row's position is the key's index.
 */
#include "host/keys.h"

// x, y, width, height, up and down picture, repeat mode, two virtual keys, two characters, legend,
// script name, key code, numeric-mode code, held code. Rows in KeyIndex order.
// clang-format off
const KeyRecord keyTable[kKeyCount] = {
    {272, 10, 36, 22, 100, 200, RepeatSingle, {123, 0}, {0, 0}, "power", "power",
     KeyPower, KeyPower, KeyNone},
    {32, 290, 36, 36, 101, 201, RepeatSingle, {112, 0}, {'1', 0}, "F1 / 1", "f1",
     KeyF1, '1', KeyNone},
    {112, 290, 36, 36, 102, 202, RepeatSingle, {113, 0}, {'2', 0}, "F2 / 2 abc", "f2",
     KeyF2, '2', KeyNone},
    {192, 290, 36, 36, 103, 203, RepeatSingle, {114, 0}, {'3', 0}, "F3 / 3 def", "f3",
     KeyF3, '3', KeyNone},
    {272, 290, 36, 36, 104, 204, RepeatSingle, {115, 0}, {0, 0}, "F4", "f4",
     KeyF4, KeyF4, KeyNone},
    {32, 335, 36, 36, 105, 205, RepeatSingle, {33, 0}, {'4', 0}, "PG UP / 4 ghi", "pgup",
     KeyPageUp, '4', KeyNone},
    {112, 335, 36, 36, 106, 206, RepeatHold, {38, 0}, {'5', 0}, "up arrow / 5 jkl", "up",
     KeyUp, '5', KeyUpFast},
    {192, 335, 36, 36, 107, 207, RepeatSingle, {34, 0}, {'6', 0}, "PG DN / 6 mno", "pgdn",
     KeyPageDown, '6', KeyNone},
    {272, 335, 36, 36, 108, 208, RepeatSingle, {27, 0}, {0, 0}, "ESC", "esc",
     KeyEsc, KeyEsc, KeyNone},
    {32, 380, 36, 36, 109, 209, RepeatHold, {37, 0}, {'7', 0}, "left arrow / 7 pqrs", "left",
     KeyLeft, '7', KeyLeftFast},
    {112, 380, 36, 36, 110, 210, RepeatSingle, {0, 0}, {'8', '?'}, "? / 8 tuv", "help",
     KeyHelp, '8', KeyNone},
    {192, 380, 36, 36, 111, 211, RepeatHold, {39, 0}, {'9', 0}, "right arrow / 9 wxyz", "right",
     KeyRight, '9', KeyRightFast},
    {272, 380, 36, 36, 112, 212, RepeatSingle, {13, 0}, {0, 0}, "ENTER", "enter",
     KeyEnter, KeyEnter, KeyNone},
    {32, 425, 36, 36, 113, 213, RepeatRepeat, {8, 0}, {0, 0}, "DEL", "del",
     KeyDel, KeyDel, KeyNone},
    {112, 425, 36, 36, 114, 214, RepeatHold, {40, 0}, {'0', 0}, "down arrow / 0", "down",
     KeyDown, '0', KeyDownFast},
    {192, 425, 36, 36, 115, 215, RepeatSingle, {67, 0}, {0, 0}, "PRINT SCREEN", "print",
     KeyPrint, KeyPrint, KeyNone},
    {272, 425, 36, 36, 116, 216, RepeatSingle, {83, 0}, {0, 0}, "START STOP", "start",
     KeyStartStop, KeyStartStop, KeyNone},
};
// clang-format on

KeyIndex RepeatModeIndex(int key, uint32_t count) {
  if (key < 0 || key >= kKeyCount) return -1;
  switch (keyTable[key].repeatMode) {
    case RepeatSingle:
      // A single-mode key queues only at the press (count 1); every repeat is dropped.
      return count == 1 ? key : -1;
    case RepeatRepeat:
      return key;
    case RepeatHold:
      // Counts 1-7 queue the plain key, and from 8 on the held index is queued, e.g. Up (6) with
      // count 8 gives 106.
      return count < 8 ? key : key + kHeldKey;
  }
  return -1;
}

KeyCode KeyCodeFor(KeyIndex k, bool numeric) {
  if (k >= 0 && k < kKeyCount) return numeric ? keyTable[k].numericCode : keyTable[k].code;
  KeyIndex held = k - kHeldKey;
  // Held indices have codes only outside numeric mode; for example, 114 maps to row 14's
  // KeyDownFast.
  if (held >= 0 && held < kKeyCount && !numeric) return keyTable[held].heldCode;
  return KeyNone;
}

int KeyForVirtualKey(uint32_t virtualKey) {
  // Zero marks an empty slot in the table, so it never matches a row.
  if (virtualKey == 0) return -1;
  for (int i = 0; i < kKeyCount; ++i)
    for (uint16_t vk : keyTable[i].virtualKey)
      if (vk != 0 && vk == virtualKey) return i;
  return -1;
}

int KeyForCharacter(uint32_t character) {
  if (character == 0) return -1;
  for (int i = 0; i < kKeyCount; ++i)
    for (uint16_t ch : keyTable[i].character)
      if (ch != 0 && ch == character) return i;
  return -1;
}

uint32_t ButtonRepeat::Press() {
  count = 1;
  return 1;
}

uint32_t ButtonRepeat::TimerStep(uint32_t* nextIntervalMs) {
  uint32_t c = count;
  *nextIntervalMs = c == 1 ? kButtonRepeatMs : 0;
  // The stored count stops at 255, so from then on each step returns 256.
  count = c + 1 > 255 ? 255 : c + 1;
  return c + 1;
}

bool ButtonRepeat::Release() {
  // Releasing a button that is already up changes nothing and reports false.
  if (count == 0) return false;
  count = 0;
  return true;
}
