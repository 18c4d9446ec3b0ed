// The stand and the presenter: full screen, zoom that fits the screen, movies opened from files,
// dropped or recent, the tour from the Help menu and the command line, the enlarged display at
// whole factors, and where Save Display As proposes to write.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "host/instrument_view.h"
#include "host/lcd.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/qt/command_line.h"
#include "host/qt/display_view.h"
#include "host/qt/save_path.h"
#include "host/qt/screen_fit.h"
#include "resources/tour_movie.h"
#include "tests/support/qt_test_support.h"

using Keys = std::vector<KeyIndex>;

namespace {

// On failure QVERIFY returns only from this helper, so the calling test continues and fails later
// on the missing file.
void WriteMovie(const QString& path, const std::vector<unsigned char>& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Power on one second into the pass.
const std::vector<unsigned char> kPowerOnMovie = {0, 20, 0, 0, 0};

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class StandTest : public QObject {
  Q_OBJECT

 private slots:
  // With a 340 x 500 panel: 1040 high fails 2x (1075); 768 fails 2x; 2560 x 1600 fits 3x (1020 x
  // 1575); 300 x 400 fits nothing and still gets 1.
  void zoomFitsTheScreenOrIsNotOffered_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("largest");
    // Title, menu and status bars: 75 pixels high, no frame at the sides.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 2;
    QTest::newRow("1920 x 1080 less a 40 px panel") << QSize(1920, 1040) << 1;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << 1;
    QTest::newRow("2560 x 1600") << QSize(2560, 1600) << 3;
    QTest::newRow("smaller than 1x") << QSize(300, 400) << 1;
  }
  void zoomFitsTheScreenOrIsNotOffered() {
    QFETCH(QSize, screen);
    QFETCH(int, largest);
    QCOMPARE(LargestZoomThatFits(QSize(kPanelWidth, kPanelHeight), QSize(0, 75), screen, 3),
             largest);
  }

  // 1366 / 340 = 4 but 768 / 500 = 1; 3840 x 2160 gives 11 and 4; 200 x 200 gives 0 and is raised
  // to 1.
  void fullScreenFactorIsWholeAndFits() {
    const QSize panel(kPanelWidth, kPanelHeight);
    QCOMPARE(FullScreenFactor(panel, QSize(1920, 1080)), 2);
    QCOMPARE(FullScreenFactor(panel, QSize(1366, 768)), 1);
    QCOMPARE(FullScreenFactor(panel, QSize(3840, 2160)), 4);
    QCOMPARE(FullScreenFactor(panel, QSize(200, 200)), 1);
  }

  // At 2x the panel alone is 1000 high, more than the 800 available, so only 1x stays enabled.
  void zoomsThatDoNotFitAreGreyedOut() {
    PanelUnderTest panel;
    panel.window.UpdateZoomChoices();
    // Offscreen the screen is 800 x 800: only 1x fits.
    QCOMPARE(panel.window.screen()->availableGeometry().size(), QSize(800, 800));
    QVERIFY(panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 1)->isEnabled());
    QVERIFY(!panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 2)->isEnabled());
    QVERIFY(!panel.window.CommandAction(FrontPanelWindow::kZoomCommand + 3)->isEnabled());
    // The shortcut of a disabled action does not trigger, so the zoom stays at 1.
    QTest::keyClick(&panel.window, Qt::Key_2, Qt::ControlModifier);  // its shortcut: nothing
    QCOMPARE(panel.window.Zoom(), 1);
  }

  void fullScreenCentresThePanelOnBlackAndEscOrF11LeavesIt() {
    PanelUnderTest panel;
    panel.window.move(30, 20);
    QTest::keyClick(&panel.window, Qt::Key_F11);
    QVERIFY(panel.window.FullScreen());
    QVERIFY(panel.window.CommandAction(FrontPanelWindow::kFullScreenCommand)->isChecked());
    const QRect screen = panel.window.screen()->geometry();
    QTRY_COMPARE(panel.window.geometry(), screen);
    QVERIFY(!panel.window.menuBar()->isVisible());
    QVERIFY(!panel.window.statusBar()->isVisible());
    // 800 x 800: the panel at 1x in the middle, black around it.
    QWidget* face = panel.window.Display()->parentWidget();
    // (800 - 340) / 2 = 230 and (800 - 500) / 2 = 150.
    QTRY_COMPARE(face->geometry(), QRect(230, 150, kPanelWidth, kPanelHeight));
    const QImage shown = panel.window.grab().toImage();
    QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(795, 795), QColor(Qt::black));
    // The keys work where they are drawn.
    QTest::mouseClick(panel.window.windowHandle(), Qt::LeftButton, {}, panel.KeyCentre(KiEnter));
    // QueuedKeys lists the instrument keys received so far.
    QCOMPARE(QueuedKeys(), (Keys{KiEnter}));
    // Esc leaves full screen and goes nowhere else; then it is the instrument's again.
    QTest::keyClick(&panel.window, Qt::Key_Escape);
    QVERIFY(!panel.window.FullScreen());
    QCOMPARE(QueuedKeys(), (Keys{KiEnter}));
    QTRY_VERIFY(panel.window.menuBar()->isVisible());
    QVERIFY(panel.window.statusBar()->isVisible());
    QCOMPARE(panel.window.centralWidget()->size(), QSize(kPanelWidth, kPanelHeight));
    // Leaving full screen restores the position held before it.
    QCOMPARE(panel.window.pos(), QPoint(30, 20));
    QTest::keyClick(&panel.window, Qt::Key_Escape);
    QCOMPARE(QueuedKeys(), (Keys{KiEnter, KiEsc}));
    // F11 both ways.
    QTest::keyClick(&panel.window, Qt::Key_F11);
    QVERIFY(panel.window.FullScreen());
    QTest::keyClick(&panel.window, Qt::Key_F11);
    QVERIFY(!panel.window.FullScreen());
    QCOMPARE(QueuedKeys(), (Keys{KiEnter, KiEsc}));
  }

  // korvan-demo --tour --fullscreen: five seconds after the start, with no click, the tour runs,
  // the display is lit and the window covers the screen.
  void tourFullScreenRunsByItself() {
    // The timer's checks run inside Run(), which blocks until CmdExit ends the session; the
    // results are asserted afterwards. SetBuiltInMovie is reset so later tests have no built-in
    // movie.
    PanelUnderTest panel;
    SetBuiltInMovie(kTourMovie, kTourMovieSize);
    std::vector<std::string> arguments = {"--tour", "--fullscreen"};
    StandOptions stand;
    // TakeStandOptions removes the options it consumes, so a full parse leaves the vector empty.
    QCOMPARE(TakeStandOptions(&arguments, &stand).action, DesktopCommandLine::Run);
    QVERIFY(arguments.empty());
    panel.window.StartStand(stand);
    bool playing = false, lit = false, covers = false;
    QTimer::singleShot(5000, [&] {
      const MovieStatus movie = CurrentMovie();
      playing = movie.state == MoviePlaying && movie.source == MovieBuiltIn;
      lit = InstrumentPower() == PowerOn && DisplayShowsFrame();
      covers = panel.window.geometry() == panel.window.screen()->geometry();
      panel.Choose(CmdExit);
    });
    QCOMPARE(panel.session.Run(), 0);
    SetBuiltInMovie(nullptr, 0);
    QVERIFY(playing);
    QVERIFY(lit);
    QVERIFY(covers);
  }

  // MOVIE in a row is replaced by the path of a real movie file in a temporary folder.
  void standOptionsOnTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");  // empty: accepted
    QTest::newRow("tour") << QStringList{"--tour"} << "";
    QTest::newRow("movie=") << QStringList{"--movie=MOVIE"} << "";
    QTest::newRow("movie, full screen, Qt's own")
        << QStringList{"--movie", "MOVIE", "--fullscreen"} << "";
    QTest::newRow("both") << QStringList{"--tour", "--movie", "MOVIE"}
                          << "korvan-demo: --movie and --tour exclude each other";
    QTest::newRow("twice") << QStringList{"--fullscreen", "--fullscreen"}
                           << "korvan-demo: option --fullscreen given more than once";
    QTest::newRow("no file name") << QStringList{"--movie"}
                                  << "korvan-demo: option --movie needs a file name";
    QTest::newRow("missing file") << QStringList{"--movie", "gone.dat"}
                                  << "gone.dat: No such file or directory";
  }
  void standOptionsOnTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString moviePath = dir.filePath(QStringLiteral("m.dat"));
    WriteMovie(moviePath, kPowerOnMovie);
    std::vector<std::string> args;
    for (const QString& a : arguments) {
      QString b = a;
      args.push_back(b.replace(QStringLiteral("MOVIE"), moviePath).toStdString());
    }
    // The relative name gone.dat is then resolved inside the temporary folder; the current
    // directory is moved back to the root right after the parse.
    QDir::setCurrent(dir.path());
    StandOptions stand;
    const DesktopCommandLine c = TakeStandOptions(&args, &stand);
    QDir::setCurrent(QDir::rootPath());
    if (error.isEmpty()) {
      QCOMPARE(c.action, DesktopCommandLine::Run);
      QVERIFY(args.empty());
      QCOMPARE(stand.tour, arguments.contains("--tour"));
      QCOMPARE(stand.fullScreen, arguments.contains("--fullscreen"));
      // With --tour no movie path is kept.
      QCOMPARE(QString::fromStdString(stand.moviePath),
               arguments.contains("--tour") ? "" : moviePath);
    } else {
      QCOMPARE(c.action, DesktopCommandLine::Exit);
      QCOMPARE(c.exitCode, 2);
      // Only the first line of the error text is compared.
      QCOMPARE(QString::fromStdString(c.err).section('\n', 0, 0), error);
    }
  }

  // The recent list holds the newest first, and choosing an entry moves it to the front.
  void openDroppedAndRecentMoviesPlayInALoop() {
    PanelUnderTest panel;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.dat"));
    const QString second = dir.filePath(QStringLiteral("second.dat"));
    WriteMovie(first, kPowerOnMovie);
    WriteMovie(second, kPowerOnMovie);
    QVERIFY(!panel.window.CommandAction(FrontPanelWindow::kRecentMovieCommand)->isVisible());
    // File > Movie > Open...
    panel.window.SetMovieFileAsk([&] { return first; });
    panel.Choose(FrontPanelWindow::kOpenMovieCommand);
    QCOMPARE(CurrentMovie().state, MoviePlaying);
    QCOMPARE(CurrentMovie().source, MovieFromFile);
    QCOMPARE(QString::fromStdString(CurrentMovie().file), first);
    QCOMPARE(panel.window.StatusText(),
             QString::fromUtf8("Playing first.dat \u2014 keys are ignored"));
    // A file dropped on the window takes over.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second)});
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop event is delivered straight to the window instead of through a real drag.
    static_cast<QObject&>(panel.window).event(&drop);  // as Qt's drag and drop delivers it
    QCOMPARE(QString::fromStdString(CurrentMovie().file), second);
    QCOMPARE(CurrentMovie().state, MoviePlaying);
    QCOMPARE(panel.window.RecentMovies(), (QStringList{second, first}));
    QAction* recent = panel.window.CommandAction(FrontPanelWindow::kRecentMovieCommand + 1);
    QVERIFY(recent->isVisible());
    QVERIFY(recent->text().contains(QStringLiteral("first.dat")));
    panel.Choose(FrontPanelWindow::kRecentMovieCommand + 1);
    QCOMPARE(QString::fromStdString(CurrentMovie().file), first);
    QCOMPARE(panel.window.RecentMovies(), (QStringList{first, second}));
    // A file that cannot be read is reported and changes nothing.
    panel.window.SetMovieFileAsk([&] { return dir.filePath(QStringLiteral("gone.dat")); });
    panel.Choose(FrontPanelWindow::kOpenMovieCommand);
    // A missing file and, below, a folder each give one warning box and leave the playing movie
    // unchanged.
    QCOMPARE(panel.boxes.size(), size_t{1});
    QVERIFY(panel.boxes[0].text.endsWith(QStringLiteral("gone.dat: No such file or directory")));
    QCOMPARE(QString::fromStdString(CurrentMovie().file), first);
    panel.window.SetMovieFileAsk([&] { return dir.path(); });
    panel.Choose(FrontPanelWindow::kOpenMovieCommand);
    QCOMPARE(panel.boxes.size(), size_t{2});
    QCOMPARE(QString::fromStdString(CurrentMovie().file), first);
    // Play stops it; Play, Record and Delete then mean KORVANmv.dat in the current directory
    // again, never the file opened (Record would offer to delete it).
    panel.Choose(CmdMoviePlay);
    QCOMPARE(CurrentMovie().state, MovieIdle);
    QDir::setCurrent(dir.path());
    // The question that Delete asks is answered no, so the opened file stays; the movie file is
    // back to the default name.
    panel.answers = {false};
    panel.Choose(CmdMovieDelete);
    QCOMPARE(CurrentMovie().file, std::string(kDefaultMovieFile));
    QVERIFY(QFile::exists(first));
    QDir::setCurrent(QDir::rootPath());
  }

  void helpTourPlaysTheBuiltInTourEvenOverAMovie() {
    PanelUnderTest panel;
    SetBuiltInMovie(kTourMovie, kTourMovieSize);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m.dat"));
    WriteMovie(file, kPowerOnMovie);
    // PlayMovieFile reports whether playback started.
    QVERIFY(panel.window.PlayMovieFile(file));
    panel.Choose(FrontPanelWindow::kTourCommand);
    QCOMPARE(CurrentMovie().state, MoviePlaying);
    QCOMPARE(CurrentMovie().source, MovieBuiltIn);
    QCOMPARE(panel.window.StatusText(),
             QString::fromUtf8("Playing the built-in tour \u2014 keys are ignored"));
    QVERIFY(panel.window.CommandAction(CmdMoviePlay)->isChecked());
    SetBuiltInMovie(nullptr, 0);
  }

  void enlargedDisplayResizesByWholeFactors() {
    PanelUnderTest panel;
    // Sets the display pixel at column 3, row 2 before the enlarged window shows it.
    lcd.frame[2 * kLcdWidth + 3] = 9;  // (3, 2) blue
    SetDisplayPage(0);
    panel.Choose(CmdDisplay);
    auto* enlarged = static_cast<EnlargedDisplay*>(panel.window.EnlargedWindow());
    QVERIFY(enlarged);
    QCOMPARE(enlarged->size(), QSize(640, 480));
    // 640 x 480 is twice the display size.
    QCOMPARE(enlarged->sizeIncrement(), QSize(kLcdWidth, kLcdHeight));
    // At 1000 x 800 the largest whole factor is 3 (960 x 720), centred at (20, 40); pixel (3, 2)
    // then covers x 20 + 9 to 31 and y 40 + 6 to 48.
    enlarged->resize(1000, 800);
    QTRY_COMPARE(enlarged->size(), QSize(1000, 800));
    // 3x (960 x 720) in the middle; display pixel (3, 2) is the square (29..31, 46..48).
    QCOMPARE(enlarged->PictureRect(), QRect(20, 40, 960, 720));
    const QImage shown = enlarged->grab().toImage();
    const QColor blue(0, 0, 255);
    // The square's opposite corners are blue and the pixels just outside it are black.
    for (QPoint p : {QPoint(29, 46), QPoint(31, 48)}) QCOMPARE(shown.pixelColor(p), blue);
    for (QPoint p : {QPoint(28, 46), QPoint(32, 48), QPoint(10, 10)})
      QCOMPARE(shown.pixelColor(p), QColor(Qt::black));
  }

  // The first Save Display As: a folder that exists and may be written, never the root, and a
  // name that counts up.
  void saveDisplayAsProposesAWritableFolderAndACountingName() {
    QTemporaryDir dir;
    // The temporary folder as the current directory guarantees a writable candidate.
    QDir::setCurrent(dir.path());
    const QString proposed = ProposedDisplayPath(QString());
    const QFileInfo info(proposed);
    QVERIFY(info.dir().exists());
    QVERIFY(QFileInfo(info.absolutePath()).isWritable());
    QVERIFY(info.absolutePath() != QDir::rootPath());
    QCOMPARE(info.fileName(), QStringLiteral("korvan-display-001.png"));
    // The folder used last comes first; a remembered folder that has gone does not.
    QCOMPARE(QFileInfo(ProposedDisplayPath(dir.path())).absolutePath(),
             QDir(dir.path()).absolutePath());
    // A folder that no longer exists is skipped, so the proposal equals the one with no remembered
    // folder.
    QCOMPARE(ProposedDisplayPath(dir.filePath(QStringLiteral("gone"))), proposed);
    QFile(dir.filePath(QStringLiteral("korvan-display-001.png"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("korvan-display-003.png"))).open(QIODevice::WriteOnly);
    // 001 and 003 exist, so the first gap, 002, is proposed.
    QCOMPARE(NextDisplayFileName(dir.path()), QStringLiteral("korvan-display-002.png"));
    QDir::setCurrent(QDir::rootPath());
  }
};

// Creates the application object and runs every test slot in order.
QTEST_MAIN(StandTest)
#include "stand_test.moc"
