// Where the front-panel buttons and the PC keyboard enter the host core: the repeat mode, the
// movie recorder and then the key queue.
#pragma once
#include <cstdint>

// Key event from a button or the keyboard: applies the repeat mode, records the result when a
// movie is being recorded and queues it, unless a movie is playing (then user keys are ignored).
void KeyButtonEvent(int key, uint32_t count);
void PcKeyDown(uint32_t virtualKey, uint32_t count);
void PcChar(uint32_t character, uint32_t count);
