// Front-panel keys: the one key table (picture, PC keys, script name, key codes), repeat modes and
// the mapping of PC keys and characters.
#pragma once
#include <cstdint>

// Host number of a front-panel key, 0-16; a held arrow key adds 100 (106, 109, 111, 114).
using KeyIndex = int32_t;
enum : KeyIndex {
  KiPower = 0,
  KiF1 = 1,
  KiF2 = 2,
  KiF3 = 3,
  KiF4 = 4,
  KiPageUp = 5,
  KiUp = 6,
  KiPageDown = 7,
  KiEsc = 8,
  KiLeft = 9,
  KiHelp = 10,
  KiRight = 11,
  KiEnter = 12,
  KiDel = 13,
  KiDown = 14,
  KiPrint = 15,
  KiStartStop = 16,
  kHeldKey = 100,  // added to an arrow key held down
  KiUpHeld = KiUp + kHeldKey,
  KiLeftHeld = KiLeft + kHeldKey,
  KiRightHeld = KiRight + kHeldKey,
  KiDownHeld = KiDown + kHeldKey,
};

// The code the firmware reads for a key (ReadKeyCode); in numeric mode a digit key reads as its
// digit character.
using KeyCode = int32_t;
enum : KeyCode {
  KeyNone = 0,
  KeyHelp = 17,
  KeyUp = 18,
  KeyDown = 19,
  KeyLeft = 20,
  KeyRight = 21,
  KeyEnter = 22,
  KeyEsc = 23,
  KeyPageUp = 25,
  KeyPageDown = 26,
  KeyStartStop = 27,
  KeyDel = 29,
  KeyPower = 64,
  KeyF1 = 65,
  KeyF2 = 66,
  KeyF3 = 67,
  KeyF4 = 68,
  KeyPrint = 83,
  KeyUpFast = 4114,
  KeyDownFast = 4115,
  KeyLeftFast = 4116,
  KeyRightFast = 4117,
};

enum RepeatMode : uint8_t { RepeatSingle = 0, RepeatRepeat = 1, RepeatHold = 2 };

struct KeyRecord {
  int32_t x, y;           // top-left corner in the main window's client area
  int32_t width, height;  // size of the key picture
  uint16_t upPicture, downPicture;
  RepeatMode repeatMode;
  uint16_t virtualKey[2];  // PC virtual-key codes, 0 = none
  uint16_t character[2];   // PC character codes, 0 = none
  const char* legend;      // what the key picture shows (for tooltips and help)
  const char* scriptName;  // the key's name in key scripts
  KeyCode code;            // what the firmware reads for the key
  KeyCode numericCode;     // ... in numeric mode
  KeyCode heldCode;        // ... for the key held down (arrows only; never in numeric mode)
};

constexpr int kKeyCount = 17;
extern const KeyRecord keyTable[kKeyCount];

// The KeyCode of a KeyIndex (a held arrow too) in the given mode; KeyNone for anything else.
KeyCode KeyCodeFor(KeyIndex k, bool numeric);

// Applies the key's repeat mode to a button or keyboard notification with count c.
// Returns the KeyIndex to queue, or -1 when nothing is queued.
KeyIndex RepeatModeIndex(int key, uint32_t count);

// First key, in index order, whose virtual-key (or character) code equals the given one; -1 if
// none.
int KeyForVirtualKey(uint32_t virtualKey);
int KeyForCharacter(uint32_t character);

// A held key button: notifications carry 1 at the press, 2 after 500 ms and then one more every
// 100 ms; once the stored count has reached 255 every further notification carries 256.
struct ButtonRepeat {
  uint32_t count = 0;  // 0 = up, 1-255 while held
  // The press: returns the notification count (1); the first repeat is due after 500 ms.
  uint32_t Press();
  // The repeat timer fired: returns the notification count; *nextIntervalMs is the timer's new
  // interval (100 ms after the first repeat), or 0 when the interval stays the same.
  uint32_t TimerStep(uint32_t* nextIntervalMs);
  // The release (mouse up or capture lost). Returns true if the button was down.
  bool Release();
};
constexpr uint32_t kButtonFirstRepeatMs = 500;
constexpr uint32_t kButtonRepeatMs = 100;
