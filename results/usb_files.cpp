/*
 * Carries out the USB stick transfers: result reports out, setups out, and setups back in. Reports
 * are built by drawing each stored result and its parameters on the display and reading back the
 * visible text runs, so Shown and ScreenValues turn the screen into report data while the user's
 * settings are parked. Setups go out as one file per slot, read word by word from non-volatile
 * memory using the SetupFields layout, and come back in only when every file matches that layout
 * exactly. Notice, Outcome and Refused report each result on a cleared screen and wait for ESC
 * when something fails.
 */
#include "results/usb_files.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "host/clocks.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/nv_words.h"
#include "host/report_formats.h"
#include "host/screen_text.h"
#include "results/result_memory.h"
#include "results/show_result.h"
#include "settings/param_edit.h"
#include "settings/param_ids.h"
#include "settings/param_table.h"
#include "settings/setups.h"
#include "ui/catalogue.h"
#include "ui/clock.h"
#include "ui/draw.h"
#include "ui/draw_state.h"
#include "ui/font.h"
#include "ui/message_box.h"
#include "ui/screen_frame.h"
#include "ui/soft_keys.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

// ---- notices ----

// A catalogue text without the blanks that pad it for the status line.
std::string Trimmed(int16_t text) {
  std::string s = CurrentText(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Notice(int16_t text) {
  SetNormalColours();
  SelectFont(kDefaultFont);
  ClearScreen();
  SetCursor(160, 9);
  PutTextCentred(TX_USB_STICK);
  SetCursor(160, 110);
  // Centring uses the trimmed text, so trailing padding does not shift the words off centre.
  PutCentred(Trimmed(text).c_str());
}

// A failure stays until ESC; "USB Stick OK" for a second.
void Outcome(UsbStatus status, UsbFolder folder) {
  if (status == UsbStatus::Ok) {
    Notice(TX_USB_STICK_OK);
    SleepMs(1000);
    return;
  }
  Notice(UsbStatusText(status, folder));
  // Blocks until ESC; every other key is read and dropped.
  while (ReadKeyCode() != KeyEsc) {
  }
}

void Refused(int16_t text) {
  Notice(text);
  while (ReadKeyCode() != KeyEsc) {
  }
}

// The instrument's clock as "YYYY-MM-DD hh:mm:ss" and "YYYYMMDD-hhmmss".
void ClockTexts(std::string& created, std::string& stamp) {
  ReadClock();
  // Both strings are built from this one copy, so they always show the same clock reading.
  const DateFieldsRecord d = DateFields;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                d.hour, d.minute, d.second);
  created = buffer;
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  stamp = buffer;
}

// ---- reports ----

// Where Shown draws: the rows between the status line and the soft keys.
constexpr int32_t kShownX = 10, kShownY = 40, kShownBottom = 220;

// What `draw` shows, read back as the display's visible text (UTF-8): the runs inside the rows
// of the cleared screen, joined with `joiner`.
template <typename Draw>
std::string Shown(Draw draw, const char* joiner = " ") {
  SetNormalColours();
  SelectFont(kDefaultFont);
  ClearScreen();
  // The screen is cleared first, so only the text that draw puts up is read; runs above kShownY or
  // from kShownBottom down (status line and soft keys) are skipped.
  draw();
  std::string out;
  for (const VisibleText& t : VisibleTexts()) {
    if (t.y < kShownY || t.y >= kShownBottom) continue;
    if (!out.empty()) out += joiner;
    out += t.text;
  }
  return out;
}

std::string TrimBlanks(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // first is not npos here, so find_last_not_of also finds a character; e.g. "  ab " gives first
  // 2, last 3, substr(2, 2) = "ab".
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "1.234 Ω" into "1.234" and "Ω"; a shown value that does not start with a number stays whole.
ReportValue Split(const std::string& label, const std::string& shown) {
  const std::string s = TrimBlanks(shown);
  size_t i = 0;
  bool digit = false;
  // Takes the longest prefix of signs, digits and separators; the '\0' test is needed because
  // strchr also matches the terminator. E.g. "1.234 Ω" stops at the blank, i = 5, giving "1.234"
  // and "Ω".
  while (i < s.size() && std::strchr("+-<>0123456789.,", s[i]) != nullptr && s[i] != '\0') {
    digit = digit || (s[i] >= '0' && s[i] <= '9');
    ++i;
  }
  // A prefix without a digit, such as "--", is not a number: the whole text becomes the value with
  // no unit.
  if (!digit) return {label, s, ""};
  return {label, TrimBlanks(s.substr(0, i)), TrimBlanks(s.substr(i))};
}

// The values of the result screen on the display, top to bottom: on each row a label, then "="
// (or "<" or ">" for a value clipped to its range) and the value with its unit, as runs of their
// own or as one run.
std::vector<ReportValue> ScreenValues() {
  std::vector<VisibleText> runs;
  for (const VisibleText& t : VisibleTexts())
    if (t.y >= kStatusLineHeight && t.y < kSoftKeyY) runs.push_back(t);
  std::vector<ReportValue> values;
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string text = TrimBlanks(runs[i].text);
    // A run that is only the sign means label, sign and value were drawn as separate runs on one
    // row.
    const bool sign = text == "=" || text == "<" || text == ">";
    if (sign) {
      // The label ends where the sign begins and the value begins where it ends, on its row.
      const VisibleText* label = i > 0 && runs[i - 1].y == runs[i].y ? &runs[i - 1] : nullptr;
      const VisibleText* value =
          i + 1 < runs.size() && runs[i + 1].y == runs[i].y ? &runs[i + 1] : nullptr;
      // A sign with no run beside it on its row, or with an empty value, gives no entry.
      if (label == nullptr || value == nullptr || TrimBlanks(value->text).empty()) continue;
      // "=" is dropped; "<" or ">" stays in front of the value so the report still shows the clip.
      const std::string clip = text == "=" ? "" : text;
      values.push_back(Split(TrimBlanks(label->text), clip + TrimBlanks(value->text)));
      // Skips the value run already used; the label run gave no entry of its own on the previous
      // pass, since it holds no sign.
      ++i;
      continue;
    }
    const size_t at = text.find_first_of("=<>");
    // A sign at the start (no label) or at the end (no value) gives nothing; e.g. "RL=1.2 Ω"
    // splits at 2 into label "RL" and value "1.2 Ω".
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) continue;
    const std::string label = TrimBlanks(text.substr(0, at));
    const std::string clip = text[at] == '=' ? "" : std::string(1, text[at]);
    if (!label.empty()) values.push_back(Split(label, clip + TrimBlanks(text.substr(at + 1))));
  }
  return values;
}

