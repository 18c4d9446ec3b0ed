// korvan-demo: the instrument's front panel on the desktop, with its firmware running behind it.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "firmware/firmware_session.h"
#include "firmware/store_layout.h"
#include "host/line_file/line_file.h"
#include "host/movie.h"
#include "host/pdf/report_pdf.h"
#include "host/qt/command_line.h"
#include "host/qt/desktop_store.h"
#include "host/qt/front_panel.h"
#include "host/qt/qt_platform.h"
#include "resources/tour_movie.h"
#include "ui/clock.h"

int main(int argc, char* argv[]) {
  // Read before Qt takes its own options out of the arguments.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool debugMode = DebugModeFromArguments(arguments);
  // --help and --version work without a display.
  if (const DesktopCommandLine early = HelpOrVersion(arguments);
      early.action == DesktopCommandLine::Exit) {
    std::cout << early.out;
    return early.exitCode;
  }

  // On high-density screens the panel grows by a whole factor, so every pixel stays sharp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // quitting is the host core's business
  std::vector<std::string> remaining(argv + 1, argv + argc);
  StandOptions stand;
  if (const DesktopCommandLine standProblem = TakeStandOptions(&remaining, &stand);
      standProblem.action == DesktopCommandLine::Exit) {
    std::cerr << standProblem.err;
    return standProblem.exitCode;
  }
  const DesktopCommandLine command = CheckRemainingArguments(remaining, debugMode);
  if (command.action == DesktopCommandLine::Exit) {
    std::cerr << command.err;
    return command.exitCode;
  }
  if (command.checkDisplay) return 0;
  LineFileResult line;
  if (!command.line.empty()) {
    line = LoadLine(command.line);
    if (!line.ok) {
      std::cerr << line.error << "\n";
      return 2;
    }
  }

  FrontPanelWindow window(debugMode);
  QtPlatform platform(&window);
  InstrumentSession session = FirmwareSession(platform);
  // The store may outlive this build: its layout, not the build time, decides whether a stored
  // memory is this program's.
  KeepInstrumentMemory();
  DesktopStore store(&window, StoreLayoutVersion(), PdfReport);
  platform.SetUsb(store.Stick());
  if (line.ok) {
    ConnectLine(line.line);
    window.LineChanged();
  }
  window.PlaceOnDesktop();
  window.show();
  store.LoadAtStart();

  SetBuiltInMovie(kTourMovie, kTourMovieSize);  // File > Movie > Play without KORVANmv.dat
  window.StartStand(stand);
  const int status = session.Run(SetClockFromPc);  // the clock starts at the PC's local time
  store.SaveAtEnd();
  return status;
}
