// One function that returns every record of the host and the firmware to its program-start value,
// so tests and the headless runner can start a fresh instrument in the same process.
#pragma once

void ResetAllState();
