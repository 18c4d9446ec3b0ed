// The result reports as files: CSV (one row per result, RFC 4180) and an HTML page with the result
// screens as pictures; and the display picture as a PNG the page carries inline. Standard library
// only (the PDF report, which needs cairo, is in host/pdf/).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/usb_stick.h"

// One header row, then one row per result: name, mode, date and time, operator, notes, then one
// column per cable value and per result value ("Rl [Ω]"), in the order they first appear. Lines
// end with CRLF; a field with a comma, a quote or a line break is quoted, its quotes doubled.
std::string CsvReport(const ReportSet& reports);
// One page: per result its fields, cable data, values and the result screen as a picture.
std::string HtmlReport(const ReportSet& reports);

// A 320 x 240 picture of palette indices (0-15) as an indexed PNG in the display's colours
// (stored without compression; a picture of another size gives "").
std::string PicturePng(const std::vector<uint8_t>& picture);
std::string Base64(const std::string& bytes);

// Every report format switched on, each as one file in KORVAN/RESULT named
// KORVAN-<stamp>.<pdf|html|csv> (the PDF through stick.pdfWriter). Stops at the first failure;
// what was written before stays, and no half file remains of the one that failed.
UsbStatus PutReports(UsbStick& stick, const ReportSet& reports, ReportFormats formats);

// "label [unit]", or the label alone when there is no unit.
std::string ReportColumnName(const ReportValue& value);
