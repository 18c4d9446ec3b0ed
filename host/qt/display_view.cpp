#include "host/qt/display_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

#include "host/instrument_view.h"
#include "host/lcd.h"

namespace {

QList<QRgb> PaletteTable() {
  QList<QRgb> table;
  for (const PaletteColour& c : lcdPalette) table << qRgb(c.red, c.green, c.blue);
  return table;
}

}  // namespace

QImage DisplayImage() {
  QImage image(kLcdWidth, kLcdHeight, QImage::Format_Indexed8);
  static const QList<QRgb> palette = PaletteTable();
  image.setColorTable(palette);
  if (!DisplayShowsFrame()) {
    image.fill(0);  // palette index 0 is black
    return image;
  }
  for (int y = 0; y < kLcdHeight; ++y)
    std::memcpy(image.scanLine(y), DisplayedFrame() + y * kLcdWidth, kLcdWidth);
  return image;
}

QImage DisplayPaintImage() {
  // An indexed picture would be converted on every paint (on Qt's worker threads); the
  // 16-colour table turns the frame into 32-bit pixels at once, into one image kept for reuse.
  static const auto colours = [] {
    std::array<QRgb, 16> table{};
    for (size_t i = 0; i < table.size(); ++i)
      table[i] = qRgb(lcdPalette[i].red, lcdPalette[i].green, lcdPalette[i].blue);
    return table;
  }();
  static QImage image(kLcdWidth, kLcdHeight, QImage::Format_RGB32);
  if (!DisplayShowsFrame()) {
    image.fill(colours[0]);
    return image;
  }
  const LcdPixel* frame = DisplayedFrame();
  for (int y = 0; y < kLcdHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kLcdWidth; ++x) row[x] = colours[*frame++ & 15];
  }
  return image;
}

bool ShownPicture::Changed() {
  const bool dark = !DisplayShowsFrame();
  const LcdPixel* frame = DisplayedFrame();
  if (asked_ && dark_ == dark && (dark || std::equal(frame_.begin(), frame_.end(), frame)))
    return false;
  asked_ = true;
  dark_ = dark;
  if (!dark) std::copy(frame, frame + frame_.size(), frame_.begin());
  return true;
}

QImage EnlargedImage(const QImage& picture, int scale) {
  if (scale == 1) return picture;
  QImage image(picture.width() * scale, picture.height() * scale, QImage::Format_Indexed8);
  image.setColorTable(picture.colorTable());
  for (int y = 0; y < image.height(); ++y) {
    const uchar* source = picture.constScanLine(y / scale);
    uchar* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) row[x] = source[x / scale];
  }
  return image;
}

QImage DisplayImage(int scale) {
  return EnlargedImage(DisplayImage(), scale);
}

DisplayView::DisplayView(bool bordered, QWidget* parent) : QWidget(parent), bordered_(bordered) {
  SetZoom(1);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayView::SetZoom(int zoom) {
  zoom_ = zoom;
  const int border = bordered_ ? 1 : 0;  // one screen pixel at every zoom
  setGeometry(10 * zoom - border, 40 * zoom - border, kLcdWidth * zoom + 2 * border,
              kLcdHeight * zoom + 2 * border);
  update();
}

void DisplayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int border = bordered_ ? 1 : 0;
  if (bordered_) painter.fillRect(rect(), Qt::black);  // the picture covers all but the border
  // No smoothing: at every zoom a display pixel is an exact square.
  painter.drawImage(QRect(border, border, kLcdWidth * zoom_, kLcdHeight * zoom_),
                    DisplayPaintImage());
}

EnlargedDisplay::EnlargedDisplay(QWidget* owner, QWidget* keyboardTarget)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      keyboardTarget_(keyboardTarget) {
  setWindowTitle(QStringLiteral("Demo Display"));
  // It opens at twice the display's size and may be resized; a window manager offers whole
  // steps of the display's size, and any other size shows the largest whole factor that fits.
  resize(2 * kLcdWidth, 2 * kLcdHeight);
  setMinimumSize(kLcdWidth, kLcdHeight);
  setSizeIncrement(kLcdWidth, kLcdHeight);
  setBaseSize(0, 0);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect EnlargedDisplay::PictureRect() const {
  const int factor = std::max(1, std::min(width() / kLcdWidth, height() / kLcdHeight));
  const QSize picture(kLcdWidth * factor, kLcdHeight * factor);
  return QRect(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
}

void EnlargedDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect picture = PictureRect();
  if (picture != rect()) painter.fillRect(rect(), Qt::black);
  // No smoothing: every display pixel becomes an exact square.
  painter.drawImage(picture, DisplayPaintImage());
}

void EnlargedDisplay::keyPressEvent(QKeyEvent* event) {
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                 event->isAutoRepeat(), event->count());
  QCoreApplication::sendEvent(keyboardTarget_, &copy);
}