// The cable parameters put into every report, in this order; any that ParamFind does not find is
// left out.
constexpr int32_t kCableParams[] = {
    PAR_CABLE_TYPE,         PAR_WIRE_CROSS_SECTION, PAR_WIRE_RESISTANCE_RL_2,
    PAR_MUTUAL_CAPACITANCE, PAR_WIRE_TO_GND_CAPAC,  PAR_CABLE_RESISTANCE_20C,
    PAR_WIRE_MATERIAL,      PAR_CABLE_LENGTH,       PAR_CABLE_TEMPERATURE};

std::string ParamShown(int32_t id, const char* joiner = " ") {
  const int position = ParamFind(id);
  return Shown([position] { ParamDrawValue(position, kShownX, kShownY); }, joiner);
}

// A parameter's value as its list shows it, without the unit its record names.
ReportValue ParamValue(const std::string& label, int32_t id) {
  const std::string shown = TrimBlanks(ParamShown(id));
  const int position = ParamFind(id);
  const int32_t type = ParamTypeAt(position);
  const int32_t unitText = ParamTable[position].unit;
  // Texts, choices and parameters without a unit text keep their shown value whole.
  if (type == PT_TEXT || type == PT_CHOICE || unitText <= 0) return {label, shown, ""};
  // The unit is drawn on its own to get its exact visible form for matching the end of the value.
  const std::string unit = TrimBlanks(Shown([unitText] {
    SetCursor(kShownX, kShownY);
    PutText(unitText);
  }));
  // If the shown value does not end in that unit, it is split at the number instead; e.g. "25.0 m"
  // with unit "m" gives "25.0" and "m".
  if (unit.empty() || shown.size() < unit.size() ||
      shown.compare(shown.size() - unit.size(), unit.size(), unit) != 0)
    return Split(label, shown);
  return {label, TrimBlanks(shown.substr(0, shown.size() - unit.size())), unit};
}

