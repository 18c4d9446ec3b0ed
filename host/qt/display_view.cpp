#include "host/qt/display_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <cstring>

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
  for (int y = 0; y < kLcdHeight; ++y) std::memcpy(image.scanLine(y), LcdRow(y), kLcdWidth);
  return image;
}

DisplayView::DisplayView(bool bordered, QWidget* parent) : QWidget(parent), bordered_(bordered) {
  const int border = bordered ? 1 : 0;
  setGeometry(10 - border, 40 - border, kLcdWidth + 2 * border, kLcdHeight + 2 * border);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int border = bordered_ ? 1 : 0;
  if (bordered_) painter.fillRect(rect(), Qt::black);  // the picture covers all but the border
  painter.drawImage(border, border, DisplayImage());
}

EnlargedDisplay::EnlargedDisplay(QWidget* owner, QWidget* keyboardTarget)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      keyboardTarget_(keyboardTarget) {
  setWindowTitle(QStringLiteral("Demo Display"));
  setFixedSize(2 * kLcdWidth, 2 * kLcdHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnlargedDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // No smoothing: every display pixel becomes an exact square.
  painter.drawImage(rect(), DisplayImage());
}

void EnlargedDisplay::keyPressEvent(QKeyEvent* event) {
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                 event->isAutoRepeat(), event->count());
  QCoreApplication::sendEvent(keyboardTarget_, &copy);
}
