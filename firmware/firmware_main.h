// One power-on of the instrument.
#pragma once

void FirmwareMain();
