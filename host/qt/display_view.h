// The instrument display on the PC: the display child of the front panel and the enlarged copy
// in a window of its own. Both show the frame in palette colours, or black while the display is
// dark.
#pragma once
#include <QImage>
#include <QWidget>

// The display as the windows show it now (320 x 240).
QImage DisplayImage();

class DisplayView : public QWidget {
  Q_OBJECT
 public:
  // bordered: a one-pixel border around the 320 x 240 picture (debug mode).
  DisplayView(bool bordered, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool bordered_;
};

// "Demo Display": the display with every pixel doubled. Keys typed into it work the panel.
class EnlargedDisplay : public QWidget {
  Q_OBJECT
 public:
  EnlargedDisplay(QWidget* owner, QWidget* keyboardTarget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* keyboardTarget_;
};
