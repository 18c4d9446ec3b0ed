/*
 * Runs the cable library's start-up on arbitrary stored working data and checks what it loaded.
 * The first byte decides whether the marker words are forced valid. The remaining bytes fill the
 * block from its start, two little-endian bytes per word. Each loaded section length must lie in
 * range and agree with SectionLength, and each name copied into the result must end inside its
 * field. The screens and the section walk then read the same records under the sanitizers.
 */
#include "fuzz/cable_block_entries.h"

#include <algorithm>

#include "cables/cable_library.h"
#include "cables/multi_section.h"
#include "firmware/reset_all.h"
#include "host/nv_words.h"
#include "measure/meas_result.h"
#include "measure/working_data.h"
#include "results/cable_footer.h"
#include "settings/nv_map.h"
#include "settings/settings_store.h"

namespace {

// A name field of the result's copy: text ended inside its 16 bytes, nothing after the end.
bool SoundName(int32_t offset) {
  // Words are read low byte first. Once a zero byte has been seen, any later nonzero byte fails
  // the field, and a field with no zero at all fails too: "AB\0\0" passes, "AB\0C" does not.
  bool ended = false;
  for (int32_t i = 0; i < kCableNameBytes; i += 2) {
    const auto w = static_cast<uint16_t>(MrShort(offset + i));
    for (const int byte : {w & 0xFF, w >> 8}) {
      if (ended && byte != 0) return false;
      if (byte == 0) ended = true;
    }
  }
  return ended;
}

}  // namespace

std::string CableBlockOverStore(const uint8_t* data, size_t size) {
  ResetAllState();
  // Empty input stops right after the reset and the rebuild, with nothing loaded.
  ParamTableRebuild(0);
  if (size == 0) return {};
  const bool marked = (data[0] & 1) != 0;
  ++data;
  --size;
  // Bytes past the block are ignored, and an odd trailing byte is dropped: seven bytes after the
  // first give three words.
  const size_t words = std::min(size / 2, size_t{kWorkingDataWords});
  for (size_t i = 0; i < words; ++i) {
    NvWords[kNvWorkingData + i] = static_cast<int16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  if (marked) {
    // With the marker valid, the loader keeps the stored sections instead of replacing them, so
    // the random lengths and names are what get loaded.
    NvWords[kNvWorkingData + WD_MARKER] = static_cast<int16_t>(kWorkingDataMarker);
    NvWords[kNvWorkingData + WD_MARKER + 1] = 0;
  }
  CableLibraryStartUp(LoadWorkingData());

  for (int s = 0; s < kSections; ++s) {
    const int16_t length = cableLibrary.sections[s].length;
    if (length < 0 || length > kSectionMaxLength)
      return "section " + std::to_string(s) + " loaded with length " + std::to_string(length);
    if (length != SectionLength(s)) return "section " + std::to_string(s) + " not the block's";
  }

  CopySectionsIntoResult();
  for (int s = 0; s < kSections; ++s) {
    const int32_t at = MR_CABLE_DATA_LEVEL + CD_SECTIONS + s * CD_SECTION_BYTES;
    if (!SoundName(at + 2)) return "name of section " + std::to_string(s) + " copied unended";
  }
  // The screens and the footer read the same records; the sanitizers watch them.
  MultiSectionResultView();
  DrawSectionScreen(cableLibrary.sections, 0);
  MrSetShort(MR_CABLE_KIND, 1);
  int32_t section = 0;
  // Four values from zero to 1e6 are walked in turn, sharing one section index that each call may
  // move.
  for (const float r : {0.0f, 0.5f, 5.0f, 1e6f}) SectionWalk(r, &section);
  return {};
}
