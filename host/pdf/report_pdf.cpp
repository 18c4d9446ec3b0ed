/*
 * Builds the PDF report in memory with cairo, whose functions are looked up once, on first use.
 * PdfReport streams the PDF into a string through Append and writes the title. It then draws each
 * result with a Page that carries the vertical cursor, and adds the result's picture through
 * Picture. Any missing library, missing function or cairo error gives an empty string.
 */
#include "host/pdf/report_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <vector>

#include "host/lcd.h"

namespace {

// cairo is loaded when the first report is made, not with the program: it brings a score of
// libraries (fonts, X) whose loading was half of every start of korvan-cli.
// clang-format off
#define KORVAN_CAIRO_FUNCTIONS(X) \
  X(cairo_create) \
  X(cairo_destroy) \
  X(cairo_get_source) \
  X(cairo_image_surface_create) \
  X(cairo_image_surface_get_data) \
  X(cairo_image_surface_get_stride) \
  X(cairo_move_to) \
  X(cairo_paint) \
  X(cairo_pattern_set_filter) \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_restore) \
  X(cairo_save) \
  X(cairo_scale) \
  X(cairo_select_font_face) \
  X(cairo_set_font_size) \
  X(cairo_set_source_rgb) \
  X(cairo_set_source_surface) \
  X(cairo_show_page) \
  X(cairo_show_text) \
  X(cairo_surface_destroy) \
  X(cairo_surface_finish) \
  X(cairo_surface_flush) \
  X(cairo_surface_mark_dirty) \
  X(cairo_surface_status) \
  X(cairo_translate)
// clang-format on

struct Cairo {
// Each member has the pointer type of the cairo function it names, so calls through it are checked
// against cairo's declarations.
#define KORVAN_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
  KORVAN_CAIRO_FUNCTIONS(KORVAN_CAIRO_POINTER)
#undef KORVAN_CAIRO_POINTER
};

// The library's functions, or null when it or one of them is missing.
const Cairo* LoadCairo() {
  // Runs the lambda once; a failed load stays null, so later reports do not retry it.
  static const Cairo* const loaded = []() -> const Cairo* {
    void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static Cairo cairo;
    bool complete = true;
#define KORVAN_CAIRO_LOOKUP(name)                                          \
  cairo.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  complete &= cairo.name != nullptr;
    // Any one missing function clears complete, so a library without every function counts as no
    // library.
    KORVAN_CAIRO_FUNCTIONS(KORVAN_CAIRO_LOOKUP)
#undef KORVAN_CAIRO_LOOKUP
    return complete ? &cairo : nullptr;
  }();
  return loaded;
}

// A4 in PDF points of 1/72 inch; the margin is about 20 mm and each line step is 15 points.
constexpr double kA4Width = 595.28, kA4Height = 841.89;  // points
constexpr double kMargin = 56, kLine = 15;

// Each chunk cairo writes is appended to the string passed as closure, and success is always
// reported.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Page {
  const Cairo* cairo;
  cairo_t* cr;
  double y;

  void Text(double x, const std::string& text) {
    cairo->cairo_move_to(cr, x, y);
    cairo->cairo_show_text(cr, text.c_str());
  }
  void Font(double size, bool bold) {
    cairo->cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                  bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo->cairo_set_font_size(cr, size);
  }
  // One line per value: label, value, unit in three columns.
  void Values(const char* heading, const std::vector<ReportValue>& values) {
    // The heading takes a line even when it is empty. From y = 100 with three values, the heading
    // sits at 115, the rows at 130, 145 and 160, and y ends at 167.5 after the half-line gap.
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
void Picture(const Cairo& c, cairo_t* cr, const std::vector<uint8_t>& picture, double x, double y) {
  // A picture of any other size is skipped and leaves no trace on the page.
  if (picture.size() != static_cast<size_t>(kLcdWidth) * kLcdHeight) return;
  cairo_surface_t* image = c.cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLcdWidth, kLcdHeight);
  c.cairo_surface_flush(image);
  unsigned char* data = c.cairo_image_surface_get_data(image);
  const int stride = c.cairo_image_surface_get_stride(image);
  for (int row = 0; row < kLcdHeight; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(data + row * stride);
    for (int col = 0; col < kLcdWidth; ++col) {
      // Only the low four bits pick one of sixteen palette entries; here c is the colour, not the
      // library table.
      const PaletteColour& c = lcdPalette[picture[static_cast<size_t>(row) * kLcdWidth + col] & 15];
      line[col] = uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
    }
  }
  c.cairo_surface_mark_dirty(image);
  c.cairo_save(cr);
  c.cairo_translate(cr, x, y);
  c.cairo_scale(cr, 0.75, 0.75);
  c.cairo_set_source_surface(cr, image, 0, 0);
  c.cairo_pattern_set_filter(c.cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  c.cairo_paint(cr);
  c.cairo_restore(cr);
  c.cairo_surface_destroy(image);
}

}  // namespace

std::string PdfReport(const ReportSet& reports) {
  const Cairo* library = LoadCairo();
  if (!library) return {};
  const Cairo& c = *library;
  std::string bytes;
  cairo_surface_t* surface =
      c.cairo_pdf_surface_create_for_stream(Append, &bytes, kA4Width, kA4Height);
  cairo_t* cr = c.cairo_create(surface);
  auto newPage = [&]() { return Page{&c, cr, kMargin}; };
  Page page = newPage();
  page.Font(16, true);
  page.Text(kMargin, "KORVAN test results");
  page.Font(10, false);
  page.y += kLine;
  page.Text(kMargin, reports.created);
  // With no results the title page is emitted alone; otherwise the first result goes on the
  // title's page, below the creation line.
  if (reports.results.empty()) c.cairo_show_page(cr);
  for (size_t i = 0; i < reports.results.size(); ++i) {
    const ResultReport& r = reports.results[i];
    if (i > 0) page = newPage();
    c.cairo_set_source_rgb(cr, 0, 0, 0);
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
    // 190 points are kept for the picture, which is drawn one line below y and is 180 points tall.
    // With the bottom edge at 785.89, any y above 595.89 sends it to a fresh page.
    if (page.y + 190 > kA4Height - kMargin) {
      c.cairo_show_page(cr);
      page = newPage();
    }
    Picture(c, cr, r.picture, kMargin, page.y + kLine);
    c.cairo_show_page(cr);
  }
  // The context is destroyed before finishing; finishing writes the rest of the PDF through
  // Append, and only after that is the status final.
  c.cairo_destroy(cr);
  c.cairo_surface_finish(surface);
  const bool good = c.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  c.cairo_surface_destroy(surface);
  return good ? bytes : std::string();
}
