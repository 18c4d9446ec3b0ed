#include "host/qt/front_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "host/atomic_file.h"
#include "host/clocks.h"
#include "host/instrument_view.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/lcd.h"
#include "host/menu_commands.h"
#include "host/movie.h"
#include "host/platform.h"
#include "host/power.h"
#include "host/qt/display_view.h"
#include "host/qt/key_button.h"
#include "host/qt/line_menu.h"
#include "host/qt/panel_art.h"
#include "host/qt/panel_stage.h"
#include "host/qt/pc_keys.h"
#include "host/qt/save_path.h"
#include "host/qt/screen_fit.h"

namespace {

// The window's own settings, kept between runs (position, zoom, the scale of saved pictures).
std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QStringLiteral("korvan-demo"), QStringLiteral("korvan-demo"));
}

// The client area: the front-panel picture, or black if the program has none.
class PanelFace : public QWidget {
 public:
  explicit PanelFace(QWidget* parent) : QWidget(parent), picture_(PanelPicture()) {
    SetZoom(1);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void SetZoom(int zoom) {
    zoom_ = zoom;
    setFixedSize(kPanelWidth * zoom, kPanelHeight * zoom);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    if (picture_.isNull()) {
      painter.fillRect(event->rect(), Qt::black);
    } else {
      painter.scale(zoom_, zoom_);  // nearest neighbour: every panel pixel a sharp square
      painter.drawPixmap(0, 0, picture_);
    }
  }

 private:
  QPixmap picture_;
  int zoom_ = 1;
};

// Asks where to save the display and at what scale: a file dialog with a size choice.
std::optional<SaveTarget> AskSaveTarget(QWidget* parent, int rememberedScale) {
  const auto settings = Settings();
  QFileDialog dialog(parent, QStringLiteral("Save Display As"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // so the size choice can join it
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PNG pictures (*.png)"));
  dialog.setDefaultSuffix(QStringLiteral("png"));
  // Never the dialog's "Computer" view, where nothing may be written: a folder that exists and
  // may be written, and a name that counts up.
  const QString proposed =
      ProposedDisplayPath(settings->value(QStringLiteral("display/saveDirectory")).toString());
  dialog.setDirectory(QFileInfo(proposed).absolutePath());
  dialog.selectFile(proposed);
  auto* size = new QComboBox(&dialog);
  for (int scale = 1; scale <= kMaxZoom; ++scale)
    size->addItem(QStringLiteral("%1\u00d7  (%2 \u00d7 %3)")
                      .arg(scale)
                      .arg(kLcdWidth * scale)
                      .arg(kLcdHeight * scale));
  size->setCurrentIndex(std::clamp(rememberedScale, 1, kMaxZoom) - 1);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Size:"), &dialog), row, 0);
    grid->addWidget(size, row, 1);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  settings->setValue(QStringLiteral("display/saveDirectory"), dialog.directory().absolutePath());
  return SaveTarget{dialog.selectedFiles().first(), size->currentIndex() + 1};
}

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

  stage_ = new PanelStage(this);
  face_ = new PanelFace(stage_);
  stage_->SetPanel(face_);
  // Full screen, the panel grows by the largest whole factor the screen allows.
  stage_->SetResized([this](QSize size) {
    if (fullScreen_) ApplyZoom(FullScreenFactor(QSize(kPanelWidth, kPanelHeight), size));
  });
  setCentralWidget(stage_);
  setAcceptDrops(true);  // a movie file dropped on the window plays
  display_ = new DisplayView(debugMode, face_);
  for (int k = 0; k < kKeyCount; ++k) {
    const KeyRecord& record = keyTable[k];
    keys_[k] =
        new KeyButton(k, KeyPicture(record.upPicture), KeyPicture(record.downPicture), face_);
    keys_[k]->setToolTip(
        QStringLiteral("%1 \u2014 PC key: %2").arg(QString::fromUtf8(record.legend), PcKeysFor(k)));
  }
  BuildMenus();
  // Below the panel, outside the instrument's picture: what to do and what the movie does.
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // never widens the window
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(status_, 1);
  UpdateStatus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
  setFocus();
  const auto settings = Settings();
  SetZoom(settings->value(QStringLiteral("view/zoom"), 1).toInt());

  // A timer restarted in its old phase runs its first period short; then the whole period again.
  connect(&secondsTimer_, &QTimer::timeout, [this] {
    Timer1000ms();
    if (secondsTimer_.interval() != 1000) secondsTimer_.setInterval(1000);
  });
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    Timer50ms();
    UpdateStatus();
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
  // A closed menu hands the keyboard back to the instrument (see ReturnKeysToPanel).
  if (auto* popup = qobject_cast<QMenu*>(menu); popup && !popup->property("korvan").isValid()) {
    popup->setProperty("korvan", true);
    connect(popup, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, &FrontPanelWindow::ReturnKeysToPanel); });
  }
  return action;
}

