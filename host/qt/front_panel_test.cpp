// The front panel's menus, message boxes, display windows and clipboard copy, and the way the
// program ends.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "host/clocks.h"
#include "host/instrument_view.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "host/qt/command_line.h"
#include "host/qt/display_view.h"
#include "host/qt/key_button.h"
#include "tests/support/qt_test_support.h"

namespace {

// Converts a palette index into the colour the display grabs should show, so the pixel checks
// compare against the palette's own values rather than hand-written colours.
QColor Palette(int index) {
  const PaletteColour& c = lcdPalette[index];
  return QColor(c.red, c.green, c.blue);
}

// A frame with a few known pixels, shown on the display.
void DrawTestFrame() {
  // The frame is row-major, index = y * kLcdWidth + x; for example (3, 2) is 2 * kLcdWidth + 3.
  // The far corner (319, 239) lets scaling and border checks reach both ends of the picture.
  lcd.frame[0] = 12;                      // (0, 0) green
  lcd.frame[2 * kLcdWidth + 3] = 9;       // (3, 2) blue
  lcd.frame[239 * kLcdWidth + 319] = 14;  // (319, 239) yellow
  // Page 0 makes the frame visible; the display test switches to page -1 to darken it.
  SetDisplayPage(0);
}

// Returns the byte count, or -1 when the file does not exist, so the movie test can tell a missing
// file from an empty one.
long FileSize(const QString& path) {
  QFile f(path);
  return f.exists() ? static_cast<long>(f.size()) : -1;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows that
// QFETCH reads in the slot of the same name without that suffix.
class FrontPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // While the instrument is off the clock timers stop; the next event counts in what passed.
  void clocksPauseWhileOffAndCountTheTimeIn() {
    PanelUnderTest panel;
    powerRecord.state = PowerOff;
    // The counters are read after switching off and before pausing, so any movement during the 1.3
    // s wait means the pause did not hold.
    const uint32_t seconds = GetSecondsCounter(), ticks = clocks.tickCount;
    panel.window.PauseIdleClocks();
    QTest::qWait(1300);
    QCOMPARE(GetSecondsCounter(), seconds);
    QCOMPARE(clocks.tickCount, ticks);
    // Resuming must count the paused time in at once: after about 1300 ms at least one second and
    // 5 * 26 = 130 ticks must have been added, before any further waiting.
    panel.window.ResumeClocks();
    QVERIFY(GetSecondsCounter() >= seconds + 1);
    QVERIFY(clocks.tickCount >= ticks + 5 * 26);
    QTest::qWait(1100);  // and they run again
    // seconds + 2 follows from the 1.3 s pause plus the 1.1 s of running, about 2.4 s in all.
    QVERIFY(GetSecondsCounter() >= seconds + 2);
  }

  void windowLooksLikeTheInstrument() {
    PanelUnderTest panel;
    QCOMPARE(panel.window.windowTitle(), QStringLiteral("KORVAN  Demo"));
    QCOMPARE(panel.window.centralWidget()->size(), QSize(340, 500));
    // The window has a fixed size: no maximise button, and equal minimum and maximum sizes.
    QVERIFY(!(panel.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(panel.window.minimumSize(), panel.window.maximumSize());
    // The display sits at (10, 40) with the LCD's 320 x 240 size, one screen pixel per LCD pixel;
    // debug mode widens it by a border, as the copy test shows.
    QCOMPARE(panel.window.Display()->geometry(), QRect(10, 40, 320, 240));
    // Every key button must sit exactly where its keyTable record places it, at zoom 1.
    for (int k = 0; k < kKeyCount; ++k) {
      const KeyRecord& r = keyTable[k];
      QCOMPARE(panel.window.Key(k)->geometry(), QRect(r.x, r.y, r.width, r.height));
    }
    QStringList bar;
    // Separators are skipped so only the five menu titles are compared, in order.
    for (QAction* a : panel.window.menuBar()->actions())
      if (!a->isSeparator()) bar << a->text();
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&View", "&Line", "&Help"}));
    // Copy exists only in debug mode; this panel is built without it, so no action is returned.
    QVERIFY(!panel.window.CommandAction(CmdCopy));

    // Centring uses the screen's whole geometry and the frame size including decorations, with
    // integer halving: a 1920-wide screen and a 360-wide frame give x = 780.
    panel.window.CentreOnDesktop();
    const QSize desktop = panel.window.screen()->geometry().size();
    const QSize frame = panel.window.frameGeometry().size();
    QCOMPARE(panel.window.pos(), QPoint((desktop.width() - frame.width()) / 2,
                                        (desktop.height() - frame.height()) / 2));
  }

  // Only the exact single argument "-d" turns debug on: blanks, extra arguments, another position
  // or upper case all leave it off.
  void debugModeNeedsTheWholeCommandLineToBeDashD_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("debug");
    QTest::newRow("-d") << QStringList{"-d"} << true;
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("trailing blank") << QStringList{"-d "} << false;
    QTest::newRow("leading blank") << QStringList{" -d"} << false;
    QTest::newRow("second argument") << QStringList{"-d", "x"} << false;
    QTest::newRow("-d second") << QStringList{"x", "-d"} << false;
    QTest::newRow("-D") << QStringList{"-D"} << false;
  }
  void debugModeNeedsTheWholeCommandLineToBeDashD() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, debug);
    std::vector<std::string> args;
    // DebugModeFromArguments takes plain std::string arguments, so each row is converted first.
    for (const QString& a : arguments) args.push_back(a.toStdString());
    QCOMPARE(DebugModeFromArguments(args), debug);
  }

