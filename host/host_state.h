// Returns every record of the host core to its program-start value: no platform and no hooks
// either, so a run sets them after the reset.
#pragma once

void ResetHostState();