// Closing a menu with Esc leaves Qt's menu bar holding the keyboard (the next Down would open
// File, Enter would run its first item) with no visible cue. While no popup or dialog is open the
// instrument's keys belong to the instrument; the menu bar is reached by the mouse or by Alt.
void FrontPanelWindow::ReturnKeysToPanel() {
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
  if (menuBar()->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void FrontPanelWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto* style = new HelpOnTheRightStyle;
  style->setParent(bar);
  bar->setStyle(style);

  // The window's own shortcuts work from the enlarged display too, and never reach the
  // instrument: Ctrl+S saves, it does not press START STOP (S).
  auto shortcut = [](QAction* action, const QKeySequence& keys) {
    action->setShortcut(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
  };
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  AddCommand(file, QStringLiteral("&Display"), CmdDisplay)->setCheckable(true);
  shortcut(AddCommand(file, QStringLiteral("&Save Display As\u2026"), kSaveDisplayCommand),
           QKeySequence(Qt::CTRL | Qt::Key_S));
  QMenu* movieMenu = file->addMenu(QStringLiteral("&Movie"));
  AddCommand(movieMenu, QStringLiteral("&Play"), CmdMoviePlay)->setCheckable(true);
  AddCommand(movieMenu, QStringLiteral("&Record"), CmdMovieRecord)->setCheckable(true);
  AddCommand(movieMenu, QStringLiteral("&Delete"), CmdMovieDelete);
  file->addSeparator();
  shortcut(AddCommand(file, QStringLiteral("E&xit"), CmdExit), QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  shortcut(AddCommand(edit, QStringLiteral("&Copy Display"), kCopyDisplayCommand),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  QMenu* zoom = view->addMenu(QStringLiteral("&Zoom"));
  auto* zoomGroup = new QActionGroup(zoom);
  for (int z = 1; z <= kMaxZoom; ++z) {
    QAction* action =
        shortcut(AddCommand(zoom, QStringLiteral("&%1\u00d7").arg(z), kZoomCommand + z),
                 QKeySequence(Qt::CTRL | (Qt::Key_0 + z)));
    action->setCheckable(true);
    zoomGroup->addAction(action);
  }
  lineMenu_ = BuildLineMenu(
      this, [this] { UpdateStatus(); },
      [this] { QTimer::singleShot(0, this, &FrontPanelWindow::ReturnKeysToPanel); });
  bar->addMenu(lineMenu_);
  if (debugMode_) AddCommand(bar, QStringLiteral("&Copy"), CmdCopy);
  bar->addSeparator();
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  AddCommand(help, QStringLiteral("&About"), CmdAbout);
  AddCommand(help, QStringLiteral("&Keyboard"), kKeyboardHelpCommand);
  BuildStandMenus(movieMenu, view, help);
  // Full screen hides the menu bar; the shortcuts still work because the window carries them.
  for (const auto& [command, action] : actions_)
    if (!action->shortcut().isEmpty()) addAction(action);
}

QAction* FrontPanelWindow::CommandAction(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void FrontPanelWindow::Command(int command) {
  if (command > kZoomCommand && command <= kZoomCommand + kMaxZoom)
    return SetZoom(command - kZoomCommand);
  if (StandCommand(command)) return;
  // Qt flips a check mark on its own when the item is chosen; the host core decides instead.
  if (QAction* action = CommandAction(command); action->isCheckable())
    action->setChecked(checks_[command]);
  if (command == kKeyboardHelpCommand)
    ShowBox(BoxKind::Info, QStringLiteral("Keyboard"), KeyboardHelpText());
  else if (command == kSaveDisplayCommand)
    SaveDisplayAs();
  else if (command == kCopyDisplayCommand)
    CopyDisplayPicture();
  else
    MenuCommand(command);
  MovieLineAfterCommand(command, lineMenu_, this);
  if (command == CmdDisplay) SyncDisplayCheck();
}

void FrontPanelWindow::SyncDisplayCheck() {
  if (QAction* action = CommandAction(CmdDisplay)) action->setChecked(EnlargedWindow() != nullptr);
}

bool FrontPanelWindow::eventFilter(QObject* watched, QEvent* event) {
  // The enlarged display closed by its own close button unchecks File > Display.
  if (watched == enlarged_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
    QTimer::singleShot(0, this, &FrontPanelWindow::SyncDisplayCheck);
  return QMainWindow::eventFilter(watched, event);
}

void FrontPanelWindow::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  zoom_ = zoom;
  if (QAction* action = CommandAction(kZoomCommand + zoom)) action->setChecked(true);
  const auto settings = Settings();
  settings->setValue(QStringLiteral("view/zoom"), zoom);
  if (fullScreen_) return;  // the stand keeps its own factor; this one applies on leaving
  ApplyZoom(zoom);
  UpdateStatus();
  adjustSize();
}

void FrontPanelWindow::ApplyZoom(int zoom) {
  static_cast<PanelFace*>(face_)->SetZoom(zoom);
  display_->SetZoom(zoom);
  for (KeyButton* key : keys_) key->SetZoom(zoom);
  if (!fullScreen_) stage_->setFixedSize(face_->size());
  stage_->CentrePanel();
}

QString FrontPanelWindow::StatusText() const {
  const MovieStatus movie = CurrentMovie();
  if (movie.state == MovieRecording)
    return QString::fromUtf8(kRecordingText) +
           QFileInfo(QString::fromStdString(movie.file)).absoluteFilePath();
  if (movie.state == MoviePlaying)
    return QString::fromUtf8(kPlayingText)
        .arg(movie.source == MovieBuiltIn
                 ? QString::fromUtf8(kBuiltInTourText)
                 : QFileInfo(QString::fromStdString(movie.file)).fileName());
  return QString::fromUtf8(InstrumentPower() == PowerOff ? kOffText : kOnText) + LineStatusSuffix();
}

void FrontPanelWindow::LineChanged() {
  SyncLineMenu(lineMenu_);
  UpdateStatus();
}

void FrontPanelWindow::UpdateStatus() {
  const QString text = StatusText();
  if (status_->toolTip() == text && status_->property("zoom").toInt() == zoom_) return;
  status_->setToolTip(text);
  status_->setProperty("zoom", zoom_);
  const int room = kPanelWidth * std::max(1, face_->width() / kPanelWidth) - 16;
  status_->setText(status_->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void FrontPanelWindow::SaveDisplayAs() {
  // The picture of the moment the command was chosen, not of after the dialog.
  const QImage picture = DisplayImage();
  const auto settings = Settings();
  const int remembered = settings->value(QStringLiteral("display/saveScale"), 2).toInt();
  const std::optional<SaveTarget> target =
      askSaveTarget_ ? askSaveTarget_(remembered) : AskSaveTarget(this, remembered);
  if (!target) return;
  const int scale = std::clamp(target->scale, 1, kMaxZoom);
  settings->setValue(QStringLiteral("display/saveScale"), scale);
  // Encoded in memory, then written beside the chosen file and renamed over it once complete
  // (the host's writer, which checks every write): a full disk leaves an earlier picture of that
  // name as it was.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  QString problem;
  if (!writer.write(EnlargedImage(picture, scale))) {
    problem = QStringLiteral("%1: %2").arg(target->path, writer.errorString());
  } else if (const std::string e = WriteFileAtomically(
                 QFile::encodeName(target->path).toStdString(),
                 std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
             !e.empty()) {
    problem = QString::fromLocal8Bit(e.c_str());
  }
  if (!problem.isEmpty()) ShowBox(BoxKind::Error, QStringLiteral("Save Display As"), problem);
}

void FrontPanelWindow::CopyDisplayPicture() {
  const auto settings = Settings();
  const int scale =
      std::clamp(settings->value(QStringLiteral("display/saveScale"), 2).toInt(), 1, kMaxZoom);
  QGuiApplication::clipboard()->setImage(DisplayImage(scale));
}

void FrontPanelWindow::SetCommandCheck(int command, bool checked) {
  checks_[command] = checked;
  if (QAction* action = CommandAction(command)) action->setChecked(checked);
}

void FrontPanelWindow::PlaceOnDesktop() {
  const auto settings = Settings();
  const QVariant stored = settings->value(QStringLiteral("window/position"));
  adjustSize();
  if (stored.isValid()) {
    const QPoint position = stored.toPoint();
    // Only where the whole window is still on one screen (a monitor may have gone since, or the
    // screen may be smaller now), at a zoom that fits it.
    if (QScreen* screen = QGuiApplication::screenAt(position + QPoint(40, 10))) {
      const QRect available = screen->availableGeometry();
      const int fits = LargestZoomThatFits(QSize(kPanelWidth, kPanelHeight), Chrome(),
                                           available.size(), kMaxZoom);
      if (zoom_ <= fits && FrameFits(QRect(position, frameGeometry().size()), available))
        return move(position), UpdateZoomChoices();
    }
  }
  CentreOnDesktop();
}

void FrontPanelWindow::CentreOnDesktop() {
  adjustSize();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const int fits =
      LargestZoomThatFits(QSize(kPanelWidth, kPanelHeight), Chrome(), available.size(), kMaxZoom);
  if (zoom_ > fits) SetZoom(fits);
  move(CentredCorner(frameGeometry().size(), available));
  UpdateZoomChoices();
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
}  // namespace

void FrontPanelWindow::RepaintDisplay() {
  // Painted at once rather than posted: a posted paint would end the firmware's next wait as
  // soon as it began, and a screen that redraws after every reading would spin on its paints
  // instead of taking one reading per tick. The same picture again is not painted at all.
  if (!shownPicture_.Changed()) return;
  display_->repaint();
  if (QWidget* enlarged = EnlargedWindow()) enlarged->repaint();
}

void FrontPanelWindow::PauseIdleClocks() {
  // The bar tells the state the instrument now waits in: the tick that otherwise keeps it
  // current may be about to pause (switched on, the main menu reads no ticks).
  UpdateStatus();
  if (CurrentMovie().state != MovieIdle) return;
  const bool off = InstrumentPower() == PowerOff;
  if (off || !TicksNeeded())
    PauseTimer(tickTimer_, 50, &pausedTicks_.since, &pausedTicks_.intoPeriodMs,
               &pausedTicks_.paused);
  if (off)
    PauseTimer(secondsTimer_, 1000, &pausedSeconds_.since, &pausedSeconds_.intoPeriodMs,
               &pausedSeconds_.paused);
  ClearTicksRead();
}

void FrontPanelWindow::ResumeClocks() {
  ResumeTimer(secondsTimer_, 1000, Timer1000ms, pausedSeconds_.since, pausedSeconds_.intoPeriodMs,
              &pausedSeconds_.paused);
  // A 50 ms tick missed while no movie ran only moves the tick count on. (The movie's own tick
  // counter restarts whenever a recording or playback starts, so while no movie runs it does not
  // matter.)
  ResumeTimer(tickTimer_, 50, CountSkippedTick, pausedTicks_.since, pausedTicks_.intoPeriodMs,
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
  if (!enlarged_) {
    enlarged_ = new EnlargedDisplay(this, this);
    enlarged_->installEventFilter(this);
  }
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
  if (fullScreen_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    return SetFullScreen(false);  // the stand's way out; in a window Esc is the instrument's
  const uint32_t count = static_cast<uint32_t>(std::max(1, event->count()));
  if (const uint32_t virtualKey = VirtualKeyOf(event->key(), event->modifiers()))
    PcKeyDown(virtualKey, count);
  for (const QChar ch : event->text()) PcChar(ch.unicode(), count);
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  const auto settings = Settings();
  if (!fullScreen_) settings->setValue(QStringLiteral("window/position"), pos());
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
