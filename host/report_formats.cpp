/*
 * Turns a set of result reports into files for the USB stick: a CSV table, an HTML page, and a PNG
 * of each result screen that the page carries inline as base64. CsvReport first gathers the union
 * of value column names with ValueColumns, then places each result's values in those columns.
 * HtmlReport writes one section per result with HtmlTable and inlines the output of PicturePng
 * through Base64. PicturePng builds the PNG by hand from chunks, storing the pixels in
 * uncompressed deflate blocks with their zlib checksum. PutReports builds each format that is
 * switched on and writes it through the stick, in a fixed order.
 */
#include "host/report_formats.h"

#include <algorithm>

#include "host/crc32.h"
#include "host/lcd.h"

namespace {

// Returns the text unchanged unless it holds a comma, quote, CR or LF. Otherwise it wraps the text
// in quotes and doubles each inner quote, so Pair 7, "north" becomes "Pair 7, ""north""". Line
// breaks stay inside the quoted field.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Escapes the characters that would end a tag or a double-quoted attribute value, and turns each
// line feed into <br> so that notes with several lines keep their breaks on the page.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Appends v as four bytes, most significant first, as PNG lengths, sizes and CRCs require; 320
// gives 00 00 01 40.
void Big32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk is the length of the data alone, then the type and the data, then a CRC taken over type
// plus data but not the length. That is why typed is built once and used for both the output and
// the CRC.
void PngChunk(std::string& out, const char* type, const std::string& data) {
  Big32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Big32(out, Crc32(typed));
}

// zlib data in stored (uncompressed) deflate blocks.
std::string Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // The do-while emits at least one block, so empty input still yields one final empty block. Each
  // block holds at most 65535 bytes, and its header is a final-block flag byte, then the length
  // and its one's complement, each low byte first. A 320 x 240 picture has 321 * 240 = 77040 raw
  // bytes: one block of 65535, then a final one of 11505.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // This is the Adler-32 of the uncompressed data, which zlib expects after the blocks, written
  // big-endian with the running sum b in the high half.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Big32(out, b << 16 | a);
  return out;
}

// Every column of the rows after the fixed ones: the cable values, then the result values.
std::vector<std::string> ValueColumns(const ReportSet& reports) {
  std::vector<std::string> columns;
  auto add = [&columns](const std::vector<ReportValue>& values) {
    for (const ReportValue& v : values) {
      const std::string name = ReportColumnName(v);
      // A name already present is not added again, so one column serves every result. The same
      // label with another unit is a different name and gets its own column.
      if (std::find(columns.begin(), columns.end(), name) == columns.end()) columns.push_back(name);
    }
  };
  for (const ResultReport& r : reports.results) add(r.cable);
  for (const ResultReport& r : reports.results) add(r.values);
  return columns;
}

// Joins the fields with commas, quoting each as needed, and ends the row with CRLF.
void Row(std::string& out, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

// One table row per value, holding the label, the value and the unit, each escaped.
void HtmlTable(std::string& out, const std::vector<ReportValue>& values) {
  out += "<table>\n";
  for (const ReportValue& v : values)
    out += "<tr><th>" + HtmlEscaped(v.label) + "</th><td>" + HtmlEscaped(v.value) + "</td><td>" +
           HtmlEscaped(v.unit) + "</td></tr>\n";
  out += "</table>\n";
}

}  // namespace

std::string ReportColumnName(const ReportValue& value) {
  return value.unit.empty() ? value.label : value.label + " [" + value.unit + "]";
}

std::string CsvReport(const ReportSet& reports) {
  // The columns are fixed before any row is written, so every row has the same width as the
  // header.
  const std::vector<std::string> columns = ValueColumns(reports);
  std::string out;
  std::vector<std::string> header = {"Name", "Mode", "Date and time", "Operator", "Notes"};
  header.insert(header.end(), columns.begin(), columns.end());
  Row(out, header);
  for (const ResultReport& r : reports.results) {
    std::vector<std::string> fields = {r.name, r.mode, r.time, r.operatorName, r.notes};
    // Padding to the header's width leaves empty cells in the columns this result has no value
    // for.
    fields.resize(header.size());
    auto fill = [&](const std::vector<ReportValue>& values) {
      for (const ReportValue& v : values) {
        const auto at = std::find(columns.begin(), columns.end(), ReportColumnName(v));
        // The find always succeeds, because ValueColumns gathered every name from these same
        // results; the offset 5 skips the fixed fields.
        std::string& cell = fields[5 + static_cast<size_t>(at - columns.begin())];
        // Only an empty cell is filled, so when a result holds two values with the same column
        // name, the first one seen is kept, with cable values taken before result values.
        if (cell.empty()) cell = v.value;
      }
    };
    fill(r.cable);
    fill(r.values);
    Row(out, fields);
  }
  return out;
}

