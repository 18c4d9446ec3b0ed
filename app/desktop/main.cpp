// korvan-demo: the instrument's front panel on the desktop, with its firmware running behind it.
#include <QApplication>
#include <csignal>
#include <cstdlib>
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

namespace {

DisplayEnvironment displayEnvironment;
bool openingDisplay = false;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// While the display is being opened, Qt's complaints (and its fatal "no Qt platform plugin could
// be initialized", which would abort) become one line of ours and exit status 2.
void WhileOpeningTheDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg || !openingDisplay) return;
  std::cerr << DisplayNotOpenedLine(displayEnvironment);
  std::_Exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file size limit (ulimit -f) makes a write fail with EFBIG, reported as such, instead of
  // killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Read before Qt takes its own options out of the arguments.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool debugMode = DebugModeFromArguments(arguments);
  // --help and --version work without a display.
  if (const DesktopCommandLine early = HelpOrVersion(arguments);
      early.action == DesktopCommandLine::Exit) {
    std::cout << early.out;
    return early.exitCode;
  }
  // So do usage errors: every argument is checked before the display is opened.
  std::vector<std::string> remaining =
      WithoutQtOptions(arguments, &displayEnvironment.platformOption);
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
  LineFileResult line;
  if (!command.line.empty()) {
    line = LoadLine(command.line);
    if (!line.ok) {
      std::cerr << line.error << "\n";
      return 2;
    }
  }
  displayEnvironment.display = Environment("DISPLAY");
  displayEnvironment.waylandDisplay = Environment("WAYLAND_DISPLAY");
  displayEnvironment.qpaPlatform = Environment("QT_QPA_PLATFORM");
  if (const std::string line = NoDisplayLine(displayEnvironment); !line.empty()) {
    std::cerr << line;
    return 2;
  }

  // On high-density screens the panel grows by a whole factor, so every pixel stays sharp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  openingDisplay = true;
  qInstallMessageHandler(WhileOpeningTheDisplay);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  openingDisplay = false;
  QApplication::setQuitOnLastWindowClosed(false);  // quitting is the host core's business
  if (command.checkDisplay) return 0;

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
