// Key buttons and the PC keyboard on the front panel, seen from the key queue.
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "host/instrument_view.h"
#include "host/key_queue.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/qt/key_button.h"
#include "tests/support/qt_test_support.h"

using Keys = std::vector<KeyIndex>;
// Registers the vector of key indices with Qt's meta-type system so it can serve as a column type
// in the data tables.
Q_DECLARE_METATYPE(Keys)

class KeyInputTest : public QObject {
  Q_OBJECT

 private:
  // Holds key button `key` with the mouse until its notifications have reached `count`, then
  // lets go and returns what was queued.
  static Keys Hold(PanelUnderTest& panel, int key, uint32_t count) {
    KeyButton* button = panel.window.Key(key);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(key));
    // The QTest check macros end their function with a plain return, which cannot compile in a
    // function returning Keys; the immediately called lambda gives them a void function, and the
    // mouse is still released after a failure. Up to 10 s is allowed.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(button->HeldCount() >= count, 10000); }();
    QTest::mouseRelease(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(key));
    return QueuedKeys();
  }

 private slots:
  void heldButtonQueuesByItsRepeatMode_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Keys>("queued");
    QTest::addColumn<int>("thenOnly");  // what any later repeat may add; -1 for nothing
    // Nine notifications: the press at 0 ms and repeats at 500, 600, ... 1200 ms.
    QTest::newRow("ENTER, single") << int{KiEnter} << Keys{KiEnter} << -1;
    // Repeat mode queues the key on every notification, 9 in all; the arrows' hold mode queues the
    // plain key seven times, then the held variant from the eighth notification, at 1100 ms.
    QTest::newRow("DEL, repeat") << int{KiDel} << Keys(9, KiDel) << int{KiDel};
    QTest::newRow("up arrow, hold")
        << int{KiUp} << Keys{KiUp, KiUp, KiUp, KiUp, KiUp, KiUp, KiUp, KiUpHeld, KiUpHeld}
        << int{KiUpHeld};
    QTest::newRow("left arrow, hold")
        << int{KiLeft}
        << Keys{KiLeft, KiLeft, KiLeft, KiLeft, KiLeft, KiLeft, KiLeft, KiLeftHeld, KiLeftHeld}
        << int{KiLeftHeld};
  }
  void heldButtonQueuesByItsRepeatMode() {
    QFETCH(int, key);
    QFETCH(Keys, queued);
    QFETCH(int, thenOnly);
    PanelUnderTest panel;
    // Nine notifications: the press plus eight repeats.
    const Keys got = Hold(panel, key, 9);
    QVERIFY(!panel.window.Key(key)->IsDown());
    // A slow machine may let one more repeat through before the release arrives.
    const size_t head = std::min(got.size(), queued.size());
    QCOMPARE(Keys(got.begin(), got.begin() + static_cast<long>(head)), queued);
    // Anything past the expected list may only be the mode's later key.
    for (size_t i = head; i < got.size(); ++i) QCOMPARE(got[i], thenOnly);
  }

  void clickingEachKeyQueuesItsIndex() {
    PanelUnderTest panel;
    for (int key = 0; key < kKeyCount; ++key) {
      // The queue is reset before each click so each comparison sees only the key just clicked,
      // which must queue its own index.
      ResetKeyQueueState();
      QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(key));
      QCOMPARE(QueuedKeys(), Keys{key});
    }
  }

  // The first repeat waits 500 ms, then the interval drops to 100 ms; release stops the timer,
  // which RepeatIntervalMs reports as 0.
  void buttonRepeatsFirstAfterHalfASecondThenEveryTenth() {
    PanelUnderTest panel;
    KeyButton* button = panel.window.Key(KiUp);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiUp));
    QCOMPARE(button->RepeatIntervalMs(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(button->HeldCount() >= 2, 5000);
    QCOMPARE(button->RepeatIntervalMs(), 100);
    QTest::mouseRelease(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiUp));
    QCOMPARE(button->RepeatIntervalMs(), 0);
  }

  void releaseAnywhereReleasesTheButton() {
    PanelUnderTest panel;
    QWindow* window = panel.window.windowHandle();
    KeyButton* button = panel.window.Key(KiUp);
    // The release lands over another key; only the pressed button receives it, and the other key
    // must never go down.
    const QPoint elsewhere = panel.KeyCentre(KiStartStop);
    QTest::mousePress(window, Qt::LeftButton, {}, panel.KeyCentre(KiUp));
    QVERIFY(button->IsDown());
    QTest::mouseMove(window, elsewhere);
    QVERIFY(button->IsDown());  // held outside, it keeps repeating
    QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
    QVERIFY(!button->IsDown());
    QVERIFY(!panel.window.Key(KiStartStop)->IsDown());
    // A single Up is expected because press to release takes far less than the 500 ms before the
    // first repeat.
    QCOMPARE(QueuedKeys(), Keys{KiUp});
  }

  void anotherWindowTakingTheMouseReleasesTheButton() {
    PanelUnderTest panel;
    // A second top-level window is shown, then the panel is activated so the press lands on it;
    // activating the other window mid-press must release the held button even though no mouse
    // release reaches it.
    QWidget other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    panel.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    KeyButton* button = panel.window.Key(KiDel);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiDel));
    QVERIFY(button->IsDown());
    other.activateWindow();
    QTRY_VERIFY(!button->IsDown());
  }

  void releaseInsideAPopupThatOpenedMeanwhileReleasesTheButton() {
    PanelUnderTest panel;
    KeyButton* button = panel.window.Key(KiDel);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiDel));
    // The popup takes the mouse, so the release goes to it; the button's next repeat step finds
    // the left button up and lets go, which is why QTRY waits.
    QMenu popup;
    popup.addAction(QStringLiteral("item"));
    popup.popup(panel.window.mapToGlobal(QPoint(150, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseRelease(popup.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QTRY_VERIFY(!button->IsDown());
  }

  void buttonWithoutPictureIsWhiteUpAndBlackDown() {
    PanelUnderTest panel;
    // A second button for index 12 with null pictures paints plain white up and black down; its
    // click queues KiEnter, the key for that index.
    KeyButton plain(12, QPixmap(), QPixmap(), &panel.window);
    plain.show();
    QCOMPARE(plain.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    QTest::mousePress(&plain, Qt::LeftButton);
    // Press repaints at once, so a fresh grab already shows black.
    QCOMPARE(plain.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
    QTest::mouseRelease(&plain, Qt::LeftButton);
    QCOMPARE(QueuedKeys(), Keys{KiEnter});
  }

  void pcKeysQueueTheirInstrumentKey_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Keys>("queued");
    // Rows give the text a real key press would carry, including the control characters of Esc,
    // Enter and Backspace; X has no instrument key and queues nothing.
    QTest::newRow("F12 is power") << int(Qt::Key_F12) << QString() << Keys{KiPower};
    QTest::newRow("F1") << int(Qt::Key_F1) << QString() << Keys{KiF1};
    QTest::newRow("F4") << int(Qt::Key_F4) << QString() << Keys{KiF4};
    QTest::newRow("8") << int(Qt::Key_8) << "8" << Keys{KiHelp};
    QTest::newRow("?") << int(Qt::Key_Question) << "?" << Keys{KiHelp};
    QTest::newRow("5") << int(Qt::Key_5) << "5" << Keys{KiUp};
    QTest::newRow("0") << int(Qt::Key_0) << "0" << Keys{KiDown};
    QTest::newRow("C") << int(Qt::Key_C) << "c" << Keys{KiPrint};
    QTest::newRow("S") << int(Qt::Key_S) << "s" << Keys{KiStartStop};
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << QString() << Keys{KiPageUp};
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QString() << Keys{KiPageDown};
    QTest::newRow("Up") << int(Qt::Key_Up) << QString() << Keys{KiUp};
    QTest::newRow("Down") << int(Qt::Key_Down) << QString() << Keys{KiDown};
    QTest::newRow("Left") << int(Qt::Key_Left) << QString() << Keys{KiLeft};
    QTest::newRow("Right") << int(Qt::Key_Right) << QString() << Keys{KiRight};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << Keys{KiEsc};
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << Keys{KiEnter};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << Keys{KiDel};
    QTest::newRow("X is no key") << int(Qt::Key_X) << "x" << Keys{};
  }
  void pcKeysQueueTheirInstrumentKey() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(Keys, queued);
    PanelUnderTest panel;
    // The event goes straight to the window, bypassing the window system, so the queue can be read
    // at once.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&panel.window, &press);
    QCOMPARE(QueuedKeys(), queued);
  }

  void keyboardReachesThePanelThroughTheWindowSystem() {
    PanelUnderTest panel;
    // The window must be active for the window system to route key presses to it.
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    // QTest hands its "delay" argument to the window system as the repeat count: 1 it is.
    QTest::keyClick(panel.window.windowHandle(), Qt::Key_F2, Qt::NoModifier, 1);
    QTest::keyClick(panel.window.windowHandle(), Qt::Key_Question, Qt::ShiftModifier, 1);
    QTRY_COMPARE(QueuedKeys(), (Keys{KiF2, KiHelp}));  // key events reach Qt asynchronously
  }

  void playingMovieAnimatesButtonsButQueuesNothing() {
    PanelUnderTest panel;
    // With the movie state set to playing, buttons still go down and up, but neither clicks nor PC
    // keys queue anything, and F12 leaves the power off.
    movieRecord.state = MoviePlaying;
    KeyButton* button = panel.window.Key(KiPower);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    QVERIFY(button->IsDown());
    QTest::mouseRelease(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    QVERIFY(!button->IsDown());
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(&panel.window, &f12);
    QCoreApplication::sendEvent(&panel.window, &five);
    QCOMPARE(QueuedKeys(), Keys{});
    QCOMPARE(InstrumentPower(), PowerOff);
  }

  void tooltipNamesThePcKeys() {
    PanelUnderTest panel;
    // Each key's tooltip lists its PC keys, several joined by a comma and a space.
    QVERIFY(panel.window.Key(KiPower)->toolTip().contains(QStringLiteral("F12")));
    QVERIFY(panel.window.Key(KiHelp)->toolTip().endsWith(QStringLiteral("8, ?")));
    QVERIFY(panel.window.Key(KiPageUp)->toolTip().endsWith(QStringLiteral("Page Up, 4")));
  }
};

QTEST_MAIN(KeyInputTest)
#include "key_input_test.moc"
