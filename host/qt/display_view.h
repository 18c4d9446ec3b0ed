// The instrument display on the PC: the display child of the front panel and the enlarged copy
// in a window of its own. Both show the frame in palette colours, or black while the display is
// dark.
#pragma once
#include <QImage>
#include <QWidget>
#include <array>

#include "host/lcd.h"

// The display as the windows show it now (320 x 240), in palette colours (an indexed image).
QImage DisplayImage();
// The same with every pixel a scale x scale square (what korvan-cli --shot --scale writes).
QImage DisplayImage(int scale);
QImage EnlargedImage(const QImage& picture, int scale);
// The display as the windows show it now, in the colours the screen takes without a conversion
// (32-bit RGB): what the windows paint.
QImage DisplayPaintImage();
// The picture a window last painted for the firmware: a screen that redraws the same reading
// again and again needs no paint.
class ShownPicture {
 public:
  // Whether the display shows a picture other than the one at the last call (the first: true).
  bool Changed();

 private:
  bool asked_ = false, dark_ = false;
  std::array<LcdPixel, kLcdWidth * kLcdHeight> frame_{};
};

class DisplayView : public QWidget {
  Q_OBJECT
 public:
  // bordered: a one-pixel border around the 320 x 240 picture (debug mode).
  DisplayView(bool bordered, QWidget* parent);

  // The panel's zoom: the picture and its place on the panel grow by a whole factor.
  void SetZoom(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool bordered_;
  int zoom_ = 1;
};

// "Demo Display": the display with every pixel doubled. Keys typed into it work the panel.
class EnlargedDisplay : public QWidget {
  Q_OBJECT
 public:
  EnlargedDisplay(QWidget* owner, QWidget* keyboardTarget);
  // Where the picture is drawn: the largest whole factor of 320 x 240 that fits, centred.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* keyboardTarget_;
};
