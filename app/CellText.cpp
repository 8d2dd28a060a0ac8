#include "app/CellText.h"

#include <QPainter>
#include <QRect>
#include <QString>

namespace norvan::app {

void DrawCellText(QPainter& painter, const QRect& cell, const QString& text) {
  if (text.isEmpty()) return;
  painter.drawText(QPoint(cell.left() + 2, cell.top() + 2 + painter.fontMetrics().ascent()), text);
}

}  // namespace norvan::app
