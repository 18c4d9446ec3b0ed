// korvan-demo.html: the instrument's firmware in the browser, behind the front panel of the page.
#include <emscripten.h>

#include <fstream>
#include <sstream>
#include <string>

#include "firmware/firmware_session.h"
#include "host/instrument_view.h"
#include "host/line_description.h"
#include "host/line_file/exercise_reveal.h"
#include "host/line_file/line_exercise.h"
#include "host/line_file/line_file.h"
#include "host/movie.h"
#include "host/screen_text.h"
#include "host/web/browser_page.h"
#include "host/web/reader_text.h"
#include "host/web/web_platform.h"
#include "host/web/web_usb_stick.h"
#include "resources/tour_movie.h"
#include "ui/clock.h"

namespace {
BrowserPage page;
WebPlatform platform(page);
std::string link;
}  // namespace

// Called by the page's "Copy link" button while the firmware waits; it only reads the key log.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_link_fragment() {
  link = platform.LinkFragment();
  return link.c_str();
}

// Read by the page while the firmware waits: the display's visible text for screen readers, and
// whether the movie that plays is the built-in tour.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_visible_text() {
  static std::string text;
  text = ReaderText(DisplayedTexts());
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int korvan_movie_is_tour() {
  const MovieStatus movie = CurrentMovie();
  return movie.state == MoviePlaying && movie.source == MovieBuiltIn;
}

// The presets for the page's line chooser, one "name TAB title" a line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_line_presets() {
  static std::string list;
  list.clear();
  for (const LinePreset& p : LinePresets()) list += std::string(p.name) + "\t" + p.title + "\n";
  return list.c_str();
}

// The page's "Open line file…": the file's text is in /line.toml and its name in /line.name (the
// page writes both). "" when the line is connected, else what is wrong with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_connect_line_file() {
  static std::string problem;
  const auto read = [](const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const LineFileResult line = ReadLineFile(read("/line.toml"), read("/line.name"));
  problem = line.ok ? "" : line.error;
  if (line.ok) ConnectLine(line.line);
  return problem.c_str();
}

// The page's Reveal, read while the firmware waits: with an exercise's hidden line connected, each
// fault-location result saved since it began against the fault's place, then the line; "" with
// any other line or none (the page then hides its Reveal button).
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvan_exercise_reveal() {
  static std::string text;
  const LineDescription* line = ConnectedLine();
  text = line != nullptr && ExerciseSeed(line->name)
             ? ExerciseRevealText(*line, SavedFaultDistances())
             : "";
  return text.c_str();
}

int main() {
  // The session lives as long as the page: its loop never returns.
  static InstrumentSession session = FirmwareSession(platform);
  SetMovieFile("/KORVANmv.dat");  // in the page's memory; the page downloads and loads it
  // The stick: /usb in the page's memory; what goes onto it is downloaded, setups come from the
  // page's file picker.
  static WebUsbStick stick(page);
  platform.SetUsb(&stick);
  SetBuiltInMovie(kTourMovie, kTourMovieSize);  // Play without a movie of the user's own
  page.Ready();
  session.Run([] {
    SetClockFromPc();  // the instrument's clock starts at the browser's local time
    // The link's keys start now, as a key script's do after the clock is set.
    if (const std::string problem = platform.OpenFragment(page.Fragment()); !problem.empty())
      page.ShowNote(problem);
  });
}
