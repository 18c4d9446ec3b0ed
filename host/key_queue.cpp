#include "host/key_queue.h"

#include "host/lcd.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/screen_text.h"

KeyQueueRecord keyQueue;

namespace {
bool numericMode = false;
KeyPollFn keyPollHook = nullptr;

struct KeyCodeRow {
  KeyIndex index;
  KeyCode code;
  KeyCode numericCode;
};
constexpr KeyCodeRow kKeyCodes[] = {
    {0, KeyPower, KeyPower},
    {1, KeyF1, '1'},
    {2, KeyF2, '2'},
    {3, KeyF3, '3'},
    {4, KeyF4, KeyF4},
    {5, KeyPageUp, '4'},
    {6, KeyUp, '5'},
    {7, KeyPageDown, '6'},
    {8, KeyEsc, KeyEsc},
    {9, KeyLeft, '7'},
    {10, KeyHelp, '8'},
    {11, KeyRight, '9'},
    {12, KeyEnter, KeyEnter},
    {13, KeyDel, KeyDel},
    {14, KeyDown, '0'},
    {15, KeyPrint, KeyPrint},
    {16, KeyStartStop, KeyStartStop},
    {106, KeyUpFast, 0},
    {114, KeyDownFast, 0},
    {109, KeyLeftFast, 0},
    {111, KeyRightFast, 0},
};

uint32_t Next(uint32_t i) {
  return (i + 1) % kKeyQueueSize;
}

// The power key replaces whatever waits: while the firmware runs, 32 events that unwind every
// open screen (power, then fifteen pairs of ESC and power, then power); otherwise one power event.
// A press while the firmware is already unwinding starts the whole unwind again: a screen that
// leaves only on ESC must still get one, so the instrument always ends off.
void ReplaceQueueWithPower() {
  uint32_t w = keyQueue.readIndex;
  auto put = [&w](KeyIndex k) {
    w = Next(w);
    keyQueue.entries[w] = k;
  };
  if (PowerState == PowerOn || FirmwareRunning()) {
    put(0);
    for (int i = 0; i < 15; ++i) {
      put(8);
      put(0);
    }
    put(0);
  } else {
    put(0);
  }
  keyQueue.writeIndex = w;
  if (PowerState != PowerStopping) {
    FreezeDisplay();
    FreezeScreenText();
  }
  PowerState = PowerStopping;
}
}  // namespace

void EnqueueKey(KeyIndex k) {
  MovieRecordHook(k);  // before the free space is tested: a dropped event is still recorded
  uint32_t w = Next(keyQueue.writeIndex);
  if (w == keyQueue.readIndex) return;  // full: dropped
  keyQueue.writeIndex = w;
  keyQueue.entries[w] = k;
  if (k == 0) ReplaceQueueWithPower();
}

KeyIndex ReadKeyIndex() {
  while (keyQueue.readIndex == keyQueue.writeIndex) PumpMessages();
  keyQueue.readIndex = Next(keyQueue.readIndex);
  return keyQueue.entries[keyQueue.readIndex];
}

// Waiting for the next event is needed only while none waits: queued events (the power key's
// unwind above all) are taken one after another without a 50 ms tick each.
bool KeyAvailable() {
  if (keyQueue.readIndex == keyQueue.writeIndex) PumpMessages();
  return keyQueue.readIndex != keyQueue.writeIndex;
}

void DiscardQueuedKeys() {
  keyQueue.readIndex = keyQueue.writeIndex;
}

KeyCode KeyCodeFor(KeyIndex k, bool numeric) {
  for (const KeyCodeRow& row : kKeyCodes)
    if (row.index == k) return numeric ? row.numericCode : row.code;
  return KeyNone;
}

KeyCode ReadKeyCode() {
  if (!KeyAvailable()) {
    KeyPollFn poll = keyPollHook ? keyPollHook : KeyAvailable;
    while (!poll()) {
    }
  }
  return KeyCodeFor(ReadKeyIndex(), numericMode);
}

int SetNumericMode(int mode) {
  if (mode == 2)
    numericMode = !numericMode;
  else
    numericMode = mode != 0;
  return numericMode ? 1 : 0;
}

bool NumericMode() {
  return numericMode;
}

void SetKeyPollHook(KeyPollFn poll) {
  keyPollHook = poll;
}

void ResetKeyQueueState() {
  keyQueue = {};
  numericMode = false;
}
