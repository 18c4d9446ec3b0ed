// Returns every record of the host core to its program-start value.
#pragma once

void ResetHostState();
