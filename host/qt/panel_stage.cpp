/*
 * Fills its whole area black and holds one panel child. On each resize it first passes the new
 * size to the resized_ callback and then centres the panel, so the callback can resize the panel
 * before it is placed.
 */
#include "host/qt/panel_stage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

PanelStage::PanelStage(QWidget* parent) : QWidget(parent) {
  // paintEvent covers every exposed pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelStage::CentrePanel() {
  if (!panel_) return;
  // Room is negative when the panel is larger than the stage; the clamp keeps the panel's top-left
  // corner visible. For example, a stage 800 wide and a panel 340 wide give x = 230.
  const QSize room = size() - panel_->size();
  panel_->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
}

QSize PanelStage::sizeHint() const {
  return panel_ ? panel_->size() : QSize();
}

void PanelStage::paintEvent(QPaintEvent* event) {
  QPainter(this).fillRect(event->rect(), Qt::black);
}

void PanelStage::resizeEvent(QResizeEvent* event) {
  if (resized_) resized_(event->size());
  CentrePanel();
  QWidget::resizeEvent(event);
}
