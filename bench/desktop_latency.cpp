// Key click to repainted display on the desktop front panel: a left click on the down-arrow key
// button, delivered through Qt as the window system delivers it, the firmware's side of the work
// (take the key, move a menu highlight), and the message pump until the display child has been
// painted. One click per repetition; the median is the figure to watch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <chrono>

#include "firmware/reset_all.h"
#include "host/instrument_session.h"
#include "host/key_queue.h"
#include "host/power.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_platform.h"
#include "ui/pixel.h"

namespace {

FrontPanelWindow* window = nullptr;
int displayPaints = 0;

struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++displayPaints;
    return false;
  }
};

// What a menu does on the down key: the old item back to normal, the new one highlighted.
void MoveHighlight(int* row) {
  FillRect(20, 40 + 14 * *row, 280, 13, 15);
  *row = (*row + 1) % 12;
  FillRect(20, 40 + 14 * *row, 280, 13, 1);
}

void BM_KeyClickToRepaintedDisplay(benchmark::State& state) {
  QWindow* native = window->windowHandle();
  const KeyButton* down = window->Key(KiDown);
  const QPoint centre = down->mapTo(window, down->rect().center());
  int row = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(native, Qt::LeftButton, {}, centre);
    if (ReadKeyIndex() != 14) state.SkipWithError("the click queued the wrong key");
    MoveHighlight(&row);
    const int before = displayPaints;
    while (displayPaints == before) PumpMessages();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
}
BENCHMARK(BM_KeyClickToRepaintedDisplay)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ResetAllState();  // before the window is built, as at the program's start
  FrontPanelWindow panel(false);
  QtPlatform platform(&panel);
  InstrumentSession session(platform, nullptr, ResetAllState);
  panel.show();
  if (!QTest::qWaitForWindowExposed(&panel)) return 1;
  window = &panel;
  PaintCounter counter;
  panel.Display()->installEventFilter(&counter);
  // The instrument is on, showing a white screen, as a menu would.
  SetDisplayPage(0);
  powerRecord.state = PowerOn;
  FillRect(0, 0, 320, 240, 15);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
