#include "settings/settings_store.h"

// When this program was built: the moment of a reproducible build if the build gives one, else
// the compiler's date ("Mmm dd yyyy") and time ("hh:mm:ss").
#ifdef KORVAN_BUILD_STAMP
const char BuildStamp[21] = KORVAN_BUILD_STAMP;
#else
const char BuildStamp[21] = __DATE__ " " __TIME__;
#endif
