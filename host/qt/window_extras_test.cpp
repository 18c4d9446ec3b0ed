// What the desktop window adds around the instrument: the keyboard staying with the instrument
// after a menu, the status bar, Save Display As and Copy Display, zoom, remembered settings,
// shortcuts and the command line.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <functional>
#include <sstream>

#include "app/cli/runner.h"
#include "host/instrument_view.h"
#include "host/key_input.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/line_description.h"
#include "host/line_file/line_file.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/qt/command_line.h"
#include "host/qt/display_view.h"
#include "host/qt/key_button.h"
#include "host/qt/line_editor.h"
#include "host/qt/line_menu.h"
#include "tests/support/qt_test_support.h"

using Keys = std::vector<KeyIndex>;

namespace {

// A key typed as the PC keyboard delivers it: to whichever widget has the keyboard focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // An open popup such as a menu takes the key first, as it would on a desktop, and only without
  // one does the focused widget get it; a failed QVERIFY here returns from this helper alone and
  // is still recorded against the running test.
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key, modifiers);
  // The short wait runs the event loop, so queued events such as a menu's close are handled before
  // the caller looks at popups or queued keys.
  QTest::qWait(20);  // let deferred work (a closing menu) finish
}

// Converting to one pixel format lets two pictures loaded from different files be compared by
// their pixels rather than by the format each happened to load in.
QImage Rgb(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Each private slot is one test case run in turn by QTEST_MAIN; every case builds its own
// PanelUnderTest, but globals such as powerRecord, lcd and the movie settings carry over between
// cases, so cases put them back before returning.
class WindowExtrasTest : public QObject {
  Q_OBJECT

 private slots:
  // Alt+F opens the File menu and Esc must close only the menu: the keys typed after it go to the
  // instrument, not to the menu bar.
  void menuClosedWithEscLeavesTheKeysWithTheInstrument() {
    PanelUnderTest panel;
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    Type(Qt::Key_F, Qt::AltModifier);
    QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));  // File is open
    Type(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    // An empty queue shows the Esc that closed the menu was not also passed on to the instrument.
    QVERIFY(QueuedKeys().empty());  // the Esc closed the menu, no more
    Type(Qt::Key_Down);
    QVERIFY(!QApplication::activePopupWidget());  // File did not open
    // Down queues key index 14, and Return then adds 12, the same index a click on ENTER queues in
    // the zoom test.
    QCOMPARE(QueuedKeys(), (Keys{14}));           // the instrument's menu moves
    Type(Qt::Key_Return);
    QCOMPARE(QueuedKeys(), (Keys{14, 12}));
    // A null enlarged window shows Return reached the instrument rather than activating a menu
    // item.
    QVERIFY(!panel.window.EnlargedWindow());  // File > Display did not run
  }

  void statusBarFollowsThePowerKey() {
    PanelUnderTest panel;
    QLabel* label = panel.window.StatusLabel();
    QString whileOn;
    // Both timers are set before Run starts, so they fire inside the session's event loop: F12 at
    // 20 ms is sent straight to the window as a key press.
    QTimer::singleShot(20, [&] {
      QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
      QCoreApplication::sendEvent(&panel.window, &f12);
    });
    // Choosing Exit ends the session, so Run returns 0 only after the label text has been read
    // while the instrument was on.
    QTimer::singleShot(1000, [&] {  // the firmware waits in its start-up or the main menu
      whileOn = label->text();
      panel.Choose(CmdExit);
    });
    QCOMPARE(panel.session.Run(), 0);
    QCOMPARE(whileOn, QString::fromUtf8("On \u2014 F12 or the red key switches it off"));
  }

  void statusBarTellsWhatStateTheInstrumentIsIn() {
    PanelUnderTest panel;
    QTemporaryDir dir;
    // The movie file lives in a temporary directory, so the recording text below can be built from
    // its absolute path.
    QVERIFY(SetMovieFile(dir.filePath(QStringLiteral("KORVANmv.dat")).toStdString()));
    QLabel* label = panel.window.StatusLabel();
    // Below the panel, outside the instrument's picture.
    QVERIFY(panel.window.statusBar()->isAncestorOf(label));
    // The status bar's top lies at or below the central widget's bottom, so the label never covers
    // the instrument's picture.
    QVERIFY(panel.window.statusBar()->geometry().top() >=
            panel.window.centralWidget()->geometry().bottom());

    // powerRecord.state is set directly here, without the firmware running, and QTRY_COMPARE polls
    // until the label follows it or its timeout runs out.
    QTRY_COMPARE(label->text(), QString::fromUtf8("Off \u2014 press F12 or the red key"));
    powerRecord.state = PowerOn;
    QTRY_COMPARE(label->text(), QString::fromUtf8("On \u2014 F12 or the red key switches it off"));
    panel.Choose(CmdMovieRecord);
    const QString recording = QStringLiteral("Recording movie to ") +
                              QDir(dir.path()).absoluteFilePath(QStringLiteral("KORVANmv.dat"));
    // The full path appears in StatusText and the tooltip, while the visible label text need only
    // end with the file name.
    QTRY_COMPARE(panel.window.StatusText(), recording);
    QTRY_COMPARE(label->toolTip(), recording);
    QVERIFY(label->text().endsWith(QStringLiteral("KORVANmv.dat")));
    // The recording is given a power-key click and then ended by choosing Record again; the file
    // therefore exists when it is removed further down.
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    panel.Choose(CmdMovieRecord);
    // Playback names what it plays: the movie file when it exists, else the built-in tour.
    static const unsigned char kTour[] = {0, 1, 0, 0, 0};
    SetBuiltInMovie(kTour, sizeof kTour);
    panel.Choose(CmdMoviePlay);
    QTRY_COMPARE(label->text(), QString::fromUtf8("Playing KORVANmv.dat \u2014 keys are ignored"));
    panel.Choose(CmdMoviePlay);
    // With the movie file gone, the next playback has to fall back to the built-in tour installed
    // above.
    QVERIFY(QFile::remove(QString::fromStdString(CurrentMovie().file)));
    panel.Choose(CmdMoviePlay);
    QTRY_COMPARE(label->text(),
                 QString::fromUtf8("Playing the built-in tour \u2014 keys are ignored"));
    panel.Choose(CmdMoviePlay);
    // The built-in movie and the power state are global, so both are reset for the test cases that
    // follow.
    SetBuiltInMovie(nullptr, 0);
    powerRecord.state = PowerOff;
    QTRY_COMPARE(label->text(), QString::fromUtf8("Off \u2014 press F12 or the red key"));
  }

  void saveDisplayAsWritesWhatKorvanCliWrites() {
    PanelUnderTest panel;
    QTemporaryDir dir;
    // korvan-cli --shot --scale 2 of the DMM TESTS item, then the same state in the window.
    RunOptions options;
    options.scriptPath = dir.filePath(QStringLiteral("s.keys")).toStdString();
    QFile script(QString::fromStdString(options.scriptPath));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("power\nwait 3s\ndown\ndown\n");
    script.close();
    options.shotPath = dir.filePath(QStringLiteral("cli.png")).toStdString();
    options.scale = 2;
    std::ostringstream out, err;
    QCOMPARE(RunHeadless(options, out, err), 0);
    // After the headless run the panel's platform is set again and the key queue state reset, so
    // the window's actions work on the panel again.
    SetPlatform(&panel.platform);
    ResetKeyQueueState();

    std::vector<int> offered;
    int scale = 2;
    // The callback stands in for the save dialog: it records the scale offered and returns a path
    // that carries the scale chosen. Traced: the first save is offered 2 and writes qt2.png at 640
    // x 480; the second is offered 2, chooses 3 and writes qt3.png at 960 x 720; the third is
    // offered 3.
    panel.window.SetSaveTarget([&](int remembered) {
      offered.push_back(remembered);
      return SaveTarget{dir.filePath(QStringLiteral("qt%1.png").arg(scale)), scale};
    });
    // Fixing the umask at 022 makes the mode of a newly created file predictable: 0666 with 022
    // masked out is 0644, which the stat below checks. The old mask is restored straight after the
    // save.
    const mode_t umaskBefore = umask(022);
    Type(Qt::Key_S, Qt::ControlModifier);
    umask(umaskBefore);
    QVERIFY(QueuedKeys().empty());  // Ctrl+S saves; it does not press START STOP
    const QImage saved = Rgb(dir.filePath(QStringLiteral("qt2.png")));
    // Scale 2 gives 640 x 480, so one display pixel becomes a 2 x 2 square of a 320 x 240 picture.
    QCOMPARE(saved.size(), QSize(640, 480));
    QCOMPARE(saved, Rgb(dir.filePath(QStringLiteral("cli.png"))));
    struct stat st {};
    QCOMPARE(stat(dir.filePath(QStringLiteral("qt2.png")).toLocal8Bit().constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0644u);

    // The scale chosen is offered next time, and also used by Copy Display.
    scale = 3;
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    QCOMPARE(QImage(dir.filePath(QStringLiteral("qt3.png"))).size(), QSize(960, 720));
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    QCOMPARE(offered, (std::vector<int>{2, 2, 3}));
    // Clearing the clipboard first means the image read back can only have come from Copy Display.
    QGuiApplication::clipboard()->clear();
    Type(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QueuedKeys().empty());  // not PRINT SCREEN either
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // Copy Display uses the last scale saved, 3, so it must equal DisplayImage(3).
    QCOMPARE(copied, DisplayImage(3).convertToFormat(QImage::Format_RGB32));

    // A file that cannot be written is reported with the system's reason.
    panel.window.SetSaveTarget([&](int) {
      return SaveTarget{dir.filePath(QStringLiteral("none/x.png")), 1};
    });
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    // panel.boxes collects message boxes instead of showing them, which lets their count and text
    // be checked.
    QCOMPARE(panel.boxes.size(), 1u);
    QCOMPARE(panel.boxes[0].kind, BoxKind::Error);
    QVERIFY(panel.boxes[0].text.endsWith(QStringLiteral("none/x.png: No such file or directory")));
    // A full disk (here a file size limit) leaves the earlier picture as it was, and no
    // half-written file beside it.
    QFile earlier(dir.filePath(QStringLiteral("qt2.png")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    // The save now targets the existing qt2.png at scale 3, whose picture will not fit under the
    // size limit set below.
    panel.window.SetSaveTarget([&](int) { return SaveTarget{earlier.fileName(), 3}; });
    struct rlimit limit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // This copy holds the limits as they were before the change; only the soft limit is lowered
    // afterwards.
    const struct rlimit unlimited = limit;
    limit.rlim_cur = 512;
    // SIGXFSZ would end the process when a write goes past RLIMIT_FSIZE; ignoring it makes the
    // write fail with EFBIG, reported as "File too large". Both the limit and the signal handler
    // are restored right after the one save.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previousSignal);
    QCOMPARE(panel.boxes.size(), 2u);
    QVERIFY2(panel.boxes[1].text.endsWith(QStringLiteral("qt2.png: File too large")),
             qPrintable(panel.boxes[1].text));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), before);
    earlier.close();
    // Any file whose name starts with qt2.png counts here, so a leftover partial file beside the
    // picture would make the list longer than one.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("qt2.png*")}, QDir::Files),
             QStringList{QStringLiteral("qt2.png")});
    // Cancelled: nothing happens.
    panel.window.SetSaveTarget([](int) { return std::optional<SaveTarget>(); });
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    QCOMPARE(panel.boxes.size(), 2u);
  }

  void zoomGrowsTheWholePanelAndIsRememberedWithThePosition() {
    QPoint placed;
    {
      PanelUnderTest panel;
      // Zoom menu actions are numbered kZoomCommand plus the factor, so +1 is 1x and +3 is 3x, and
      // only the current one is checked.
      QCOMPARE(panel.window.Zoom(), 1);
      QVERIFY(panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 1)->isChecked());
      // Index 2 * kLcdWidth + 3 is column 3 of row 2 in the row-major frame.
      lcd.frame[2 * kLcdWidth + 3] = 9;  // (3, 2) blue
      SetDisplayPage(0);
      panel.Choose(FrontPanelWindow::kZoomCommand + 3);
      // Everything scales by the factor: 1020 x 1500 is 3 x (340 x 500), and the display at (30,
      // 120) of 960 x 720 is 3 x (10, 40, 320, 240).
      QCOMPARE(panel.window.centralWidget()->size(), QSize(1020, 1500));
      QVERIFY(panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 3)->isChecked());
      QVERIFY(!panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 1)->isChecked());
      QCOMPARE(panel.window.Display()->geometry(), QRect(30, 120, 960, 720));
      const KeyRecord& enter = keyTable[KiEnter];
      QCOMPARE(panel.window.Key(KiEnter)->geometry(),
               QRect(3 * enter.x, 3 * enter.y, 3 * enter.width, 3 * enter.height));
      // Nearest neighbour: display pixel (3, 2) is the square (9..11, 6..8).
      const QImage shown = panel.window.Display()->grab().toImage();
      const QColor blue(0, 0, 255);
      for (QPoint p : {QPoint(9, 6), QPoint(11, 8)}) QCOMPARE(shown.pixelColor(p), blue);
      for (QPoint p : {QPoint(8, 6), QPoint(12, 8), QPoint(9, 5), QPoint(11, 9)})
        QCOMPARE(shown.pixelColor(p), QColor(Qt::black));
      // The keys still work where they are drawn.
      QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiEnter));
      QCOMPARE(QueuedKeys(), (Keys{12}));
      panel.window.move(60, 40);
      placed = panel.window.pos();
      // Closing the window stores its zoom and position, which the next panel reads back.
      panel.window.close();
    }
    {
      PanelUnderTest again(false, false);
      QCOMPARE(again.window.Zoom(), 3);
      // The remembered 3x is applied on construction, before PlaceOnDesktop looks at the screen.
      QCOMPARE(again.window.centralWidget()->size(), QSize(1020, 1500));
      // 3x is larger than the screen (800 x 600 offscreen): the largest zoom that fits, centred.
      again.window.PlaceOnDesktop();
      QCOMPARE(again.window.Zoom(), 1);
      const QRect available = again.window.screen()->availableGeometry();
      QVERIFY(available.contains(again.window.frameGeometry()));
      QCOMPARE(again.window.frameGeometry().center().x(), available.center().x());
      again.window.move(60, 40);
      placed = again.window.pos();
      again.window.close();
    }
    // A zoom and position that fit are kept.
    PanelUnderTest third(false, false);
    QCOMPARE(third.window.Zoom(), 1);
    third.window.PlaceOnDesktop();
    QCOMPARE(third.window.pos(), placed);
  }

  void displayItemIsCheckedWhileTheEnlargedDisplayIsOpen() {
    PanelUnderTest panel;
    QAction* display = panel.window.CommandAction(CmdDisplay);
    QVERIFY(display->isCheckable());
    QVERIFY(!display->isChecked());
    panel.Choose(CmdDisplay);
    QVERIFY(display->isChecked());
    // Closing the enlarged window through its own close button has to uncheck the action too; QTRY
    // waits for that change to arrive through the event loop.
    panel.window.EnlargedWindow()->close();  // its own close button
    QTRY_VERIFY(!display->isChecked());
    panel.Choose(CmdDisplay);
    QVERIFY(display->isChecked());
    // Choosing Display while it is open closes it again, so the action works as a toggle.
    panel.Choose(CmdDisplay);
    QVERIFY(!display->isChecked());
  }

  void ctrlQQuits() {
    PanelUnderTest panel;
    QVERIFY(!panel.window.QuitRequested());
    Type(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(panel.window.QuitRequested());
    // Ctrl+Q only asks to quit; no key reaches the instrument's queue.
    QVERIFY(QueuedKeys().empty());
  }

  // Line > a preset: the status bar names the line and LOOP RESISTANCE measures it; Line >
  // Demonstration Values brings the instrument's own value back.
  void lineMenuChangesWhatLoopResistanceShows() {
    PanelUnderTest panel;
    QAction *preset = nullptr, *demo = nullptr;
    // Presets are found by their text, a name followed by a space, and the demonstration item by
    // its exact text, so the test does not depend on the order of the menu's items.
    for (QAction* a : panel.window.LineMenu()->actions()) {
      if (a->text().startsWith(QStringLiteral("insulation-fault "))) preset = a;
      if (a->text() == QString::fromUtf8(kLineDemoText)) demo = a;
    }
    QVERIFY(preset && demo);
    QVERIFY(demo->isChecked());
    preset->trigger();
    // The line items are exclusive: checking a preset unchecks the demonstration values.
    QVERIFY(preset->isChecked() && !demo->isChecked());
    QCOMPARE(QString::fromStdString(ConnectedLine()->name), QStringLiteral("insulation-fault"));
    QTRY_VERIFY(panel.window.StatusLabel()->toolTip().endsWith(
        QString::fromUtf8(" \u2014 Line: insulation-fault")));

    // Each key goes through KeyButtonEvent one after another, with no wait between keys.
    const auto press = [](std::initializer_list<int> keys) {
      for (int k : keys) KeyButtonEvent(k, 1);
    };
    // Each step waits (in real time: the desktop runs the firmware on the PC's clock) until the
    // display shows its text, then presses its keys.
    struct Step {
      const char* waitFor;
      std::function<void()> then;
    };
    std::string onLine, onDemo;
    const std::vector<Step> steps = {
        {"", [&] { press({KiPower}); }},
        {"CABLE PARAMETER TESTS",
         [&] {
           press({KiEnter, KiDown, KiEnter});
         }},
        {"START THE MEASUREMENT", [&] { press({KiStartStop}); }},
        {"Rl",
         [&] {
           // The reading is taken on the preset line; the demonstration values are then chosen,
           // and Esc and F3 lead to the next measurement.
           onLine = VisibleTextListing();
           demo->trigger();
           press({KiEsc, KiF3});
         }},
        {"RESISTANCE DIFFERENCE", [&] { press({KiEnter}); }},
        {"START THE MEASUREMENT", [&] { press({KiStartStop}); }},
        {"Rl",
         [&] {
           onDemo = VisibleTextListing();
           panel.Choose(CmdExit);
         }},
    };
    size_t next = 0;
    QTimer poll;
    // Each poll runs at most one step, and only once its text is visible; after the last step
    // every poll returns at once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (next >= steps.size()) return;
      if (VisibleTextListing().find(steps[next].waitFor) == std::string::npos) return;
      steps[next++].then();
    });
    poll.start(100);
    // If a step never sees its text, Exit still ends Run after 30 s, and the checks below then
    // fail instead of leaving the suite hanging.
    QTimer::singleShot(30000, [&] { panel.Choose(CmdExit); });  // never hang the suite
    QCOMPARE(panel.session.Run(), 0);
    // On the insulation-fault line LOOP RESISTANCE shows 106.3 Ω; back on the demonstration values
    // it shows 1.234.
    QVERIFY2(onLine.find("106.3 \u03a9") != std::string::npos, onLine.c_str());
    QVERIFY2(onDemo.find("1.234") != std::string::npos, onDemo.c_str());
    QVERIFY(ConnectedLine() == nullptr);
    QVERIFY(panel.window.StatusLabel()->toolTip().indexOf(QStringLiteral("Line:")) < 0);
  }

  // A movie recorded on a line notes it beside the movie file and plays on it again.
  void aMovieRemembersItsLine() {
    PanelUnderTest panel;
    QTemporaryDir dir;
    QVERIFY(SetMovieFile(dir.filePath(QStringLiteral("KORVANmv.dat")).toStdString()));
    // The line is noted in a .line file beside the .dat movie, with the same base name.
    const QString noted = dir.filePath(QStringLiteral("KORVANmv.line"));
    QAction *preset = nullptr, *demo = nullptr;
    for (QAction* a : panel.window.LineMenu()->actions()) {
      if (a->text().startsWith(QStringLiteral("broken-b "))) preset = a;
      if (a->text() == QString::fromUtf8(kLineDemoText)) demo = a;
    }
    QVERIFY(preset && demo);
    panel.Choose(CmdMovieRecord);  // on the demonstration values: nothing noted
    QVERIFY(!QFile::exists(noted));
    // Each recording here is started by Record, given a power-key click and ended by Record again;
    // the next start meets the earlier movie, hence the yes queued in panel.answers.
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    panel.Choose(CmdMovieRecord);
    preset->trigger();
    panel.answers.push_back(true);  // the earlier movie may go
    panel.Choose(CmdMovieRecord);
    QVERIFY(QFile::exists(noted));
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    panel.Choose(CmdMovieRecord);
    demo->trigger();
    QVERIFY(ConnectedLine() == nullptr);
    // Playing connects the noted line again and checks its menu item, even though the
    // demonstration values were chosen just before.
    panel.Choose(CmdMoviePlay);
    QVERIFY(ConnectedLine() != nullptr);
    QCOMPARE(QString::fromStdString(ConnectedLine()->name), QStringLiteral("broken-b"));
    QVERIFY(preset->isChecked());
    panel.Choose(CmdMoviePlay);
    QVERIFY(QFile::remove(noted));
    // Without the .line file, playback falls back to the demonstration values and checks their
    // item.
    panel.Choose(CmdMoviePlay);  // recorded on no line: the demonstration values
    QVERIFY(ConnectedLine() == nullptr);
    QVERIFY(demo->isChecked());
    panel.Choose(CmdMoviePlay);
    preset->trigger();
    panel.answers.push_back(true);
    panel.Choose(CmdMovieRecord);
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    panel.Choose(CmdMovieRecord);
    QVERIFY(QFile::exists(noted) && QFile::exists(QString::fromStdString(CurrentMovie().file)));
    panel.answers.push_back(true);
    // Delete asks first, answered yes from panel.answers; the .line file is removed along with the
    // movie.
    panel.Choose(CmdMovieDelete);  // the movie's line goes with it
    QVERIFY(!QFile::exists(noted));
    // The power state is global and is reset for the test cases that follow.
    powerRecord.state = PowerOff;
  }

  // Line > Edit Line: the form starts from the line connected and makes a line by the file
  // reader's rules, faults included.
  void lineEditorMakesALineByTheFileRules() {
    LineDescription start = LoadLine("insulation-fault").line;
    // The editor's fields start from the loaded preset: a length of 1500 m and one fault.
    LineEditor editor(start, nullptr);
    QCOMPARE(editor.Field("length_m")->value(), 1500.0);
    QCOMPARE(editor.Faults()->rowCount(), 1);
    editor.Field("temperature_c")->setValue(30);
    editor.Field("a_ac")->setValue(80);
    // Designated initialisers set only the named fields; the others keep their defaults.
    editor.AddFault({.kind = FaultKind::Series, .first = LineWire::B, .ohm = 10, .atM = 700});
    LineDescription line;
    QString problem;
    // The edited line is named "edited"; the preset's own fault (50000 Ω) stays first and the
    // added fault follows it.
    QVERIFY2(editor.Line(&line, &problem), qPrintable(problem));
    QCOMPARE(line.name, std::string("edited"));
    QCOMPARE(line.temperatureC, 30.0);
    QCOMPARE(line.voltage.aAc, 80.0);
    QCOMPARE(line.faults.size(), size_t{2});
    QCOMPARE(line.faults[0].ohm, 50000.0);
    QCOMPARE(line.faults[1].kind, FaultKind::Series);
    QCOMPARE(line.faults[1].first, LineWire::B);
    QCOMPARE(line.faults[1].atM, 700.0);
    // An open fault at 1600 m lies past the 1500 m length, so Line refuses and reports the rule
    // that was broken.
    editor.AddFault({.kind = FaultKind::Open, .first = LineWire::A, .atM = 1600});
    QVERIFY(!editor.Line(&line, &problem));
    QCOMPARE(problem, QStringLiteral("at_m: metres from the near end, within the line's length, "
                                     "from 0 to 1500 expected"));
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    // -1 marks a command line on which the program goes on to run; 0 and 2 are the exit codes when
    // it stops.
    QTest::addColumn<int>("exitCode");  // -1: runs
    QTest::addColumn<QString>("printed");
    QTest::newRow("nothing") << QStringList{} << -1 << "";
    QTest::newRow("-d") << QStringList{"-d"} << -1 << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "usage: korvan-demo";
    QTest::newRow("-h after -d") << QStringList{"-d", "-h"} << 0 << "usage: korvan-demo";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "korvan-demo ";
    QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << "unknown argument '--bogus'";
    QTest::newRow("-d among others")
        << QStringList{"-d", "x"} << 2 << "-d selects debug mode only as the whole command line";
    QTest::newRow("-d with a blank") << QStringList{"-d "} << 2 << "unknown argument '-d '";
    // The escape byte appears as '?' in the message, so control bytes from the command line never
    // reach the terminal as they are.
    QTest::newRow("control bytes") << QStringList{"\x1b[2J"} << 2 << "unknown argument '?[2J'";
    QTest::newRow("--line") << QStringList{"--line", "broken-b"} << -1 << "";
    QTest::newRow("--line=") << QStringList{"--line=x.toml"} << -1 << "";
    QTest::newRow("--line twice") << QStringList{"--line=a", "--line", "b"} << 2
                                  << "--line takes one line file or preset";
    QTest::newRow("--line without a value")
        << QStringList{"--line"} << 2 << "unknown argument '--line'";
    // Qt's own options are set aside before the rest is checked (before a display is opened).
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "--style=fusion",
                                                 "-reverse"}
                                  << -1 << "";
    QTest::newRow("unknown among Qt's")
        << QStringList{"-style", "fusion", "--bogus"} << 2 << "unknown argument '--bogus'";
    QTest::newRow("a Qt option without its value")
        << QStringList{"-platform"} << 2 << "unknown argument '-platform'";
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    std::vector<std::string> args;
    for (const QString& a : arguments) args.push_back(a.toStdString());
    // Help and version are looked for first, anywhere on the line, which is why -h after -d still
    // prints the usage text.
    DesktopCommandLine c = HelpOrVersion(args);
    bool platformGiven = false;
    // Only on a command line that runs are Qt's options stripped; debug mode is worked out from
    // the full argument list, not from the stripped one.
    if (c.action == DesktopCommandLine::Run)
      c = CheckRemainingArguments(WithoutQtOptions(args, &platformGiven),
                                  DebugModeFromArguments(args));
    QCOMPARE(c.action == DesktopCommandLine::Run ? -1 : c.exitCode, exitCode);
    // A refusal (exit 2) writes to err, while help and version write to out.
    const std::string& text = exitCode == 2 ? c.err : c.out;
    QVERIFY2(QString::fromStdString(text).contains(printed), text.c_str());
    // Every refusal ends with the same hint pointing to --help.
    if (exitCode == 2)
      QVERIFY(QString::fromStdString(c.err).endsWith("Try 'korvan-demo --help'.\n"));
  }

  // Without a display the program says so in one line that names korvan-cli; any sign of a
  // display (or a platform chosen by hand) lets Qt try.
  void noDisplay() {
    auto environment = [](const char* display, const char* wayland, const char* platform,
                          bool option) {
      DisplayEnvironment e;
      e.display = display;
      e.waylandDisplay = wayland;
      e.qpaPlatform = platform;
      e.platformOption = option;
      return e;
    };
    const struct {
      DisplayEnvironment environment;
      bool refused;
    } cases[] = {
        {environment("", "", "", false), true},
        {environment(":0", "", "", false), false},
        {environment("", "wayland-0", "", false), false},
        {environment("", "", "offscreen", false), false},
        {environment("", "", "", true), false},
    };
    // Only the case with nothing set is refused; any one of the display, Wayland display, platform
    // setting or platform option is enough to let Qt try.
    for (const auto& c : cases) {
      const std::string line = NoDisplayLine(c.environment);
      QCOMPARE(!line.empty(), c.refused);
      if (!c.refused) continue;
      QVERIFY2(line.rfind("korvan-demo: ", 0) == 0 && line.find("korvan-cli") != std::string::npos,
               line.c_str());
      // The refusal is exactly one line, ending in a single newline.
      QCOMPARE(std::count(line.begin(), line.end(), '\n'), std::ptrdiff_t{1});
    }
    // A display that is named but cannot be opened is reported with its name, the escape byte
    // again shown as '?'.
    const std::string stale = DisplayNotOpenedLine(environment(":4242\x1b[2J", "", "", false));
    QCOMPARE(stale, std::string("korvan-demo: the display :4242?[2J cannot be opened: korvan-cli "
                                "runs the instrument without a window\n"));
  }
};

QTEST_MAIN(WindowExtrasTest)
#include "window_extras_test.moc"