std::string HtmlReport(const ReportSet& reports) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>KORVAN test results " +
      HtmlEscaped(reports.created) +
      "</title>\n<style>\n"
      "body{font-family:sans-serif;margin:2em}section{margin-bottom:2em}"
      "th{text-align:left;padding-right:1em;font-weight:normal;color:#444}"
      "td{padding-right:1em}img{image-rendering:pixelated;border:1px solid #888}\n"
      "</style>\n</head>\n<body>\n<h1>KORVAN test results</h1>\n<p>" +
      HtmlEscaped(reports.created) + "</p>\n";
  for (const ResultReport& r : reports.results) {
    out += "<section>\n<h2>" + HtmlEscaped(r.name) + "</h2>\n";
    HtmlTable(out, {{"Mode", r.mode, ""},
                    {"Date and time", r.time, ""},
                    {"Operator", r.operatorName, ""},
                    {"Notes", r.notes, ""}});
    out += "<h3>Values</h3>\n";
    HtmlTable(out, r.values);
    out += "<h3>Cable</h3>\n";
    HtmlTable(out, r.cable);
    // A picture that is not of display size yields an empty PNG, and the section then has no img
    // element.
    const std::string png = PicturePng(r.picture);
    if (!png.empty())
      out += "<p><img width=\"640\" height=\"480\" alt=\"" + HtmlEscaped(r.name) +
             "\" src=\"data:image/png;base64," + Base64(png) + "\"></p>\n";
    out += "</section>\n";
  }
  return out + "</body>\n</html>\n";
}

std::string PicturePng(const std::vector<uint8_t>& picture) {
  // A picture of any other size gives "", and HtmlReport then leaves the picture out.
  if (picture.size() != static_cast<size_t>(kLcdWidth) * kLcdHeight) return "";
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  Big32(header, kLcdWidth);
  Big32(header, kLcdHeight);
  header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit indices, deflate, no interlace
  PngChunk(out, "IHDR", header);
  std::string palette;
  // One palette entry per lcdPalette colour, three bytes each, in red, green, blue order.
  for (const PaletteColour& c : lcdPalette) {
    palette += static_cast<char>(c.red);
    palette += static_cast<char>(c.green);
    palette += static_cast<char>(c.blue);
  }
  PngChunk(out, "PLTE", palette);
  std::string raw;
  raw.reserve(static_cast<size_t>(kLcdWidth + 1) * kLcdHeight);
  for (int y = 0; y < kLcdHeight; ++y) {
    raw += '\0';  // no filter
    // Indices are masked to their low four bits, so every byte stays within 0-15.
    for (int x = 0; x < kLcdWidth; ++x)
      raw += static_cast<char>(picture[static_cast<size_t>(y) * kLcdWidth + x] & 0x0F);
  }
  PngChunk(out, "IDAT", Stored(raw));
  PngChunk(out, "IEND", "");
  return out;
}

// Standard base64 with '=' padding: each group of three bytes becomes four digits of six bits
// each, taken from the top.
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 |
                       static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kDigits[(v >> s) & 63];
  }
  // A tail of one or two bytes is padded with zero bits. One byte gives two digits and "==", two
  // bytes give three digits and "=". For example, 'f' (0x66) gives 0x660000, whose top six bits
  // are 25 ('Z') and next six are 32 ('g'), so the result is "Zg==".
  if (i < bytes.size()) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

UsbStatus PutReports(UsbStick& stick, const ReportSet& reports, ReportFormats formats) {
  // Every format shares this base name; only the extension differs.
  const std::string base = "KORVAN-" + reports.stamp;
  struct Format {
    bool on;
    const char* extension;
  };
  // The PDF last: where no PDF library is built in (the browser) the others are written first.
  const Format order[] = {{formats.csv, ".csv"}, {formats.html, ".html"}, {formats.pdf, ".pdf"}};
  for (const Format& format : order) {
    if (!format.on) continue;
    std::string bytes;
    // The second character of the extension picks the builder: 'p' for .pdf, 'h' for .html, and
    // anything else for the CSV.
    if (format.extension[1] == 'p') {
      // With no pdfWriter, or when it returns no bytes, the call fails with WriteError, after any
      // CSV and HTML files have already been written.
      if (!stick.pdfWriter) return UsbStatus::WriteError;
      bytes = stick.pdfWriter(reports);
      if (bytes.empty()) return UsbStatus::WriteError;
    } else if (format.extension[1] == 'h') {
      bytes = HtmlReport(reports);
    } else {
      bytes = CsvReport(reports);
    }
    const UsbStatus status = stick.Put(UsbFolder::Result, base + format.extension, bytes);
    // The first failing write ends the loop and its status is returned; the formats after it are
    // not attempted.
    if (status != UsbStatus::Ok) return status;
  }
  return UsbStatus::Ok;
}
