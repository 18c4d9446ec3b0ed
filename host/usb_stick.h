// The USB stick as the instrument sees it: two folders, KORVAN/RESULT and KORVAN/SETUP, that the
// firmware writes whole files into, lists and reads. A backend offers one through
// Platform::Usb() (a folder on the PC, or downloads and a file picker in the browser); without
// one the transfer items stand for a stick that is not part of this program.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class UsbFolder { Result, Setup };

// What a stick operation came to; each has the instrument's own message.
enum class UsbStatus {
  Ok,
  NoDevice,     // no folder chosen, or it cannot be reached
  WriteError,   // the file could not be written (nothing of it remains)
  Full,         // the stick is full (nothing of the file remains)
  ReadError,    // the file could not be read
  NoDirectory,  // KORVAN/RESULT or KORVAN/SETUP is not there (reading only)
};

// One value of a result report as the result screen shows it: "Rl", "1.234", "Ω".
struct ReportValue {
  std::string label, value, unit;
};

// One stored result as a report shows it. Texts are UTF-8.
struct ResultReport {
  std::string name, mode, time, operatorName, notes;
  std::vector<ReportValue> values;  // the values of the result screen, top to bottom
  std::vector<ReportValue> cable;   // the cable data, length and temperature
  std::vector<uint8_t> picture;     // the result screen, 320 x 240 palette indices
};

struct ReportSet {
  std::string created;  // "YYYY-MM-DD hh:mm:ss", the instrument's clock
  std::string stamp;    // "YYYYMMDD-hhmmss", the date and time in the file names
  std::vector<ResultReport> results;
};

struct ReportFormats {
  bool pdf, html, csv;
};

class UsbStick {
 public:
  virtual ~UsbStick() = default;
  // Writes the whole file `name` into the folder (made when missing): either the complete file
  // is there afterwards or nothing of it.
  virtual UsbStatus Put(UsbFolder folder, const std::string& name, std::string_view bytes) = 0;
  // The names of the plain files of the folder, sorted.
  virtual UsbStatus List(UsbFolder folder, std::vector<std::string>& names) = 0;
  virtual UsbStatus Get(UsbFolder folder, const std::string& name, std::string& bytes) = 0;

  // Renders the PDF report; null where no PDF library is built in (then PDF is a write error).
  std::string (*pdfWriter)(const ReportSet& reports) = nullptr;
};

// A file name the stick accepts: not empty, at most 64 bytes, printable ASCII without / \ : and
// not starting with a dot.
bool UsbFileNameSafe(const std::string& name);
