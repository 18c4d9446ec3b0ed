// The multi-section cable: up to ten sections, each with its length and cable data, kept in the
// measurement working data and copied into a fault-location result.
#pragma once
#include <cstdint>

// The sections of the multi-section cable into the companion block of MeasResult, as the result
// screen does for a fault-location result measured with the multi-section cable.
void CopySectionsIntoResult();

// The sections stored with the result on display, drawn without soft keys and without waiting.
void MultiSectionResultView();
