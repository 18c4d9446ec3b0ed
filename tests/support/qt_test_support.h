// Helpers for the GUI tests: a fresh instrument behind a front-panel window whose message boxes
// are answered by the test, and a look into the key queue without taking anything out.
#pragma once
#include <QPoint>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "host/instrument_session.h"
#include "host/keys.h"
#include "host/qt/front_panel.h"
#include "host/qt/qt_platform.h"

// The KeyIndex values waiting in the queue, oldest first.
std::vector<KeyIndex> QueuedKeys();

struct SeenBox {
  BoxKind kind;
  QString caption, text;
};

class PanelUnderTest {
 public:
  // freshSettings: the window's remembered settings (zoom, position, ...) are cleared first, so
  // every test starts as a first run; the settings live in a scratch folder, never the user's.
  explicit PanelUnderTest(bool debugMode = false, bool freshSettings = true);

  FrontPanelWindow window;
  QtPlatform platform;
  InstrumentSession session;
  std::vector<SeenBox> boxes;  // every box the user would have seen, in order
  std::deque<bool> answers;    // answers to the next questions; an empty queue answers No

  // Chooses a menu command as the user would.
  void Choose(int command);
  // A point of key button `key` in the coordinates of the window's native window.
  QPoint KeyCentre(int key) const;
};
