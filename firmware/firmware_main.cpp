#include "firmware/firmware_main.h"

void FirmwareMain() {}
