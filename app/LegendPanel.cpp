#include "app/LegendPanel.h"

#include <QPainter>

namespace norvan::app {

LegendPanel::LegendPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setAutoFillBackground(true);
}

void LegendPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!onPaint_) return;
  QPainter painter(this);
  painter.translate(contentsRect().topLeft());
  onPaint_(painter);
}

}  // namespace norvan::app
