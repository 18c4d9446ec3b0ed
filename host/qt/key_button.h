// One instrument key as a picture button. It goes down on a left click, holds the mouse while
// down (so releasing anywhere releases it), repeats on its own timer and tells the host core of
// the press and every repeat. The repeat counting itself is the host core's ButtonRepeat.
#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "host/keys.h"

class KeyButton : public QWidget {
  Q_OBJECT
 public:
  // up / down: the key's pictures; a null picture leaves the key a plain white (up) or black
  // (down) rectangle that still works.
  KeyButton(int key, const QPixmap& up, const QPixmap& down, QWidget* parent);

  int Key() const { return key_; }
  bool IsDown() const { return repeat_.count != 0; }
  uint32_t HeldCount() const { return repeat_.count; }  // the last notification's count, up to 255
  int RepeatIntervalMs() const { return timer_.isActive() ? timer_.interval() : 0; }

  // The mouse went elsewhere without a release reaching the button (another window took it).
  void LoseCapture();

  // The panel's zoom: place, size and picture grow by a whole factor.
  void SetZoom(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Press();
  void RepeatStep();
  void Release();

  int key_;
  int zoom_ = 1;
  QPixmap up_, down_;
  ButtonRepeat repeat_;
  QTimer timer_;
};
