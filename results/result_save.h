// Saving a result: the SAVE RESULT screen, the chunks of a result, and the trial save a test
// makes before it starts.
#pragma once
#include <cstdint>

// 0 refused (message shown), 1 no room but go on (automatic only), 2 written.
int32_t ResultWriteHeader(int32_t automatic);
// Automatic (the trial save before a test): 0 do not start, 1 no room but start, 2 room.
// Interactive (the SAVE RESULT screen): 0 not saved, 2 saved.
int32_t ResultSave(int32_t automatic);
