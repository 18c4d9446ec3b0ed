// The multi-section cable: up to ten sections, each with its length and cable data, kept in the
// measurement working data and copied into a fault-location result.
#pragma once
#include <cstdint>

#include "cables/cable_library.h"

// Byte offsets in the companion block of MeasResult: the index of the last section in use and the
// ten sections as they were applied (26 bytes each).
constexpr int32_t CD_LAST_SECTION = 10;
constexpr int32_t CD_SECTIONS = 12;
constexpr int32_t CD_SECTION_BYTES = 26;

// The MULTI SECTION CABLE screen, opened in its viewing form; F1 edits the sections, F4 applies
// them. On leaving, the applied cable is the one applied before it opened, whatever was picked for
// the sections. The callers look at cableLibrary.sections as the screen left it. (Defined in
// multi_section_editor.cpp, which opens the CABLE LIBRARY menu for picking.)
void MultiSectionEditor();

// Section n of the working copy takes the applied cable (its length stays).
void SectionFill(int n);

// The sections of the multi-section cable into the companion block of MeasResult, as the result
// screen does for a fault-location result measured with the multi-section cable.
void CopySectionsIntoResult();

// The sections stored with the result on display, drawn without soft keys and without waiting.
void MultiSectionResultView();

// The MULTI SECTION CABLE screen without soft keys: the picture, headings and the rows of the
// sections, the table in the colour given; black on white afterwards.
void DrawSectionScreen(const CableSection* sections, int32_t colour);
int32_t SectionRowY(int row);
