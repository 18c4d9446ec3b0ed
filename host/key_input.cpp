#include "host/key_input.h"

#include "host/key_queue.h"
#include "host/keys.h"
#include "host/movie.h"

void KeyButtonEvent(int key, uint32_t count) {
  if (MovieIsPlaying()) return;
  KeyIndex k = RepeatModeIndex(key, count);
  if (k < 0) return;
  MovieRecordHook(k);  // before the queue's free space is tested: a dropped event is still recorded
  EnqueueKey(k);
}

void PcKeyDown(uint32_t virtualKey, uint32_t count) {
  int key = KeyForVirtualKey(virtualKey);
  if (key >= 0) KeyButtonEvent(key, count & 0xFFFF);
}

void PcChar(uint32_t character, uint32_t count) {
  int key = KeyForCharacter(character);
  if (key >= 0) KeyButtonEvent(key, count & 0xFFFF);
}
