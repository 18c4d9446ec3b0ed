#include "host/host_state.h"

#include "host/lcd.h"

void ResetHostState() { ResetLcdState(); }
