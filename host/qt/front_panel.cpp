#include "host/qt/front_panel.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <algorithm>

#include "host/clocks.h"
#include "host/keys.h"
#include "host/movie.h"
#include "host/platform.h"
#include "host/power.h"
#include "host/qt/display_view.h"
#include "host/qt/key_button.h"
#include "host/qt/panel_art.h"
#include "host/qt/pc_keys.h"

namespace {

constexpr int kPanelWidth = 340;
constexpr int kPanelHeight = 500;

// The client area: the front-panel picture, or black if the program has none.
class PanelFace : public QWidget {
 public:
  explicit PanelFace(QWidget* parent) : QWidget(parent), picture_(PanelPicture()) {
    setFixedSize(kPanelWidth, kPanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    if (picture_.isNull())
      painter.fillRect(event->rect(), Qt::black);
    else
      painter.drawPixmap(event->rect(), picture_, event->rect());
  }

 private:
  QPixmap picture_;
};

// A menu-bar separator pushes the menus after it to the right end of the bar, the way the
// instrument's home system places "Help". Qt's own styles ignore such separators, so the menu
// bar gets a style that honours them. Native menu bars (macOS, global menus) keep their order.
class HelpOnTheRightStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

FrontPanelWindow::FrontPanelWindow(bool debugMode)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      debugMode_(debugMode) {
  setWindowTitle(QStringLiteral("KORVAN  Demo"));
  setWindowIcon(ProgramIcon());
  setFocusPolicy(Qt::StrongFocus);

  face_ = new PanelFace(this);
  setCentralWidget(face_);
  display_ = new DisplayView(debugMode, face_);
  for (int k = 0; k < kKeyCount; ++k) {
    const KeyRecord& record = keyTable[k];
    keys_[k] =
        new KeyButton(k, KeyPicture(record.upPicture), KeyPicture(record.downPicture), face_);
    keys_[k]->setToolTip(
        QStringLiteral("%1 \u2014 PC key: %2").arg(QString::fromUtf8(record.legend), PcKeysFor(k)));
  }
  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
  setFocus();

  // A timer restarted in its old phase runs its first period short; then the whole period again.
  connect(&secondsTimer_, &QTimer::timeout, [this] {
    Timer1000ms();
    if (secondsTimer_.interval() != 1000) secondsTimer_.setInterval(1000);
  });
  connect(&tickTimer_, &QTimer::timeout, [this] {
    Timer50ms();
    if (tickTimer_.interval() != 50) tickTimer_.setInterval(50);
  });
  secondsTimer_.start(1000);
  tickTimer_.start(50);
}

FrontPanelWindow::~FrontPanelWindow() = default;

QAction* FrontPanelWindow::AddCommand(QWidget* menu, const QString& text, int command) {
  auto* action = new QAction(text, menu);
  menu->addAction(action);
  actions_[command] = action;
  connect(action, &QAction::triggered, this, [this, command] { Command(command); });
  return action;
}

void FrontPanelWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto* style = new HelpOnTheRightStyle;
  style->setParent(bar);
  bar->setStyle(style);

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  AddCommand(file, QStringLiteral("&Display"), CmdDisplay);
  QMenu* movieMenu = file->addMenu(QStringLiteral("&Movie"));
  AddCommand(movieMenu, QStringLiteral("&Play"), CmdMoviePlay)->setCheckable(true);
  AddCommand(movieMenu, QStringLiteral("&Record"), CmdMovieRecord)->setCheckable(true);
  AddCommand(movieMenu, QStringLiteral("&Delete"), CmdMovieDelete);
  AddCommand(file, QStringLiteral("E&xit"), CmdExit);
  if (debugMode_) AddCommand(bar, QStringLiteral("&Copy"), CmdCopy);
  bar->addSeparator();
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  AddCommand(help, QStringLiteral("&About"), CmdAbout);
  AddCommand(help, QStringLiteral("&Keyboard"), kKeyboardHelpCommand);
}

QAction* FrontPanelWindow::CommandAction(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void FrontPanelWindow::Command(int command) {
  // Qt flips a check mark on its own when the item is chosen; the host core decides instead.
  if (QAction* action = CommandAction(command); action->isCheckable())
    action->setChecked(checks_[command]);
  if (command == kKeyboardHelpCommand)
    ShowBox(BoxKind::Info, QStringLiteral("Keyboard"), KeyboardHelpText());
  else
    MenuCommand(command);
}

void FrontPanelWindow::SetCommandCheck(int command, bool checked) {
  checks_[command] = checked;
  if (QAction* action = CommandAction(command)) action->setChecked(checked);
}

void FrontPanelWindow::CentreOnDesktop() {
  adjustSize();
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  const QSize frame = frameGeometry().size();
  const int x = std::max(0, (desktop.width() - frame.width()) / 2);
  const int y = std::max(0, (desktop.height() - frame.height()) / 2);
  move(desktop.x() + x, desktop.y() + y);
}

bool FrontPanelWindow::ShowBox(BoxKind kind, const QString& caption, const QString& text) {
  if (boxAnswer_) return boxAnswer_(kind, caption, text);
  static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                 QMessageBox::NoIcon};
  const auto buttons = kind == BoxKind::Question ? QMessageBox::Yes | QMessageBox::No
                                                 : QMessageBox::StandardButtons(QMessageBox::Ok);
  QMessageBox box(kIcons[static_cast<int>(kind)], caption, text, buttons, this);
  return box.exec() == QMessageBox::Yes;
}

namespace {
void PauseTimer(QTimer& timer, int periodMs, QElapsedTimer* since, qint64* intoPeriod,
                bool* paused) {
  if (*paused || !timer.isActive()) return;
  *intoPeriod = periodMs - std::clamp(timer.remainingTime(), 0, periodMs);
  timer.stop();
  since->start();
  *paused = true;
}

// Calls the timer's work once for every period that passed while it was paused, then starts it
// again with the rest of the period it was in.
void ResumeTimer(QTimer& timer, int periodMs, void (*work)(), const QElapsedTimer& since,
                 qint64 intoPeriod, bool* paused) {
  if (!*paused) return;
  *paused = false;
  const qint64 passed = intoPeriod + since.elapsed();
  for (qint64 n = passed / periodMs; n > 0; --n) work();
  timer.start(static_cast<int>(periodMs - passed % periodMs));
}

// A 50 ms tick missed while no movie ran: the tick count moves on. (The movie's own tick counter
// restarts whenever a recording or playback starts, so while no movie runs it does not matter.)
void CountMissedTick() {
  clocks.tickCount += 5;
}
}  // namespace

void FrontPanelWindow::RepaintDisplay() {
  display_->update();
  if (QWidget* enlarged = EnlargedWindow()) enlarged->update();
}

void FrontPanelWindow::PauseIdleClocks() {
  if (movie.state != MovieIdle) return;
  const bool off = PowerState == PowerOff;
  if (off || !clocks.ticksRead)
    PauseTimer(tickTimer_, 50, &pausedTicks_.since, &pausedTicks_.intoPeriodMs,
               &pausedTicks_.paused);
  if (off)
    PauseTimer(secondsTimer_, 1000, &pausedSeconds_.since, &pausedSeconds_.intoPeriodMs,
               &pausedSeconds_.paused);
  clocks.ticksRead = false;
}

void FrontPanelWindow::ResumeClocks() {
  ResumeTimer(secondsTimer_, 1000, Timer1000ms, pausedSeconds_.since, pausedSeconds_.intoPeriodMs,
              &pausedSeconds_.paused);
  ResumeTimer(tickTimer_, 50, CountMissedTick, pausedTicks_.since, pausedTicks_.intoPeriodMs,
              &pausedTicks_.paused);
}

QWidget* FrontPanelWindow::EnlargedWindow() const {
  return enlarged_ && enlarged_->isVisible() ? enlarged_ : nullptr;
}

void FrontPanelWindow::ToggleEnlargedDisplay() {
  if (EnlargedWindow()) {
    enlarged_->hide();  // the front panel stays where it is
    return;
  }
  if (!enlarged_) enlarged_ = new EnlargedDisplay(this, this);
  // The copy sits at the top left of the desktop, the front panel right beside it. Both windows
  // have the same kind of frame, so the copy's frame is as much wider than 640 as ours is than
  // our client area.
  const int frameExtra = frameGeometry().width() - geometry().width();
  const QPoint desktop = QGuiApplication::primaryScreen()->geometry().topLeft();
  move(desktop.x() + enlarged_->width() + frameExtra, desktop.y());
  enlarged_->move(desktop);
  enlarged_->show();
}

void FrontPanelWindow::CopyDisplayToClipboard() {
  // The display child as it is on screen (with its border in debug mode), cut to the desktop.
  const QRect onScreen(display_->mapToGlobal(QPoint(0, 0)), display_->size());
  const QRect desktop = display_->screen()->virtualGeometry();
  const int left = std::max(onScreen.left(), desktop.left());
  const int top = std::max(onScreen.top(), desktop.top());
  const int width =
      std::min(desktop.left() + desktop.width(), onScreen.left() + onScreen.width()) - left;
  const int height =
      std::min(desktop.top() + desktop.height(), onScreen.top() + onScreen.height()) - top;
  if (width <= 0 || height <= 0) return;
  QImage image(width, height, QImage::Format_RGB32);
  const QRect source(display_->mapFromGlobal(QPoint(left, top)), QSize(width, height));
  display_->render(&image, QPoint(0, 0), QRegion(source));
  QGuiApplication::clipboard()->setImage(image);
}

void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  const uint32_t count = static_cast<uint32_t>(std::max(1, event->count()));
  if (const uint32_t virtualKey = VirtualKeyOf(event->key(), event->modifiers()))
    PcKeyDown(virtualKey, count);
  for (const QChar ch : event->text()) PcChar(ch.unicode(), count);
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  quitRequested_ = true;
  if (enlarged_) enlarged_->hide();
  event->accept();
}

// Another window (a message box, another program) became active: it has the mouse now, so a
// held key button is let go.
void FrontPanelWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    for (KeyButton* key : keys_) key->LoseCapture();
  QMainWindow::changeEvent(event);
}
