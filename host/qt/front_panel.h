// The main window of the desktop program: the front-panel picture, the display child, the 17 key
// buttons, the menu bar, the two clock timers and the PC keyboard. It turns Qt events into
// host-core calls and offers the window services the host core asks for through the platform.
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <map>

#include "host/keys.h"

class QAction;
class KeyButton;
class DisplayView;
class EnlargedDisplay;

enum class BoxKind { Question, Error, Info };

// Answers a message box instead of the user (tests, scripted demonstrations). For a question the
// result is Yes (true) or No; other boxes ignore it.
using BoxAnswerFn = std::function<bool(BoxKind kind, const QString& caption, const QString& text)>;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrontPanelWindow(bool debugMode);
  ~FrontPanelWindow() override;

  bool DebugMode() const { return debugMode_; }
  // Places the window in the middle of the desktop (never above or left of its corner).
  void CentreOnDesktop();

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
  // The menu item of a command id (90-99), or of the keyboard help box (kKeyboardHelpCommand).
  QAction* CommandAction(int command) const;
  static constexpr int kKeyboardHelpCommand = 1000;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  QAction* AddCommand(QWidget* menu, const QString& text, int command);
  void Command(int command);

  bool debugMode_;
  bool quitRequested_ = false;
  QWidget* face_ = nullptr;
  DisplayView* display_ = nullptr;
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
};