ResultReport ReportOfLoadedResult() {
  ResultReport r;
  r.name = ParamShown(PAR_RESULT_NAME);
  // An unnamed result gets the catalogue's no-name text.
  if (r.name.empty())
    r.name = Shown([] {
      SetCursor(kShownX, kShownY);
      PutText(TX_NO_NAME);
    });
  r.mode = Shown([] {
    SetCursor(kShownX, kShownY);
    // The mode parameter's value is drawn as a catalogue text.
    PutText(ParamGet(PAR_MEASURING_MODE));
  });
  char time[32];
  FormatDateTime(static_cast<uint32_t>(ParamGet(PAR_RESULT_TIME)), time, sizeof time);
  r.time = time;
  r.operatorName = ParamShown(PAR_OPERATOR_S_NAME);
  r.notes = ParamShown(PAR_NOTES, "\n");
  for (int32_t id : kCableParams) {
    const int position = ParamFind(id);
    if (position < 0) continue;
    const std::string label = Shown([position] { ParamDrawName(position, kShownX, kShownY); });
    r.cable.push_back(ParamValue(label, id));
  }
  // Values and the picture are taken only when the result could be drawn, both read from the
  // display right after drawing.
  if (DrawRecalledResult() != 0) {
    r.values = ScreenValues();
    r.picture.assign(lcd.frame, lcd.frame + kLcdWidth * kLcdHeight);
  }
  return r;
}

// ---- setups ----

constexpr int32_t kMaxSetupFields = 64;

struct Layout {
  SetupField fields[kMaxSetupFields];
  int32_t count;
};

Layout SetupLayout() {
  Layout layout{};
  layout.count = SetupFields(layout.fields, kMaxSetupFields);
  if (layout.count > kMaxSetupFields) layout.count = 0;  // never: the slot is 31 words
  return layout;
}

// The words of a setup file when it has exactly the fields of this instrument's setups.
std::optional<std::vector<int16_t>> SlotWords(const std::string& bytes, const Layout& layout) {
  const auto entries = ParseSetupFile(bytes);
  // Rejects files that do not parse and files with a different number of fields.
  if (!entries || static_cast<int32_t>(entries->size()) != layout.count) return std::nullopt;
  std::vector<int16_t> words;
  for (int32_t f = 0; f < layout.count; ++f) {
    const SetupFileEntry& e = (*entries)[static_cast<size_t>(f)];
    // Every field must match in parameter id and word count, in order; one mismatch rejects the
    // whole file.
    if (e.paramId != layout.fields[f].paramId ||
        static_cast<int32_t>(e.words.size()) != layout.fields[f].words)
      return std::nullopt;
    // The cast keeps each 16-bit pattern unchanged for the signed slot words.
    for (uint16_t w : e.words) words.push_back(static_cast<int16_t>(w));
  }
  return words;
}

// A file name from the setup's name: letters and digits kept, others "_", at most 16.
std::string NamePart(int32_t i) {
  // Loading the setup replaces the live parameters just to read its name, so the user's settings
  // are parked around it and restored afterwards.
  SettingsPark();
  SetupLoad(i, nullptr);
  const char* name = ParamText(PAR_SETUP_NAME);
  std::string part;
  for (const char* c = name; c && *c && part.size() < 16; ++c) {
    // A hyphen is kept as well; e.g. "CABLE 7" becomes "CABLE_7".
    const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                       (*c >= '0' && *c <= '9') || *c == '-';
    part += plain ? *c : '_';
  }
  SettingsUnpark();
  // A null or empty name gives "no_name".
  return part.empty() ? "no_name" : part;
}

// ---- the list of setup files ----

constexpr int32_t kListTop = 35, kRowHeight = 11, kRows = 16;

