/*
 * Implements the Platform interface mostly by forwarding to the FrontPanelWindow; its own logic is
 * the message wait and the one-shot timers. Timers live in oneShots_ by id. Stopped or fired
 * timers move to retired_ and are destroyed only at the start of the next WaitAndDispatch, so a
 * timer is never deleted inside its own timeout. LocalTime reports the moment the object was
 * constructed.
 */
#include "host/qt/qt_platform.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdint>

#include "host/languages.h"
#include "host/qt/front_panel.h"

QtPlatform::QtPlatform(FrontPanelWindow* window)
    : window_(window), startTime_(QDateTime::currentDateTime()) {}

QtPlatform::~QtPlatform() = default;

// Idle clocks are paused only while blocked for the first event. A second, non-blocking pass then
// handles whatever else is queued. The function returns false if a quit was requested before or
// during the wait.
bool QtPlatform::WaitAndDispatch() {
  retired_.clear();
  if (window_->QuitRequested()) return false;
  window_->PauseIdleClocks();
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window_->ResumeClocks();
  QCoreApplication::processEvents(QEventLoop::AllEvents);  // whatever arrived meanwhile
  return !window_->QuitRequested();
}

void QtPlatform::InvalidateDisplay() {
  window_->RepaintDisplay();
}

int QtPlatform::StartOneShot(uint32_t ms, void (*done)()) {
  // Timers that have fired and were never stopped are retired here rather than piling up.
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (it->second->isActive()) {
      ++it;
    } else {
      retired_.push_back(std::move(it->second));
      it = oneShots_.erase(it);
    }
  }
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer.get(), &QTimer::timeout, done);
  // QTimer::start takes an int, so a longer wait is clamped; 0xFFFFFFFF ms becomes 2147483647.
  timer->start(static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
  // Ids start at 1 and only grow, so an id is never reused and a stale id simply misses in
  // StopOneShot.
  const int id = nextOneShot_++;
  oneShots_[id] = std::move(timer);
  return id;
}

void QtPlatform::StopOneShot(int id) {
  auto it = oneShots_.find(id);
  // An unknown or already retired id is ignored.
  if (it == oneShots_.end()) return;
  it->second->stop();
  retired_.push_back(std::move(it->second));
  oneShots_.erase(it);
}

bool QtPlatform::AskYesNo(const char* caption, const char* text) {
  return window_->ShowBox(BoxKind::Question, QString::fromUtf8(caption), QString::fromUtf8(text));
}

void QtPlatform::ShowError(const char* caption, const char* text) {
  window_->ShowBox(BoxKind::Error, QString::fromUtf8(caption), QString::fromUtf8(text));
}

void QtPlatform::ShowInfo(const char* caption, const char* text) {
  window_->ShowBox(BoxKind::Info, QString::fromUtf8(caption), QString::fromUtf8(text));
}

void QtPlatform::SetMenuCheck(int command, bool checked) {
  window_->SetCommandCheck(command, checked);
}

void QtPlatform::ToggleEnlargedDisplay() {
  window_->ToggleEnlargedDisplay();
}

void QtPlatform::CopyDisplayToClipboard() {
  window_->CopyDisplayToClipboard();
}

void QtPlatform::RequestQuit() {
  window_->close();
}

int QtPlatform::LocalePrimaryLanguage() {
  return PrimaryLanguageId(QLocale::system().language());
}

// Every call returns the same start time; the PC's clock is not read again.
LocalDateTime QtPlatform::LocalTime() {
  const QDate d = startTime_.date();
  const QTime t = startTime_.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

int PrimaryLanguageId(QLocale::Language language) {
  // With no underscore, indexOf returns -1 and left(-1) keeps the whole name.
  const QString name = QLocale(language).name();  // "de_DE": the language part comes first
  const LanguageRow* row = LanguageByName(name.left(name.indexOf(u'_')).toStdString());
  // 0 when the language is not in the instrument's table.
  return row ? row->primaryLanguage : 0;
}