  void displayIsBlackWhileDarkAndShowsTheFrameOtherwise() {
    PanelUnderTest panel;
    DrawTestFrame();
    // Page -1 darkens the display: the grab must be black even where the frame has coloured
    // pixels.
    SetDisplayPage(-1);
    panel.window.RepaintDisplay();
    QImage dark = panel.window.Display()->grab().toImage();
    QCOMPARE(dark.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(dark.pixelColor(3, 2), QColor(Qt::black));
    SetDisplayPage(0);
    // grab() paints the widget afresh, so no RepaintDisplay call is needed after switching back to
    // page 0.
    QImage lit = panel.window.Display()->grab().toImage();
    QCOMPARE(lit.pixelColor(0, 0), Palette(12));
    QCOMPARE(lit.pixelColor(3, 2), Palette(9));
    QCOMPARE(lit.pixelColor(319, 239), Palette(14));
  }

  void displayCommandTogglesTheEnlargedWindowAndMovesThePanel() {
    PanelUnderTest panel;
    DrawTestFrame();
    // The first Display command opens the enlarged window at the screen's top-left and moves the
    // panel to just right of its frame.
    panel.Choose(CmdDisplay);
    QWidget* enlarged = panel.window.EnlargedWindow();
    QVERIFY(enlarged);
    QCOMPARE(enlarged->windowTitle(), QStringLiteral("Demo Display"));
    QCOMPARE(enlarged->size(), QSize(640, 480));
    QCOMPARE(enlarged->pos(), QPoint(0, 0));
    QCOMPARE(panel.window.pos(), QPoint(enlarged->frameGeometry().width(), 0));
    // Every display pixel becomes a 2 x 2 square.
    const QImage big = enlarged->grab().toImage();
    // Source pixel (3, 2) covers (6..7, 4..5) at double size.
    for (QPoint p : {QPoint(6, 4), QPoint(7, 4), QPoint(6, 5), QPoint(7, 5)})
      QCOMPARE(big.pixelColor(p), Palette(9));
    // (8, 4) comes from source pixel (4, 2), which DrawTestFrame did not set and is expected at
    // palette index 0.
    QCOMPARE(big.pixelColor(8, 4), Palette(0));
    // (639, 479), the last pixel of the 640 x 480 window, maps back to source (319, 239).
    QCOMPARE(big.pixelColor(639, 479), Palette(14));

    const QPoint moved = panel.window.pos();
    // A second Display closes the window but leaves the panel where it was; a third opens it
    // again.
    panel.Choose(CmdDisplay);
    QVERIFY(!panel.window.EnlargedWindow());
    QCOMPARE(panel.window.pos(), moved);  // not moved back
    panel.Choose(CmdDisplay);
    QVERIFY(panel.window.EnlargedWindow());
  }

  void copyPutsTheBorderedDisplayOnTheClipboardInDebugMode() {
    // The true argument builds the panel in debug mode; the display then grows one pixel on each
    // side to (9, 39, 322, 242), and the copied image includes that black border.
    PanelUnderTest panel(true);
    DrawTestFrame();
    QCOMPARE(panel.window.Display()->geometry(), QRect(9, 39, 322, 242));
    QVERIFY(panel.window.CommandAction(CmdCopy));
    // Clearing first means the image read back can only come from this Copy.
    QGuiApplication::clipboard()->clear();
    panel.Choose(CmdCopy);
    const QImage copy = QGuiApplication::clipboard()->image();
    QCOMPARE(copy.size(), QSize(322, 242));
    QCOMPARE(copy.pixelColor(0, 0), QColor(Qt::black));  // the border
    // The border shifts every frame pixel by (1, 1): (3, 2) appears at (4, 3) and (319, 239) at
    // (320, 240).
    QCOMPARE(copy.pixelColor(1, 1), Palette(12));
    QCOMPARE(copy.pixelColor(4, 3), Palette(9));
    QCOMPARE(copy.pixelColor(320, 240), Palette(14));
  }

  void movieCommandsAskAndCheckAsTheHostCoreDecides() {
    PanelUnderTest panel;
    QTemporaryDir dir;
    // The movie file lives in a temporary directory removed with dir, so the test never touches
    // another recording.
    const QString file = dir.filePath(QStringLiteral("KORVANmv.dat"));
    QVERIFY(SetMovieFile(file.toStdString()));
    QAction* play = panel.window.CommandAction(CmdMoviePlay);
    QAction* record = panel.window.CommandAction(CmdMovieRecord);
    // Records a single Enter press between starting and stopping; as the first part shows, one
    // recorded key leaves a 5-byte file.
    auto recordOneKey = [&] {
      panel.Choose(CmdMovieRecord);
      QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiEnter));
      panel.Choose(CmdMovieRecord);
    };

