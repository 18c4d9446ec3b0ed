#include "host/pdf/report_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <vector>

#include "host/lcd.h"

namespace {

constexpr double kA4Width = 595.28, kA4Height = 841.89;  // points
constexpr double kMargin = 56, kLine = 15;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Page {
  cairo_t* cr;
  double y;

  void Text(double x, const std::string& text) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
  }
  void Font(double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
  }
  // One line per value: label, value, unit in three columns.
  void Values(const char* heading, const std::vector<ReportValue>& values) {
    Font(11, true);
    y += kLine;
    Text(kMargin, heading);
    Font(10, false);
    for (const ReportValue& v : values) {
      y += kLine;
      Text(kMargin, v.label);
      Text(kMargin + 170, v.value);
      Text(kMargin + 260, v.unit);
    }
    y += kLine / 2;
  }
};

// The result screen at its own size, each pixel a 0.75-point square (240 x 180 points).
void Picture(cairo_t* cr, const std::vector<uint8_t>& picture, double x, double y) {
  if (picture.size() != static_cast<size_t>(kLcdWidth) * kLcdHeight) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLcdWidth, kLcdHeight);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int row = 0; row < kLcdHeight; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(data + row * stride);
    for (int col = 0; col < kLcdWidth; ++col) {
      const PaletteColour& c = lcdPalette[picture[static_cast<size_t>(row) * kLcdWidth + col] & 15];
      line[col] = uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 0.75, 0.75);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

}  // namespace

std::string PdfReport(const ReportSet& reports) {
  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(Append, &bytes, kA4Width, kA4Height);
  cairo_t* cr = cairo_create(surface);
  auto newPage = [&]() { return Page{cr, kMargin}; };
  Page page = newPage();
  page.Font(16, true);
  page.Text(kMargin, "KORVAN test results");
  page.Font(10, false);
  page.y += kLine;
  page.Text(kMargin, reports.created);
  if (reports.results.empty()) cairo_show_page(cr);
  for (size_t i = 0; i < reports.results.size(); ++i) {
    const ResultReport& r = reports.results[i];
    if (i > 0) page = newPage();
    cairo_set_source_rgb(cr, 0, 0, 0);
    page.y += 2 * kLine;
    page.Font(14, true);
    page.Text(kMargin, r.name);
    page.y += kLine / 2;
    page.Values("", {{"Mode", r.mode, ""},
                     {"Date and time", r.time, ""},
                     {"Operator", r.operatorName, ""},
                     {"Notes", r.notes, ""}});
    page.Values("Values", r.values);
    page.Values("Cable", r.cable);
    if (page.y + 190 > kA4Height - kMargin) {
      cairo_show_page(cr);
      page = newPage();
    }
    Picture(cr, r.picture, kMargin, page.y + kLine);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool good = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return good ? bytes : std::string();
}
