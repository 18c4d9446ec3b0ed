// What the front-panel window offers a stand and its presenter: full screen, zoom that fits the
// screen, and movies opened from anywhere (File > Movie > Open..., a dropped file, the recent
// list, Help > Tour).
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "host/instrument_view.h"
#include "host/movie.h"
#include "host/qt/front_panel.h"
#include "host/qt/panel_stage.h"
#include "host/qt/screen_fit.h"

namespace {

// The recent movie list in the settings, newest first; RememberMovie keeps it to at most
// kRecentMovies absolute paths.
const QString kRecentKey = QStringLiteral("movie/recent");

// A new QSettings object on each call, always with the same organisation and application name, so
// RecentMovies and RememberMovie read and write one shared store.
QSettings WindowSettings() {
  return QSettings(QStringLiteral("korvan-demo"), QStringLiteral("korvan-demo"));
}

// Before the window is first shown its title bar is not known yet: one of this height is
// assumed, so that a zoom is never offered that the frame then pushes off the screen.
constexpr int kAssumedTitleBar = 30;

// The first local file among the dragged URLs, skipping remote ones; an empty string when there is
// no data, no URL or no local file. Drag enter and drop both use it, so a drag is only accepted if
// the drop will find a path.
QString LocalFileOf(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

// Open…, Open Recent and a separator go above the Movie menu's existing first item; on an empty
// menu value(0) gives nullptr and insertAction appends instead. All kRecentMovies recent items are
// made once here, blank, and UpdateRecentMovies labels or hides them.
void FrontPanelWindow::BuildStandMenus(QMenu* movieMenu, QMenu* view, QMenu* help) {
  QAction* first = movieMenu->actions().value(0);
  auto* open = new QAction(QStringLiteral("&Open\u2026"), movieMenu);
  movieMenu->insertAction(first, open);
  actions_[kOpenMovieCommand] = open;
  connect(open, &QAction::triggered, this, [this] { Command(kOpenMovieCommand); });
  recentMenu_ = new QMenu(QStringLiteral("Open R&ecent"), movieMenu);
  movieMenu->insertMenu(first, recentMenu_);
  for (int i = 0; i < kRecentMovies; ++i)
    AddCommand(recentMenu_, QString(), kRecentMovieCommand + i);
  movieMenu->insertSeparator(first);
  // The recent list is read from the settings again each time the menu opens, and once now so the
  // items have labels before the first opening.
  connect(movieMenu, &QMenu::aboutToShow, this, &FrontPanelWindow::UpdateRecentMovies);
  UpdateRecentMovies();

  view->addSeparator();
  QAction* full = AddCommand(view, QStringLiteral("&Full Screen"), kFullScreenCommand);
  full->setCheckable(true);
  full->setShortcut(QKeySequence(Qt::Key_F11));
  // An application shortcut, so F11 also works while another window of the program has the focus.
  full->setShortcutContext(Qt::ApplicationShortcut);
  // The View menu checks each zoom against the window's current screen every time it opens, as the
  // window may have moved to another screen.
  connect(view, &QMenu::aboutToShow, this, &FrontPanelWindow::UpdateZoomChoices);

  AddCommand(help, QStringLiteral("&Tour"), kTourCommand);
}

// True when the command belonged to the stand and was handled here; false leaves it to the caller.
// ownMoviePath_ is only cleared once SetMovieFile succeeds, so a failed switch is tried again on
// the next Play, Record or Delete.
bool FrontPanelWindow::StandCommand(int command) {
  if (command == kFullScreenCommand) {
    SetFullScreen(!fullScreen_);
  } else if (command == kOpenMovieCommand) {
    OpenMovie();
  } else if (command == kTourCommand) {
    PlayTour();
  } else if (command >= kRecentMovieCommand && command < kRecentMovieCommand + kRecentMovies) {
    const QStringList recent = RecentMovies();
    const int i = command - kRecentMovieCommand;
    // The slot index is checked, because the list can hold fewer movies than there are slots.
    if (i < recent.size()) PlayMovieFile(recent[i]);
  } else {
    // Play, Record and Delete work on the program's own movie file (KORVANmv.dat in the current
    // directory), whatever movie was opened before.
    if ((command == CmdMoviePlay || command == CmdMovieRecord || command == CmdMovieDelete) &&
        ownMoviePath_ && SetMovieFile(*ownMoviePath_))
      ownMoviePath_.reset();
    return false;
  }
  return true;
}

QSize FrontPanelWindow::Chrome() const {
  // For example, a 340x560 frame around a 340x500 stage gives chrome of 0x60. Before the first
  // show the frame equals the geometry, as no title bar is known yet, so kAssumedTitleBar is
  // added.
  QSize chrome = frameGeometry().size() - stage_->size();
  if (!isVisible() && frameGeometry() == geometry()) chrome.rheight() += kAssumedTitleBar;
  return chrome;
}

void FrontPanelWindow::UpdateZoomChoices() {
  QScreen* onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  const int fits = LargestZoomThatFits(QSize(kPanelWidth, kPanelHeight), Chrome(),
                                       onScreen->availableGeometry().size(), kMaxZoom);
  // Zoom z is enabled only for z from 1 up to the largest factor that fits.
  for (int z = 1; z <= kMaxZoom; ++z)
    if (QAction* action = CommandAction(kZoomCommand + z)) action->setEnabled(z <= fits);
}

void FrontPanelWindow::SetFullScreen(bool on) {
  // Repeating the current state returns early, so normalPosition_ is never overwritten with the
  // full-screen position.
  if (on == fullScreen_) return;
  if (QAction* action = CommandAction(kFullScreenCommand)) action->setChecked(on);
  QScreen* onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  if (on) {
    normalPosition_ = pos();
    fullScreen_ = true;
    menuBar()->hide();
    statusBar()->hide();
    // The fixed-size constraint and the size limits would keep the window at panel size; lifting
    // them lets it grow to the whole screen.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    stage_->setMinimumSize(0, 0);
    stage_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
    // Without a window manager nobody else makes the window cover the screen.
    setGeometry(onScreen->geometry());
    ApplyZoom(FullScreenFactor(QSize(kPanelWidth, kPanelHeight), onScreen->geometry().size()));
  } else {
    fullScreen_ = false;
    showNormal();
    menuBar()->show();
    statusBar()->show();
    // zoom_ still holds the remembered zoom, since ApplyZoom leaves it untouched. SetFixedSize
    // comes back only after it, so adjustSize shrinks the window to the zoomed panel.
    ApplyZoom(zoom_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    move(normalPosition_);
    UpdateStatus();
  }
  // The focus returns to the window so that key presses reach keyPressEvent again.
  setFocus(Qt::OtherFocusReason);
}

bool FrontPanelWindow::PlayMovieFile(const QString& path) {
  const QString caption = QStringLiteral("Movie");
  // Refused while a movie records; the file is opened and closed only to check that it can be
  // read, and a folder gets its own message.
  if (CurrentMovie().state == MovieRecording) {
    ShowBox(BoxKind::Error, caption,
            QStringLiteral("A movie is being recorded; File \u203a Movie \u203a Record stops it."));
    return false;
  }
  const QFileInfo info(path);
  QFile file(path);
  QString problem;
  if (info.isDir())
    problem = QStringLiteral("is a folder, not a movie");
  else if (!file.open(QIODevice::ReadOnly))
    problem = file.errorString();
  if (!problem.isEmpty()) {
    ShowBox(BoxKind::Error, caption, QStringLiteral("%1: %2").arg(path, problem));
    return false;
  }
  file.close();
  const QString absolute = info.absoluteFilePath();
  // The first opened movie saves the program's own file, and later ones keep it. At that point
  // CurrentMovie().file may already name an opened movie.
  if (!ownMoviePath_) ownMoviePath_ = CurrentMovie().file;
  PlayMovie(MovieFromFile, QFile::encodeName(absolute).toStdString());
  RememberMovie(absolute);
  UpdateStatus();
  return true;
}

void FrontPanelWindow::PlayTour() {
  const MovieStatus movie = CurrentMovie();
  // Unlike PlayMovieFile, the tour is ignored without a message while recording, and the current
  // movie file name stays as it is.
  if (movie.state == MovieRecording) return;
  PlayMovie(MovieBuiltIn, movie.file);
  UpdateStatus();
}

void FrontPanelWindow::OpenMovie() {
  QString path;
  if (askMovieFile_) {
    path = askMovieFile_();
  } else {
    const QStringList recent = RecentMovies();
    // The dialog starts in the folder of the newest recent movie, else in the current directory;
    // an empty answer means cancel, and nothing plays.
    const QString folder = recent.isEmpty() ? QDir::currentPath() : QFileInfo(recent[0]).path();
    path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Movie"), folder,
                                        QStringLiteral("Key movies (*.dat);;All files (*)"));
  }
  if (!path.isEmpty()) PlayMovieFile(path);
}

QStringList FrontPanelWindow::RecentMovies() const {
  return WindowSettings().value(kRecentKey).toStringList();
}

void FrontPanelWindow::RememberMovie(const QString& path) {
  // A path already in the list moves to the front, with no duplicate. With [a,b,c,d,e], playing c
  // gives [c,a,b,d,e]; playing a new f gives [f,a,b,c,d,e], trimmed to [f,a,b,c,d].
  QStringList recent = RecentMovies();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentMovies) recent.removeLast();
  WindowSettings().setValue(kRecentKey, recent);
  UpdateRecentMovies();
}

void FrontPanelWindow::UpdateRecentMovies() {
  const QStringList recent = RecentMovies();
  for (int i = 0; i < kRecentMovies; ++i) {
    QAction* action = CommandAction(kRecentMovieCommand + i);
    if (!action) continue;
    action->setVisible(i < recent.size());
    if (i < recent.size()) {
      // A label such as "&1  tour.dat", with the full path in the tooltip and the status tip.
      action->setText(QStringLiteral("&%1  %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
      action->setToolTip(recent[i]);
      action->setStatusTip(recent[i]);
    }
  }
  if (recentMenu_) recentMenu_->setEnabled(!recent.isEmpty());
}

void FrontPanelWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFileOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FrontPanelWindow::dropEvent(QDropEvent* event) {
  const QString path = LocalFileOf(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  PlayMovieFile(path);
}

// Full screen takes effect at once. The movie or the tour is queued until the event loop next
// runs, and a movie path wins over the tour.
void FrontPanelWindow::StartStand(const StandOptions& stand) {
  if (stand.fullScreen) SetFullScreen(true);
  const QString path = QString::fromLocal8Bit(stand.moviePath.c_str());
  if (!path.isEmpty())
    QTimer::singleShot(0, this, [this, path] { PlayMovieFile(path); });
  else if (stand.tour)
    QTimer::singleShot(0, this, &FrontPanelWindow::PlayTour);
}
