#include "results/result_save.h"

#include <cmath>
#include <cstdio>

#include "host/clocks.h"
#include "host/line_description.h"
#include "measure/meas_modes.h"
#include "measure/meas_result.h"
#include "measure/virtual_line.h"
#include "menus/about_screen.h"
#include "results/cable_footer.h"
#include "results/result_memory.h"
#include "results/result_params.h"
#include "settings/param_edit.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "ui/catalogue.h"
#include "ui/draw.h"
#include "ui/message_box.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

constexpr const char* kSoftwareVersion = "0.01";
constexpr int32_t kValueX = 170;
constexpr int32_t kNameY = 30;
constexpr int32_t kNotesY = 80;

// No room for the result: the trial save asks whether to start the test anyway (1 yes, 0 no);
// saving from the result screen says so and returns 0.
// On a line, a saved fault-location result and the distance it shows go to the line's notes,
// where an exercise's reveal compares them with the truth.
void NoteFaultLocationSaved() {
  const MeasModeDescriptor* mode = CurrentModeDescriptor();
  if (!LineConnected() || mode == nullptr || mode->lineName == nullptr) return;
  const float metres = FaultDistanceMetres();
  NoteSavedFaultDistance(mode->lineName, IsNoValue(metres) ? std::nan("") : metres);
}

int32_t NoRoom(int32_t automatic) {
  if (automatic != 0) return AskConfirm(TX_RESULT_MEMORY_FULL, TX_START_TEST_ANYWAY_PAGE);
  ShowMessage(TX_RESULT_MEMORY_FULL, TX_RESULT_NOT_SAVED_PAGE);
  return 0;
}

void CopyText(int32_t parameter, const char* text) {
  const int position = ParamFind(parameter);
  if (position < 0) return;
  std::snprintf(ParamTextAt(position), static_cast<size_t>(ParamTextSize(position)), "%s",
                text != nullptr ? text : "");
}

// F4 while the name is being typed: the notes, then back to the name.
void EditNotes() {
  const int notes = ParamFind(PAR_NOTES);
  ParamEdit(notes, kValueX, kNotesY, KeyEnter);
  ParamDrawValue(notes, kValueX, kNotesY);
  SetSoftKeyText(4, TX_NOTES);
}

// A data chunk of the first `words` words of the record from word `first`.
int32_t AppendData(int32_t first, int32_t words) {
  uint16_t chunk[kChunkMaxWords];
  chunk[0] = static_cast<uint16_t>(words + 2);
  chunk[1] = CHUNK_DATA;
  for (int32_t i = 0; i < words; ++i) chunk[2 + i] = MeasResult.words[first + i];
  return ResultAppendChunk(chunk);
}

}  // namespace

int32_t ResultWriteHeader(int32_t automatic) {
  ParamSet(PAR_RESULT_TIME, static_cast<int32_t>(GetSecondsCounter()));
  CopyText(PAR_SERIAL_NUMBER, identity.serialNumber);
  CopyText(PAR_SOFTWARE_VERSION, kSoftwareVersion);

  ResultDirectory& d = resultMemory.directory;
  if (d.count < kMaxResults) {
    resultMemory.currentResult = d.count;
    // The new result starts empty, in the store too: without room for its first chunk nothing
    // else would write the directory back, and the store would keep the end of an earlier trial.
    d.start[d.count + 1] = d.start[d.count];
    ResultDirectoryWrite();
    uint16_t chunk[kChunkMaxWords];
    int32_t first = 0;
    for (;;) {
      const int32_t next = ParamsSerialize(chunk, first);
      if (ResultAppendChunk(chunk) == 0) break;
      if (next == 0) return 2;
      if (next <= first) break;  // an entry that fits no chunk: never with this table
      first = next;
    }
  }
  return NoRoom(automatic);
}

int32_t ResultSave(int32_t automatic) {
  SetMeasuringModeFromMeasMode();
  if (automatic == 0) {
    ClearScreen();
    SetCursor(160, 9);
    PutTextCentred(TX_SAVE_RESULT);
    const int name = ParamFind(PAR_RESULT_NAME);
    const int notes = ParamFind(PAR_NOTES);
    ParamDrawName(name, 10, kNameY);
    ParamDrawName(notes, 10, kNotesY);
    ParamDrawValue(notes, kValueX, kNotesY);
    SetSoftKeyText(4, TX_NOTES);
    const int32_t edited = ParamEdit(name, kValueX, kNameY, KeyEnter, EditNotes);
    if ((edited & ED_CHANGED) == 0) return 0;
  }

  const int32_t header = ResultWriteHeader(automatic);
  if (header == 0 || header == 1) return header;

  // With cable data (or for the trial, which must find room for the largest result) the whole
  // companion block, else only its first two words.
  const bool wholeCompanion = MrShort(MR_CABLE_KIND) != 0 || automatic != 0;
  if (AppendData(0, kMeasResultWords) == 0 ||
      AppendData(kMeasResultWords, wholeCompanion ? kCompanionWords : 2) == 0) {
    return NoRoom(automatic);
  }
  if (automatic != 0) return 2;  // a trial: the directory keeps its count

  ResultDirectory& d = resultMemory.directory;
  d.count = static_cast<uint16_t>(resultMemory.currentResult + 1);
  d.reserved = 0;
  ResultDirectoryWrite();
  NoteFaultLocationSaved();
  ClearScreen();
  SetCursor(160, 120);
  PutTextCentred(TX_SAVING_RESULT);
  SleepMs(1000);
  return 2;
}
