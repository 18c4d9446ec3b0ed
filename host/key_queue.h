// The key event queue, key codes and numeric mode: how the firmware reads the keys.
#pragma once
#include <cstdint>

#include "host/keys.h"

// The status-line poll that ReadKeyCode repeats while no event waits: it redraws the status line
// when the seconds changed and reports whether an event waits. Defaults to KeyAvailable.
using KeyPollFn = bool (*)();

constexpr int kKeyQueueSize = 256;
struct KeyQueueRecord {
  int32_t entries[kKeyQueueSize];
  uint32_t writeIndex;
  uint32_t readIndex;
  bool numericMode;      // the digit keys read as their digits
  KeyPollFn pollHook;    // set by the firmware at each power-on; null: KeyAvailable
  bool waitingForKey;    // inside ReadKeyCode or ReadKeyIndex: only an event or a second matters
  uint64_t polls;        // calls of the poll hook by ReadKeyCode
  uint64_t eventsTaken;  // events taken since the reset (an unwind sequence counts once)
};
extern KeyQueueRecord keyQueue;

void EnqueueKey(KeyIndex k);
KeyIndex ReadKeyIndex();
bool KeyAvailable();  // pumps once while no event waits
// Drops every waiting event without pumping (a press arriving meanwhile is never lost).
void DiscardQueuedKeys();
KeyCode ReadKeyCode();  // through KeyCodeFor (host/keys.h) in the current numeric mode
// Whether the firmware is waiting in ReadKeyCode or ReadKeyIndex.
bool WaitingForKey();

// 0 = off, 1 = on, 2 = toggle; returns the new value.
int SetNumericMode(int mode);
bool NumericMode();

void SetKeyPollHook(KeyPollFn poll);

void ResetKeyQueueState();
