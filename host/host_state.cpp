/*
 * Returns the host core's records (display, key queue, clocks, NV words, power, movie, screen
 * text, power cycle, platform, line) to their start values by calling each module's own reset in
 * turn.
 */
#include "host/host_state.h"

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/line_description.h"
#include "host/movie.h"
#include "host/nv_words.h"
#include "host/platform.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "host/screen_text.h"

void ResetHostState() {
  ResetLcdState();
  ResetKeyQueueState();
  ResetClockState();
  ResetNvState();
  ResetPowerState();
  ResetMovieState();
  ResetScreenTextState();
  ResetPowerCycleState();
  ResetPlatformState();
  ResetLineState();
}
