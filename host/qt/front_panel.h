// The main window of the desktop program: the front-panel picture, the display child, the 17 key
// buttons, the menu bar, the two clock timers and the PC keyboard. It turns Qt events into
// host-core calls and offers the window services the host core asks for through the platform.
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QMenu;

#include "host/keys.h"
#include "host/qt/command_line.h"
#include "host/qt/display_view.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QLabel;
class KeyButton;
class DisplayView;
class EnlargedDisplay;
class PanelStage;

// The front-panel picture at 1x, and the largest View > Zoom.
inline constexpr int kPanelWidth = 340;
inline constexpr int kPanelHeight = 500;
inline constexpr int kMaxZoom = 3;

enum class BoxKind { Question, Error, Info };

// Answers a message box instead of the user (tests, scripted demonstrations). For a question the
// result is Yes (true) or No; other boxes ignore it.
using BoxAnswerFn = std::function<bool(BoxKind kind, const QString& caption, const QString& text)>;

// Where "Save Display As" writes and how large (1-3 times). The window asks with a file dialog
// that offers the remembered scale; tests answer instead. No answer: the user cancelled.
struct SaveTarget {
  QString path;
  int scale;
};
using SaveTargetFn = std::function<std::optional<SaveTarget>(int rememberedScale)>;
// Asks which movie file to open (File > Movie > Open...); an empty string: the user cancelled.
using MovieFileFn = std::function<QString()>;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrontPanelWindow(bool debugMode);
  ~FrontPanelWindow() override;

  bool DebugMode() const { return debugMode_; }
  // Places the window in the middle of the desktop (never above or left of its corner).
  void CentreOnDesktop();
  // Places the window where it was when the program last ended, if that is still on a screen;
  // else in the middle of the desktop.
  void PlaceOnDesktop();

  // View > Zoom: the whole panel at 1, 2 or 3 times its size, remembered between runs.
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);
  // The zoom factors whose window does not fit the screen are greyed out; a remembered zoom that
  // does not fit falls back to the largest that does (PlaceOnDesktop).
  void UpdateZoomChoices();

  // The stand: View > Full Screen (F11) shows the panel alone, centred on black and enlarged by
  // the largest whole factor the screen allows; Esc or F11 leaves it.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }

  // Movies besides KORVANmv.dat: File > Movie > Open..., a file dropped on the window, the recent
  // list and korvan-demo --movie play a file; Help > Tour and --tour play the built-in tour.
  // Playback loops as File > Movie > Play does. A file that cannot be read is reported, not
  // played; the tour never stands in for it.
  bool PlayMovieFile(const QString& path);
  void PlayTour();
  QStringList RecentMovies() const;
  // What the command line asked of the stand, once the window shows: full screen at once, the
  // movie or the tour as soon as the instrument runs.
  void StartStand(const StandOptions& stand);
  void SetMovieFileAsk(MovieFileFn ask) { askMovieFile_ = std::move(ask); }

  // The status bar below the panel: what state the instrument and the movie are in.
  QString StatusText() const;  // in full; the bar may shorten a long path in the middle
  void UpdateStatus();
  QLabel* StatusLabel() const { return status_; }
  // The Line menu and the status bar follow a line connected from outside (--line).
  void LineChanged();
  QMenu* LineMenu() const { return lineMenu_; }

  // File > Save Display As and Edit > Copy Display: the display in palette colours.
  void SetSaveTarget(SaveTargetFn ask) { askSaveTarget_ = std::move(ask); }
  void SaveDisplayAs();
  void CopyDisplayPicture();

  // Message boxes owned by this window.
  bool ShowBox(BoxKind kind, const QString& caption, const QString& text);
  void SetBoxAnswer(BoxAnswerFn answer) { boxAnswer_ = std::move(answer); }

  void SetCommandCheck(int command, bool checked);
  void RepaintDisplay();
  // The clock timers wake the program 21 times a second. Before the program blocks for events,
  // the timers nothing needs stop: both while the instrument is off, the 50 ms one while the
  // firmware only waits for a key (it read no tick count since the last event), never while a
  // movie records or plays. ResumeClocks, after the next event, counts in the ticks and seconds
  // that passed and starts the timers again in their old phase.
  void PauseIdleClocks();
  void ResumeClocks();
  void ToggleEnlargedDisplay();
  void CopyDisplayToClipboard();
  bool QuitRequested() const { return quitRequested_; }

  KeyButton* Key(int index) const { return keys_[index]; }
  DisplayView* Display() const { return display_; }
  // The enlarged display while it is open, else nullptr.
  QWidget* EnlargedWindow() const;
  // The menu item of a command id (90-99), or of one of the window's own commands below.
  QAction* CommandAction(int command) const;
  static constexpr int kKeyboardHelpCommand = 1000;
  static constexpr int kSaveDisplayCommand = 1001;
  static constexpr int kCopyDisplayCommand = 1002;
  static constexpr int kZoomCommand = 1010;  // + 1, 2 or 3
  static constexpr int kFullScreenCommand = 1020;
  static constexpr int kOpenMovieCommand = 1030;
  static constexpr int kTourCommand = 1031;
  static constexpr int kRecentMovieCommand = 1040;  // + 0 ... kRecentMovies - 1
  static constexpr int kRecentMovies = 5;

  static constexpr const char* kOffText = "Off \u2014 press F12 or the red key";
  static constexpr const char* kOnText = "On \u2014 F12 or the red key switches it off";
  // Playback says what it plays: the movie file (by name) or the tour built into the program.
  static constexpr const char* kPlayingText = "Playing %1 \u2014 keys are ignored";
  static constexpr const char* kBuiltInTourText = "the built-in tour";
  static constexpr const char* kRecordingText = "Recording movie to ";

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  QAction* AddCommand(QWidget* menu, const QString& text, int command);
  void Command(int command);
  void ReturnKeysToPanel();
  void SyncDisplayCheck();
  // The panel, its display and keys at a zoom, without remembering it (full screen uses this).
  void ApplyZoom(int zoom);
  // The window's frame less the panel: title bar, menu bar, status bar.
  QSize Chrome() const;
  void BuildStandMenus(QMenu* movieMenu, QMenu* view, QMenu* help);
  bool StandCommand(int command);
  void OpenMovie();
  void RememberMovie(const QString& path);
  void UpdateRecentMovies();

  bool debugMode_;
  bool quitRequested_ = false;
  int zoom_ = 1;
  bool fullScreen_ = false;
  PanelStage* stage_ = nullptr;
  QPoint normalPosition_;        // where the window was before full screen
  QMenu* recentMenu_ = nullptr;  // File > Movie > Open Recent
  // The movie file of Play, Record and Delete while an opened file stands in for it.
  std::optional<std::string> ownMoviePath_;
  QWidget* face_ = nullptr;
  QLabel* status_ = nullptr;
  QMenu* lineMenu_ = nullptr;
  DisplayView* display_ = nullptr;
  ShownPicture shownPicture_;  // what RepaintDisplay last painted
  KeyButton* keys_[kKeyCount] = {};
  EnlargedDisplay* enlarged_ = nullptr;
  QTimer secondsTimer_, tickTimer_;
  // A paused timer: since when, and how far into its period it was then.
  struct PausedTimer {
    bool paused = false;
    QElapsedTimer since;
    qint64 intoPeriodMs = 0;
  };
  PausedTimer pausedSeconds_, pausedTicks_;
  std::map<int, QAction*> actions_;
  std::map<int, bool> checks_;  // the check marks as the host core set them
  BoxAnswerFn boxAnswer_;
  SaveTargetFn askSaveTarget_;
  MovieFileFn askMovieFile_;
};
