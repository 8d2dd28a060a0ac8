#pragma once

class QPainter;
class QRect;
class QString;

namespace norvan::app {

// Draws a cell's text as the grid does: 2 pixels right of and below the cell's top-left corner,
// in the painter's font and pen.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text);

}  // namespace norvan::app
