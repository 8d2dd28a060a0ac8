#include "report/page_kind.h"

namespace norvan::report {

double PaintHeading(Sheet& sheet, const TextStyle& style, const QString& text, QPointF at,
                    double width) {
  sheet.TextInBox(QRectF(at, QSizeF(width, style.headingBox)), Qt::AlignLeft, text,
                  style.heading.Font());
  return at.y() + style.headingHeight;
}

}  // namespace norvan::report
