// The legend panel, which explains the cell colours, and its menu entry.

#include <QAction>
#include <QPainter>
#include <QString>

#include "app/Colors.h"
#include "app/LegendPanel.h"
#include "app/Unit1.h"

using norvan::app::kRed;
using norvan::app::kSilver;
using norvan::app::kWhite;
using norvan::app::kYellow;

namespace {

struct LegendEntry {
  QColor color;
  int left, top, right, bottom;  // the swatch; right and bottom lie outside it
  const char* text;
  int textLeft, textTop;
};

const LegendEntry kLegend[] = {
    {kYellow, 5, 8, 45, 23, " - Выделенная ячейка расчетной таблицы", 50, 10},
    {kSilver, 280, 8, 320, 23, " - Необходимо ввести данные", 325, 10},
    {kRed, 5, 32, 45, 47, " - Данные рассчитываются программой", 50, 34},
    {kWhite, 280, 32, 320, 47, " - Данные задаются программой или уже введены", 325, 34},
};

}  // namespace

void TForm1::ControlBar1Paint(QPainter& Canvas) {
  DrawLegend(Canvas);
}

void TForm1::DrawLegend(QPainter& Canvas) {
  // The panel's drawing font, which the program never changes: the window's font as laid out.
  Canvas.setFont(ControlBar1->font());
  Canvas.setPen(norvan::app::kWindowText);
  const QFontMetrics metrics = Canvas.fontMetrics();
  for (const LegendEntry& entry : kLegend) {
    const QString text = QString::fromUtf8(entry.text);
    // Each text on an opaque white background covering its own extent.
    Canvas.fillRect(
        QRect(entry.textLeft, entry.textTop, metrics.horizontalAdvance(text), metrics.height()),
        kWhite);
    Canvas.drawText(QPoint(entry.textLeft, entry.textTop + metrics.ascent()), text);
  }
  for (const LegendEntry& entry : kLegend)
    DrawLegendSwatch(Canvas, entry.left, entry.top, entry.right, entry.bottom, entry.color);
}

// Fill and 1-pixel outline in the same colour: a solid block, right and bottom edges exclusive.
void TForm1::DrawLegendSwatch(QPainter& Canvas, int Left, int Top, int Right, int Bottom,
                              const QColor& Color) {
  Canvas.setPen(QPen(Color, 1));
  Canvas.setBrush(Color);
  Canvas.drawRect(Left, Top, Right - Left - 1, Bottom - Top - 1);
}

void TForm1::N4Click() {
  if (legendToggle_ == 0) {
    ControlBar1->hide();
    N4->setText(QStringLiteral("Показать Легенду"));
  } else {
    ControlBar1->show();
    N4->setText(QStringLiteral("Убрать Легенду"));
  }
  if (++legendToggle_ == 2) legendToggle_ = 0;
}
