// The key event queue, key codes and numeric mode: how the firmware reads the keys.
#pragma once
#include <cstdint>

#include "host/keys.h"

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

constexpr int kKeyQueueSize = 256;
struct KeyQueueRecord {
  int32_t entries[kKeyQueueSize];
  uint32_t writeIndex;
  uint32_t readIndex;
};
extern KeyQueueRecord keyQueue;

void EnqueueKey(KeyIndex k);
KeyIndex ReadKeyIndex();
bool KeyAvailable();  // pumps once while no event waits
// Drops every waiting event without pumping (a press arriving meanwhile is never lost).
void DiscardQueuedKeys();
KeyCode ReadKeyCode();
// The KeyCode of a KeyIndex in the given mode (the table behind ReadKeyCode).
KeyCode KeyCodeFor(KeyIndex k, bool numeric);

// 0 = off, 1 = on, 2 = toggle; returns the new value.
int SetNumericMode(int mode);
bool NumericMode();

// The status-line poll that ReadKeyCode repeats while no event waits: it redraws the status line
// when the seconds changed and reports whether an event waits. Defaults to KeyAvailable.
using KeyPollFn = bool (*)();
void SetKeyPollHook(KeyPollFn poll);

void ResetKeyQueueState();
