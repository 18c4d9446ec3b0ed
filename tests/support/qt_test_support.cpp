/*
 * Builds the GUI tests' instrument: before the front-panel window is constructed, QSettings are
 * pointed at a scratch folder, cleared when asked, and all firmware state is reset. The window's
 * message boxes are recorded in order and answered from the test's queue, and helpers read the key
 * queue without consuming it, trigger menu commands and locate key buttons.
 */
#include "tests/support/qt_test_support.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "firmware/firmware_session.h"
#include "firmware/reset_all.h"
#include "host/key_queue.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "host/qt/key_button.h"

std::vector<KeyIndex> QueuedKeys() {
  std::vector<KeyIndex> keys;
  // Ring walk from the slot after readIndex up to writeIndex, wrapping at kKeyQueueSize; equal
  // indices mean an empty queue. With size 8, read 6 and write 1, slots 7, 0 and 1 are returned.
  for (uint32_t i = keyQueue.readIndex; i != keyQueue.writeIndex;) {
    i = (i + 1) % kKeyQueueSize;
    keys.push_back(keyQueue.entries[i]);
  }
  return keys;
}

namespace {
// Every window is built on a fresh instrument (the session resets it once more, to the same).
bool ResetFirst(bool freshSettings) {
  // Both statics are set up on the first call only, so the redirection happens once per process
  // and the scratch folder lasts until exit.
  static QTemporaryDir scratch;
  static const bool redirected = [] {
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, scratch.path());
    return true;
  }();
  (void)redirected;
  if (freshSettings)
    QSettings(QStringLiteral("korvan-demo"), QStringLiteral("korvan-demo")).clear();
  ResetAllState();
  return true;
}
}  // namespace

// The comma operator runs ResetFirst before the window's constructor gets debugMode; this relies
// on window being the first member in declaration order.
PanelUnderTest::PanelUnderTest(bool debugMode, bool freshSettings)
    : window((ResetFirst(freshSettings), debugMode)),
      platform(&window),
      session(FirmwareSession(platform)) {
  window.SetBoxAnswer([this](BoxKind kind, const QString& caption, const QString& text) {
    boxes.push_back({kind, caption, text});
    // Every box is recorded; only a question with a queued answer takes one, any other box returns
    // false.
    if (kind != BoxKind::Question || answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  });
  window.move(0, 0);
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) qWarning("front panel not exposed");
}

void PanelUnderTest::Choose(int command) {
  window.CommandAction(command)->trigger();
}

// The button's centre, mapped from the button's own coordinates to the window's.
QPoint PanelUnderTest::KeyCentre(int key) const {
  const KeyButton* button = window.Key(key);
  return button->mapTo(&window, button->rect().center());
}
