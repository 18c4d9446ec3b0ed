#include "settings/settings_store.h"

// The compiler's build date and time ("Mmm dd yyyy" and "hh:mm:ss"). The compiler takes them from
// SOURCE_DATE_EPOCH when that is set, so a build can be reproduced exactly.
const char BuildStamp[21] = __DATE__ " " __TIME__;