    // No movie yet: "&Play" reports it, "&Record" starts without a question.
    panel.Choose(CmdMoviePlay);
    QCOMPARE(panel.boxes.size(), 1u);
    QCOMPARE(panel.boxes[0].kind, BoxKind::Error);
    QCOMPARE(panel.boxes[0].caption, QStringLiteral("Warning"));
    QCOMPARE(panel.boxes[0].text, QStringLiteral("Movie not found."));
    QVERIFY(!play->isChecked());
    panel.Choose(CmdMovieRecord);
    QVERIFY(record->isChecked());
    QCOMPARE(CurrentMovie().state, MovieRecording);
    panel.Choose(CmdMoviePlay);  // ignored while recording
    QVERIFY(!play->isChecked());
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiEnter));
    panel.Choose(CmdMovieRecord);
    QVERIFY(!record->isChecked());
    // One recorded key gives 5 bytes, and recording opened no further box.
    QCOMPARE(FileSize(file), 5);
    QCOMPARE(panel.boxes.size(), 1u);

    // A movie exists: recording again asks first; No keeps it.
    panel.answers = {false};
    // The next question box is answered No, so the old file stays and recording does not start.
    panel.Choose(CmdMovieRecord);
    QCOMPARE(panel.boxes.size(), 2u);
    QCOMPARE(panel.boxes[1].kind, BoxKind::Question);
    QCOMPARE(panel.boxes[1].caption, QStringLiteral("Warning"));
    QCOMPARE(panel.boxes[1].text, QStringLiteral("Delete existing movie?"));
    QVERIFY(!record->isChecked());
    QCOMPARE(FileSize(file), 5);
    panel.answers = {true};
    // Answering Yes deletes the old file at once: while recording, the file is gone (size -1).
    panel.Choose(CmdMovieRecord);
    QVERIFY(record->isChecked());
    QCOMPARE(FileSize(file), -1);
    // Stopping a recording that holds no key leaves no file, so the following Record starts
    // without asking.
    panel.Choose(CmdMovieRecord);
    recordOneKey();  // no question: the last recording left no file
    QCOMPARE(FileSize(file), 5);

    // Playing: checked, "&Record" and "&Delete" ignored, a second "&Play" stops.
    const size_t boxesBefore = panel.boxes.size();
    panel.Choose(CmdMoviePlay);
    QVERIFY(play->isChecked());
    panel.Choose(CmdMovieRecord);
    panel.Choose(CmdMovieDelete);
    QVERIFY(!record->isChecked());
    QCOMPARE(panel.boxes.size(), boxesBefore);
    panel.Choose(CmdMoviePlay);
    QVERIFY(!play->isChecked());

    // "&Delete" asks; No keeps the movie, Yes deletes it.
    panel.answers = {false};
    panel.Choose(CmdMovieDelete);
    QCOMPARE(FileSize(file), 5);
    panel.answers = {true};
    panel.Choose(CmdMovieDelete);
    QCOMPARE(FileSize(file), -1);
    // Each Delete asked once, once answered No and once Yes, hence two new boxes.
    QCOMPARE(panel.boxes.size(), boxesBefore + 2);
    QCOMPARE(panel.boxes.back().text, QStringLiteral("Delete existing movie?"));
  }

  void helpBoxesShowAboutTextAndKeyboard() {
    PanelUnderTest panel;
    panel.Choose(CmdAbout);
    panel.Choose(FrontPanelWindow::kKeyboardHelpCommand);
    QCOMPARE(panel.boxes.size(), 2u);
    QCOMPARE(panel.boxes[0].kind, BoxKind::Info);
    QCOMPARE(panel.boxes[0].caption, QStringLiteral("About"));
    QVERIFY(panel.boxes[0].text.startsWith(
        QStringLiteral("KORVAN\nFault Locator Bridge\nDemo program\nVersion: 0.01\n\n")));
    QCOMPARE(panel.boxes[1].caption, QStringLiteral("Keyboard"));
    // The keyboard help has one line per key; the checks pick lines that must name F12 and C.
    const QStringList lines = panel.boxes[1].text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), kKeyCount);
    QVERIFY(lines[0].contains(QStringLiteral("F12")));
    QVERIFY(lines[15].contains(QStringLiteral("C")));
  }

  // The program may end by the Exit command or by closing the window; both rows expect it to
  // unwind from inside the running firmware with exit code 0.
  void exitEndsTheProgramFromInsideTheFirmware_data() {
    QTest::addColumn<bool>("byClosingTheWindow");
    QTest::newRow("E&xit") << false;
    QTest::newRow("window closed") << true;
  }
  void exitEndsTheProgramFromInsideTheFirmware() {
    QFETCH(bool, byClosingTheWindow);
    PanelUnderTest panel;
    // The firmware lambda captures nothing, so the flag is static; it is reset because both data
    // rows share it.
    static bool firmwareRan;
    firmwareRan = false;
    // A firmware that runs until the power key, as every screen does.
    SetFirmwareEntry([] {
      firmwareRan = true;
      while (ReadKeyCode() != KeyPower) {
      }
    });
    // At 20 ms F12, the power key, starts the firmware; at 300 ms the exit request arrives while
    // the firmware loop is still spinning.
    QTimer::singleShot(20, [&] {
      QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
      QCoreApplication::sendEvent(&panel.window, &f12);
    });
    QTimer::singleShot(300, [&] {
      if (byClosingTheWindow)
        panel.window.close();
      else
        panel.Choose(CmdExit);
    });
    // Quitting leaves PowerCycleLoop by throwing HostQuit, whose exit code is kept; -1 remains if
    // nothing was thrown.
    int exitCode = -1;
    try {
      PowerCycleLoop();
    } catch (const HostQuit& quit) {
      exitCode = quit.exitCode;
    }
    QVERIFY(firmwareRan);
    QCOMPARE(InstrumentPower(), PowerOn);  // it ended from inside the firmware
    QCOMPARE(exitCode, 0);
  }

  // Each Qt language must give the expected id; a language with no mapping gives 0.
  void localeLanguageAsPrimaryLanguageId_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("id");
    QTest::newRow("German") << int(QLocale::German) << 0x07;
    QTest::newRow("Italian") << int(QLocale::Italian) << 0x10;
    QTest::newRow("Russian") << int(QLocale::Russian) << 0x19;
    QTest::newRow("English") << int(QLocale::English) << 0x09;
    QTest::newRow("Slovak") << int(QLocale::Slovak) << 0x1b;
    QTest::newRow("Swahili, not mapped") << int(QLocale::Swahili) << 0;
  }
  void localeLanguageAsPrimaryLanguageId() {
    QFETCH(int, language);
    QFETCH(int, id);
    QCOMPARE(PrimaryLanguageId(static_cast<QLocale::Language>(language)), id);
  }

  void oneShotTimerFiresOnceUnlessStopped() {
    PanelUnderTest panel;
    static int fired;
    fired = 0;
    // The +100 callback is stopped before it can fire, so any count of 100 or more would show the
    // stop failed; fired is static for the captureless lambdas.
    const int stopped = panel.platform.StartOneShot(1, [] { fired += 100; });
    panel.platform.StopOneShot(stopped);
    const int id = panel.platform.StartOneShot(20, [] { fired += 1; });
    // Ids are nonzero, and the new one differs from the stopped one.
    QVERIFY(id != 0 && id != stopped);
    QTRY_COMPARE(fired, 1);
    // The extra 60 ms shows the 20 ms timer does not fire a second time.
    QTest::qWait(60);
    QCOMPARE(fired, 1);
    panel.platform.StopOneShot(id);
  }
};

QTEST_MAIN(FrontPanelTest)
#include "front_panel_test.moc"
