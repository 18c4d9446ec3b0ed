// Key buttons and the PC keyboard on the front panel, seen from the key queue.
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "host/key_queue.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/qt/key_button.h"
#include "tests/support/qt_test_support.h"

using Keys = std::vector<KeyIndex>;
Q_DECLARE_METATYPE(Keys)

class KeyInputTest : public QObject {
  Q_OBJECT

 private:
  // Holds key button `key` with the mouse until its notifications have reached `count`, then
  // lets go and returns what was queued.
  static Keys Hold(PanelUnderTest& panel, int key, uint32_t count) {
    KeyButton* button = panel.window.Key(key);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(key));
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
    QTest::newRow("ENTER, single") << 12 << Keys{12} << -1;
    QTest::newRow("DEL, repeat") << 13 << Keys(9, 13) << 13;
    QTest::newRow("up arrow, hold") << 6 << Keys{6, 6, 6, 6, 6, 6, 6, 106, 106} << 106;
    QTest::newRow("left arrow, hold") << 9 << Keys{9, 9, 9, 9, 9, 9, 9, 109, 109} << 109;
  }
  void heldButtonQueuesByItsRepeatMode() {
    QFETCH(int, key);
    QFETCH(Keys, queued);
    QFETCH(int, thenOnly);
    PanelUnderTest panel;
    const Keys got = Hold(panel, key, 9);
    QVERIFY(!panel.window.Key(key)->IsDown());
    // A slow machine may let one more repeat through before the release arrives.
    const size_t head = std::min(got.size(), queued.size());
    QCOMPARE(Keys(got.begin(), got.begin() + static_cast<long>(head)), queued);
    for (size_t i = head; i < got.size(); ++i) QCOMPARE(got[i], thenOnly);
  }

  void clickingEachKeyQueuesItsIndex() {
    PanelUnderTest panel;
    for (int key = 0; key < kKeyCount; ++key) {
      ResetKeyQueueState();
      QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(key));
      QCOMPARE(QueuedKeys(), Keys{key});
    }
  }

  void buttonRepeatsFirstAfterHalfASecondThenEveryTenth() {
    PanelUnderTest panel;
    KeyButton* button = panel.window.Key(6);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(6));
    QCOMPARE(button->RepeatIntervalMs(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(button->HeldCount() >= 2, 5000);
    QCOMPARE(button->RepeatIntervalMs(), 100);
    QTest::mouseRelease(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(6));
    QCOMPARE(button->RepeatIntervalMs(), 0);
  }

  void releaseAnywhereReleasesTheButton() {
    PanelUnderTest panel;
    QWindow* window = panel.window.windowHandle();
    KeyButton* button = panel.window.Key(6);
    const QPoint elsewhere = panel.KeyCentre(16);
    QTest::mousePress(window, Qt::LeftButton, {}, panel.KeyCentre(6));
    QVERIFY(button->IsDown());
    QTest::mouseMove(window, elsewhere);
    QVERIFY(button->IsDown());  // held outside, it keeps repeating
    QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
    QVERIFY(!button->IsDown());
    QVERIFY(!panel.window.Key(16)->IsDown());
    QCOMPARE(QueuedKeys(), Keys{6});
  }

  void anotherWindowTakingTheMouseReleasesTheButton() {
    PanelUnderTest panel;
    QWidget other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    panel.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    KeyButton* button = panel.window.Key(13);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(13));
    QVERIFY(button->IsDown());
    other.activateWindow();
    QTRY_VERIFY(!button->IsDown());
  }

  void releaseInsideAPopupThatOpenedMeanwhileReleasesTheButton() {
    PanelUnderTest panel;
    KeyButton* button = panel.window.Key(13);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(13));
    QMenu popup;
    popup.addAction(QStringLiteral("item"));
    popup.popup(panel.window.mapToGlobal(QPoint(150, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseRelease(popup.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QTRY_VERIFY(!button->IsDown());
  }

  void buttonWithoutPictureIsWhiteUpAndBlackDown() {
    PanelUnderTest panel;
    KeyButton plain(12, QPixmap(), QPixmap(), &panel.window);
    plain.show();
    QCOMPARE(plain.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    QTest::mousePress(&plain, Qt::LeftButton);
    QCOMPARE(plain.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
    QTest::mouseRelease(&plain, Qt::LeftButton);
    QCOMPARE(QueuedKeys(), Keys{12});
  }

  void pcKeysQueueTheirInstrumentKey_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Keys>("queued");
    QTest::newRow("F12 is power") << int(Qt::Key_F12) << QString() << Keys{0};
    QTest::newRow("F1") << int(Qt::Key_F1) << QString() << Keys{1};
    QTest::newRow("F4") << int(Qt::Key_F4) << QString() << Keys{4};
    QTest::newRow("8") << int(Qt::Key_8) << "8" << Keys{10};
    QTest::newRow("?") << int(Qt::Key_Question) << "?" << Keys{10};
    QTest::newRow("5") << int(Qt::Key_5) << "5" << Keys{6};
    QTest::newRow("0") << int(Qt::Key_0) << "0" << Keys{14};
    QTest::newRow("C") << int(Qt::Key_C) << "c" << Keys{15};
    QTest::newRow("S") << int(Qt::Key_S) << "s" << Keys{16};
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << QString() << Keys{5};
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << QString() << Keys{7};
    QTest::newRow("Up") << int(Qt::Key_Up) << QString() << Keys{6};
    QTest::newRow("Down") << int(Qt::Key_Down) << QString() << Keys{14};
    QTest::newRow("Left") << int(Qt::Key_Left) << QString() << Keys{9};
    QTest::newRow("Right") << int(Qt::Key_Right) << QString() << Keys{11};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "\x1b" << Keys{8};
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << Keys{12};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << Keys{13};
    QTest::newRow("X is no key") << int(Qt::Key_X) << "x" << Keys{};
  }
  void pcKeysQueueTheirInstrumentKey() {
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(Keys, queued);
    PanelUnderTest panel;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&panel.window, &press);
    QCOMPARE(QueuedKeys(), queued);
  }

  void keyboardReachesThePanelThroughTheWindowSystem() {
    PanelUnderTest panel;
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    // QTest hands its "delay" argument to the window system as the repeat count: 1 it is.
    QTest::keyClick(panel.window.windowHandle(), Qt::Key_F2, Qt::NoModifier, 1);
    QTest::keyClick(panel.window.windowHandle(), Qt::Key_Question, Qt::ShiftModifier, 1);
    QTRY_COMPARE(QueuedKeys(), (Keys{2, 10}));  // key events reach Qt asynchronously
  }

  void playingMovieAnimatesButtonsButQueuesNothing() {
    PanelUnderTest panel;
    movie.state = MoviePlaying;
    KeyButton* button = panel.window.Key(0);
    QTest::mousePress(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(0));
    QVERIFY(button->IsDown());
    QTest::mouseRelease(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(0));
    QVERIFY(!button->IsDown());
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QCoreApplication::sendEvent(&panel.window, &f12);
    QCoreApplication::sendEvent(&panel.window, &five);
    QCOMPARE(QueuedKeys(), Keys{});
    QCOMPARE(PowerState, PowerOff);
  }

  void tooltipNamesThePcKeys() {
    PanelUnderTest panel;
    QVERIFY(panel.window.Key(0)->toolTip().contains(QStringLiteral("F12")));
    QVERIFY(panel.window.Key(10)->toolTip().endsWith(QStringLiteral("8, ?")));
    QVERIFY(panel.window.Key(5)->toolTip().endsWith(QStringLiteral("Page Up, 4")));
  }
};

QTEST_MAIN(KeyInputTest)
#include "key_input_test.moc"
