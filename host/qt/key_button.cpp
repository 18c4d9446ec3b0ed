#include "host/qt/key_button.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

KeyButton::KeyButton(int key, const QPixmap& up, const QPixmap& down, QWidget* parent)
    : QWidget(parent), key_(key), up_(up), down_(down) {
  SetZoom(1);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);  // the keyboard stays with the front panel
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &KeyButton::RepeatStep);
}

void KeyButton::SetZoom(int zoom) {
  zoom_ = zoom;
  const KeyRecord& record = keyTable[key_];
  setGeometry(record.x * zoom, record.y * zoom, record.width * zoom, record.height * zoom);
  update();
}

void KeyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = IsDown() ? down_ : up_;
  if (picture.isNull()) {
    painter.fillRect(rect(), IsDown() ? Qt::black : Qt::white);
  } else {
    painter.scale(zoom_, zoom_);  // nearest neighbour: no smoothing is asked for
    painter.drawPixmap(0, 0, picture);
  }
}

void KeyButton::Press() {
  const uint32_t count = repeat_.Press();
  timer_.start(static_cast<int>(kButtonFirstRepeatMs));
  repaint();  // the user sees the key go down before the firmware reacts
  KeyButtonEvent(key_, count);
}

void KeyButton::RepeatStep() {
  // The release went to a window that took the mouse meanwhile (a popup menu, say) and never
  // reached this button: it is let go now instead of repeating on.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    Release();
    return;
  }
  uint32_t nextInterval = 0;
  const uint32_t count = repeat_.TimerStep(&nextInterval);
  if (nextInterval != 0) timer_.setInterval(static_cast<int>(nextInterval));
  KeyButtonEvent(key_, count);
}

void KeyButton::Release() {
  if (!repeat_.Release()) return;
  timer_.stop();
  repaint();
}

void KeyButton::LoseCapture() {
  Release();
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Press();
}

// A fast second click arrives as a double click; on the instrument it is simply another press.
void KeyButton::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

// Qt keeps delivering the mouse to the pressed widget until the button is let go, wherever the
// pointer is by then, so this also ends a press that was dragged off the key.
void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

void KeyButton::hideEvent(QHideEvent* event) {
  Release();
  QWidget::hideEvent(event);
}
