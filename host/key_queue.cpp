#include "host/key_queue.h"

#include "host/lcd.h"
#include "host/power.h"
#include "host/screen_text.h"

KeyQueueRecord keyQueue;

namespace {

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
  if (powerRecord.state == PowerOn || FirmwareRunning()) {
    put(KiPower);
    for (int i = 0; i < 15; ++i) {
      put(KiEsc);
      put(KiPower);
    }
    put(KiPower);
  } else {
    put(KiPower);
  }
  keyQueue.writeIndex = w;
  if (powerRecord.state != PowerStopping) {
    FreezeDisplay();
    FreezeScreenText();
  }
  powerRecord.state = PowerStopping;
}
}  // namespace

void EnqueueKey(KeyIndex k) {
  uint32_t w = Next(keyQueue.writeIndex);
  if (w == keyQueue.readIndex) return;  // full: dropped
  keyQueue.writeIndex = w;
  keyQueue.entries[w] = k;
  ++keyQueue.eventsTaken;
  if (k == KiPower) ReplaceQueueWithPower();
}

namespace {
// Marks a key wait for as long as it lasts, also when the program ends from inside it.
class KeyWait {
 public:
  KeyWait() : outer_(keyQueue.waitingForKey) { keyQueue.waitingForKey = true; }
  ~KeyWait() { keyQueue.waitingForKey = outer_; }
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;

 private:
  bool outer_;
};
}  // namespace

bool WaitingForKey() {
  return keyQueue.waitingForKey;
}

KeyIndex ReadKeyIndex() {
  KeyWait wait;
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

KeyCode ReadKeyCode() {
  KeyWait wait;
  if (!KeyAvailable()) {
    KeyPollFn poll = keyQueue.pollHook ? keyQueue.pollHook : KeyAvailable;
    do {
      ++keyQueue.polls;
    } while (!poll());
  }
  return KeyCodeFor(ReadKeyIndex(), keyQueue.numericMode);
}

int SetNumericMode(int mode) {
  if (mode == 2)
    keyQueue.numericMode = !keyQueue.numericMode;
  else
    keyQueue.numericMode = mode != 0;
  return keyQueue.numericMode ? 1 : 0;
}

bool NumericMode() {
  return keyQueue.numericMode;
}

void SetKeyPollHook(KeyPollFn poll) {
  keyQueue.pollHook = poll;
}

void ResetKeyQueueState() {
  keyQueue = {};
}