void DrawFileList(const std::vector<std::string>& files, int32_t first, int32_t selected) {
  SetNormalColours();
  SelectFont(kDefaultFont);
  ClearScreen();
  SetCursor(1, 9);
  PutText(TX_GET_SETUP_FROM);
  SetCursor(1, 20);
  PutText(TX_USB_SETUP_FOLDER);
  // At most kRows names from first, each row kRowHeight below the last from kListTop.
  for (int32_t r = 0; r < kRows && first + r < static_cast<int32_t>(files.size()); ++r) {
    SetCursor(1, kListTop + kRowHeight * r);
    PutString(files[static_cast<size_t>(first + r)].c_str());
  }
  // A marker character goes at the right of the top row when names lie above the window, and of
  // the bottom row when names lie below it.
  if (first > 0) {
    SetCursor(312, kListTop);
    DrawChar(24);
  }
  if (first + kRows < static_cast<int32_t>(files.size())) {
    SetCursor(312, kListTop + kRowHeight * (kRows - 1));
    DrawChar(25);
  }
  if (!files.empty()) {
    // selected - first stays within 0 to kRows - 1 because GetSetupFiles keeps first in step with
    // selected.
    InvertBox(0, kListTop + kRowHeight * (selected - first), kLcdWidth, kRowHeight);
    SetSoftKeyText(1, TX_ALL_KEY);
    SetSoftKeyText(2, TX_ONE_KEY);
  }
}

// All files are read before any is loaded; a read failure returns first, so the setup memory is
// left as it was.
void GetAndLoad(UsbStick& stick, const std::vector<std::string>& names) {
  Notice(TX_GET_FILES);
  std::vector<std::string> files;
  for (const std::string& name : names) {
    std::string bytes;
    const UsbStatus status = stick.Get(UsbFolder::Setup, name, bytes);
    if (status != UsbStatus::Ok) return Outcome(status, UsbFolder::Setup);
    files.push_back(std::move(bytes));
  }
  const int32_t loaded = LoadSetupFiles(files);
  if (loaded == 1) return Outcome(UsbStatus::Ok, UsbFolder::Setup);
  if (loaded == 0) return Refused(TX_FILE_NOT_COMPATIBLE);
  // The remaining result, -1, means there are not enough free setup slots.
  ShowMessage(TX_SETUP_MEMORY_FULL, TX_SETUP_MEMORY_FULL_PAGE);
}

}  // namespace

int16_t UsbStatusText(UsbStatus status, UsbFolder folder) {
  switch (status) {
    case UsbStatus::Ok:
      return 0;
    case UsbStatus::NoDevice:
      return TX_USB_NO_DEVICE;
    case UsbStatus::WriteError:
      return TX_USB_WRITE_ERROR;
    case UsbStatus::Full:
      return TX_USB_STICK_FULL;
    case UsbStatus::ReadError:
      return TX_USB_READ_ERROR;
    case UsbStatus::NoDirectory:
      // Only the missing-directory message depends on the folder.
      return folder == UsbFolder::Result ? TX_USB_NO_RESULT_DIRECTORY : TX_USB_NO_SETUP_DIRECTORY;
  }
  // A status outside the cases above gets the write-error text.
  return TX_USB_WRITE_ERROR;
}

ReportSet BuildResultReports() {
  ReportSet set;
  ClockTexts(set.created, set.stamp);
  // Each ResultLoad replaces the live parameters, so the user's settings are parked for the whole
  // loop and come back after it.
  SettingsPark();
  for (int32_t i = 0; i < resultMemory.directory.count; ++i) {
    // Results that fail to load are left out of the set.
    if (ResultLoad(i) == 0) continue;
    set.results.push_back(ReportOfLoadedResult());
  }
  SettingsUnpark();
  UpdateWireResistance();
  return set;
}

void PutResultReports(UsbStick& stick, const int16_t switches[4]) {
  // switches[0] is not a format; switches 1 to 3 select PDF, HTML and CSV.
  const ReportFormats formats{switches[1] != 0, switches[2] != 0, switches[3] != 0};
  if (!formats.pdf && !formats.html && !formats.csv) return Refused(TX_NO_FUNCTION_CONFIGURED);
  ReportSet reports = BuildResultReports();
  Notice(TX_PUT_FILES);
  Outcome(PutReports(stick, reports, formats), UsbFolder::Result);
}

std::vector<SetupFileEntry> SetupFileEntries(int32_t i) {
  const Layout layout = SetupLayout();
  std::vector<SetupFileEntry> entries;
  // word runs on across fields, so the entries follow the slot's words in layout order.
  uint32_t word = SetupSlotStart(i);
  for (int32_t f = 0; f < layout.count; ++f) {
    SetupFileEntry e{layout.fields[f].paramId, {}};
    for (int32_t w = 0; w < layout.fields[f].words; ++w)
      e.words.push_back(static_cast<uint16_t>(NvReadWord(word++)));
    entries.push_back(std::move(e));
  }
  return entries;
}

