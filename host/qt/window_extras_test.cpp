// What the desktop window adds around the instrument: the keyboard staying with the instrument
// after a menu, the status bar, Save Display As and Copy Display, zoom, remembered settings,
// shortcuts and the command line.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <sstream>

#include "app/cli/runner.h"
#include "host/key_queue.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/qt/command_line.h"
#include "host/qt/display_view.h"
#include "host/qt/key_button.h"
#include "tests/support/qt_test_support.h"

using Keys = std::vector<KeyIndex>;

namespace {

// A key typed as the PC keyboard delivers it: to whichever widget has the keyboard focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key, modifiers);
  QTest::qWait(20);  // let deferred work (a closing menu) finish
}

QImage Rgb(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class WindowExtrasTest : public QObject {
  Q_OBJECT

 private slots:
  void menuClosedWithEscLeavesTheKeysWithTheInstrument() {
    PanelUnderTest panel;
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    Type(Qt::Key_F, Qt::AltModifier);
    QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));  // File is open
    Type(Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(QueuedKeys().empty());  // the Esc closed the menu, no more
    Type(Qt::Key_Down);
    QVERIFY(!QApplication::activePopupWidget());  // File did not open
    QCOMPARE(QueuedKeys(), (Keys{14}));           // the instrument's menu moves
    Type(Qt::Key_Return);
    QCOMPARE(QueuedKeys(), (Keys{14, 12}));
    QVERIFY(!panel.window.EnlargedWindow());  // File > Display did not run
  }

  void statusBarFollowsThePowerKey() {
    PanelUnderTest panel;
    QLabel* label = panel.window.StatusLabel();
    QString whileOn;
    QTimer::singleShot(20, [&] {
      QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
      QCoreApplication::sendEvent(&panel.window, &f12);
    });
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
    movie.filePath = dir.filePath(QStringLiteral("KORVANmv.dat")).toStdString();
    QLabel* label = panel.window.StatusLabel();
    // Below the panel, outside the instrument's picture.
    QVERIFY(panel.window.statusBar()->isAncestorOf(label));
    QVERIFY(panel.window.statusBar()->geometry().top() >=
            panel.window.centralWidget()->geometry().bottom());

    QTRY_COMPARE(label->text(), QString::fromUtf8("Off \u2014 press F12 or the red key"));
    PowerState = PowerOn;
    QTRY_COMPARE(label->text(), QString::fromUtf8("On \u2014 F12 or the red key switches it off"));
    panel.Choose(CmdMovieRecord);
    const QString recording = QStringLiteral("Recording movie to ") +
                              QDir(dir.path()).absoluteFilePath(QStringLiteral("KORVANmv.dat"));
    QTRY_COMPARE(panel.window.StatusText(), recording);
    QTRY_COMPARE(label->toolTip(), recording);
    QVERIFY(label->text().endsWith(QStringLiteral("KORVANmv.dat")));
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiPower));
    panel.Choose(CmdMovieRecord);
    // Playback names what it plays: the movie file when it exists, else the built-in tour.
    static const unsigned char kTour[] = {0, 1, 0, 0, 0};
    SetBuiltInMovie(kTour, sizeof kTour);
    panel.Choose(CmdMoviePlay);
    QTRY_COMPARE(label->text(), QString::fromUtf8("Playing KORVANmv.dat \u2014 keys are ignored"));
    panel.Choose(CmdMoviePlay);
    QVERIFY(QFile::remove(QString::fromStdString(movie.filePath)));
    panel.Choose(CmdMoviePlay);
    QTRY_COMPARE(label->text(),
                 QString::fromUtf8("Playing the built-in tour \u2014 keys are ignored"));
    panel.Choose(CmdMoviePlay);
    SetBuiltInMovie(nullptr, 0);
    PowerState = PowerOff;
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
    SetPlatform(&panel.platform);
    ResetKeyQueueState();

    std::vector<int> offered;
    int scale = 2;
    panel.window.SetSaveTarget([&](int remembered) {
      offered.push_back(remembered);
      return SaveTarget{dir.filePath(QStringLiteral("qt%1.png").arg(scale)), scale};
    });
    const mode_t umaskBefore = umask(022);
    Type(Qt::Key_S, Qt::ControlModifier);
    umask(umaskBefore);
    QVERIFY(QueuedKeys().empty());  // Ctrl+S saves; it does not press START STOP
    const QImage saved = Rgb(dir.filePath(QStringLiteral("qt2.png")));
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
    QGuiApplication::clipboard()->clear();
    Type(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QueuedKeys().empty());  // not PRINT SCREEN either
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied, DisplayImage(3).convertToFormat(QImage::Format_RGB32));

    // A file that cannot be written is reported with the system's reason.
    panel.window.SetSaveTarget([&](int) {
      return SaveTarget{dir.filePath(QStringLiteral("none/x.png")), 1};
    });
    panel.Choose(FrontPanelWindow::kSaveDisplayCommand);
    QCOMPARE(panel.boxes.size(), 1u);
    QCOMPARE(panel.boxes[0].kind, BoxKind::Error);
    QVERIFY(panel.boxes[0].text.endsWith(QStringLiteral("none/x.png: No such file or directory")));
    // A full disk (here a file size limit) leaves the earlier picture as it was, and no
    // half-written file beside it.
    QFile earlier(dir.filePath(QStringLiteral("qt2.png")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    panel.window.SetSaveTarget([&](int) { return SaveTarget{earlier.fileName(), 3}; });
    struct rlimit limit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit unlimited = limit;
    limit.rlim_cur = 512;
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
      QCOMPARE(panel.window.Zoom(), 1);
      QVERIFY(panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 1)->isChecked());
      lcd.frame[2 * kLcdWidth + 3] = 9;  // (3, 2) blue
      SetDisplayPage(0);
      panel.Choose(FrontPanelWindow::kZoomCommand + 3);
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
      panel.window.close();
    }
    PanelUnderTest again(false, false);
    QCOMPARE(again.window.Zoom(), 3);
    QCOMPARE(again.window.centralWidget()->size(), QSize(1020, 1500));
    again.window.PlaceOnDesktop();
    QCOMPARE(again.window.pos(), placed);
  }

  void displayItemIsCheckedWhileTheEnlargedDisplayIsOpen() {
    PanelUnderTest panel;
    QAction* display = panel.window.CommandAction(CmdDisplay);
    QVERIFY(display->isCheckable());
    QVERIFY(!display->isChecked());
    panel.Choose(CmdDisplay);
    QVERIFY(display->isChecked());
    panel.window.EnlargedWindow()->close();  // its own close button
    QTRY_VERIFY(!display->isChecked());
    panel.Choose(CmdDisplay);
    QVERIFY(display->isChecked());
    panel.Choose(CmdDisplay);
    QVERIFY(!display->isChecked());
  }

  void ctrlQQuits() {
    PanelUnderTest panel;
    QVERIFY(!panel.window.QuitRequested());
    Type(Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(panel.window.QuitRequested());
    QVERIFY(QueuedKeys().empty());
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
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
    QTest::newRow("control bytes") << QStringList{"\x1b[2J"} << 2 << "unknown argument '?[2J'";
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
    DesktopCommandLine c = HelpOrVersion(args);
    bool platformGiven = false;
    if (c.action == DesktopCommandLine::Run)
      c = CheckRemainingArguments(WithoutQtOptions(args, &platformGiven),
                                  DebugModeFromArguments(args));
    QCOMPARE(c.action == DesktopCommandLine::Run ? -1 : c.exitCode, exitCode);
    const std::string& text = exitCode == 2 ? c.err : c.out;
    QVERIFY2(QString::fromStdString(text).contains(printed), text.c_str());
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
    for (const auto& c : cases) {
      const std::string line = NoDisplayLine(c.environment);
      QCOMPARE(!line.empty(), c.refused);
      if (!c.refused) continue;
      QVERIFY2(line.rfind("korvan-demo: ", 0) == 0 && line.find("korvan-cli") != std::string::npos,
               line.c_str());
      QCOMPARE(std::count(line.begin(), line.end(), '\n'), std::ptrdiff_t{1});
    }
    const std::string stale = DisplayNotOpenedLine(environment(":4242\x1b[2J", "", "", false));
    QCOMPARE(stale, std::string("korvan-demo: the display :4242?[2J cannot be opened: korvan-cli "
                                "runs the instrument without a window\n"));
  }
};

QTEST_MAIN(WindowExtrasTest)
#include "window_extras_test.moc"
