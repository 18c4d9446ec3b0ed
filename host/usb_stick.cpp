#include "host/usb_stick.h"

#include "host/report_formats.h"

UsbStatus UsbStick::PutReports(const ReportSet& reports, ReportFormats formats) {
  const std::string base = "KORVAN-" + reports.stamp;
  struct Format {
    bool on;
    const char* extension;
  };
  const Format order[] = {{formats.pdf, ".pdf"}, {formats.html, ".html"}, {formats.csv, ".csv"}};
  for (const Format& format : order) {
    if (!format.on) continue;
    std::string bytes;
    if (format.extension[1] == 'p') {
      if (!pdfWriter) return UsbStatus::WriteError;
      bytes = pdfWriter(reports);
      if (bytes.empty()) return UsbStatus::WriteError;
    } else if (format.extension[1] == 'h') {
      bytes = HtmlReport(reports);
    } else {
      bytes = CsvReport(reports);
    }
    const UsbStatus status = Put(UsbFolder::Result, base + format.extension, bytes);
    if (status != UsbStatus::Ok) return status;
  }
  return UsbStatus::Ok;
}

bool UsbFileNameSafe(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    if (c < 0x20 || c > 0x7E || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
