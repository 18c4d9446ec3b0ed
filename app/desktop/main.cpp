// korvan-demo: the instrument's front panel on the desktop, with its firmware running behind it.
#include <QApplication>
#include <QDateTime>
#include <QTimeZone>
#include <string>
#include <vector>

#include "firmware/firmware_main.h"
#include "firmware/reset_all.h"
#include "host/clocks.h"
#include "host/power.h"
#include "host/qt/command_line.h"
#include "host/qt/front_panel.h"
#include "host/qt/qt_platform.h"

namespace {

// Seconds from 2000-01-01 00:00:00 to a local date and time, both read as wall-clock values.
uint32_t SecondsSince2000(const LocalDateTime& t) {
  const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
  const QDateTime now(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second),
                      QTimeZone::utc());
  const qint64 seconds = epoch.secsTo(now);
  return seconds < 0 ? 0 : static_cast<uint32_t>(seconds);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before Qt takes its own options out of the arguments.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool debugMode = DebugModeFromArguments(arguments);

  // On high-density screens the panel grows by a whole factor, so every pixel stays sharp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // quitting is the host core's business

  ResetAllState();
  FrontPanelWindow window(debugMode);
  QtPlatform platform(&window);
  SetPlatform(&platform);
  window.CentreOnDesktop();
  window.show();

  SetSecondsCounter(SecondsSince2000(platform.LocalTime()));
  SetFirmwareEntry(FirmwareMain);
  try {
    PowerCycleLoop();
  } catch (const HostQuit& quit) {
    return quit.exitCode;
  }
  return 0;
}