void PutSetupFiles(UsbStick& stick) {
  Notice(TX_PUT_FILES);
  std::string created, stamp;
  ClockTexts(created, stamp);
  const int32_t count = SetupCount();
  for (int32_t i = 0; i < count; ++i) {
    char number[16];
    // The name is the clock stamp, a two-digit number from 01 and the setup's name; e.g. index 6
    // named "CABLE 7" ends "_07_CABLE_7.setup".
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(i + 1));
    const std::string name = stamp + "_" + number + "_" + NamePart(i) + ".setup";
    const UsbStatus status =
        stick.Put(UsbFolder::Setup, name, FormatSetupFile(SetupFileEntries(i)));
    // The first failed write ends the loop; files already written stay on the stick.
    if (status != UsbStatus::Ok) return Outcome(status, UsbFolder::Setup);
  }
  // No setups: nothing is written, but the stick must be there.
  if (count == 0) {
    std::vector<std::string> names;
    const UsbStatus status = stick.List(UsbFolder::Setup, names);
    if (status == UsbStatus::NoDevice) return Outcome(status, UsbFolder::Setup);
  }
  Outcome(UsbStatus::Ok, UsbFolder::Setup);
}

int32_t LoadSetupFiles(const std::vector<std::string>& files) {
  const Layout layout = SetupLayout();
  std::vector<std::vector<int16_t>> slots;
  for (const std::string& bytes : files) {
    auto words = SlotWords(bytes, layout);
    // Each file must give exactly one slot's worth of words; any failure returns before memory is
    // written.
    if (!words || static_cast<int32_t>(words->size()) != setupWords) return 0;
    slots.push_back(std::move(*words));
  }
  const int32_t count = SetupCount();
  // Room for every file is checked before writing, so a load is all or nothing; e.g. 5 stored plus
  // 3 files needs maxSetups of at least 8.
  if (count + static_cast<int32_t>(slots.size()) > maxSetups) return -1;
  // New setups go after the existing ones, in file order.
  for (size_t k = 0; k < slots.size(); ++k)
    NvWriteWords(SetupSlotStart(count + static_cast<int32_t>(k)), slots[k].data(),
                 static_cast<uint32_t>(setupWords));
  // The count is raised only once every slot is written.
  SetSetupCount(count + static_cast<int32_t>(slots.size()));
  return 1;
}

void GetSetupFiles(UsbStick& stick) {
  std::vector<std::string> files;
  const UsbStatus status = stick.List(UsbFolder::Setup, files);
  if (status != UsbStatus::Ok) return Outcome(status, UsbFolder::Setup);
  int32_t first = 0, selected = 0;
  const auto count = static_cast<int32_t>(files.size());
  for (;;) {
    DrawFileList(files, first, selected);
    switch (ReadKeyCode()) {
      case KeyEsc:
      case KeyPower:
        return;
      case KeyUp:
      case KeyUpFast:
        if (selected > 0) --selected;
        break;
      case KeyDown:
      case KeyDownFast:
        if (selected + 1 < count) ++selected;
        break;
      case KeyPageUp:
        selected = selected - kRows < 0 ? 0 : selected - kRows;
        break;
      case KeyPageDown:
        // Page down stops at the last file; with an empty list selected stays 0.
        selected = selected + kRows >= count ? (count > 0 ? count - 1 : 0) : selected + kRows;
        break;
      case KeyF1:
        // F1 loads every listed file; with no files the key does nothing.
        if (count > 0) return GetAndLoad(stick, files);
        break;
      case KeyF2:
      case KeyEnter:
        // F2 and ENTER load only the selected file.
        if (count > 0) return GetAndLoad(stick, {files[static_cast<size_t>(selected)]});
        break;
      default:
        break;
    }
    // Scrolls so the selected row stays in view; e.g. selected 20 with 16 rows gives first 5.
    if (selected < first) first = selected;
    if (selected >= first + kRows) first = selected - kRows + 1;
  }
}
