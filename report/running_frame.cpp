#include "report/running_frame.h"

#include <QSizeF>

namespace norvan::report {
namespace {

QSizeF A4(QPageLayout::Orientation orientation) {
  return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

}  // namespace

RunningFrame::RunningFrame(const FrameStyle& style, QString title, QString date)
    : style_(style), title_(std::move(title)), date_(std::move(date)) {}

QRectF RunningFrame::Content(QPageLayout::Orientation orientation, int) const {
  const QSizeF page = A4(orientation);
  const FrameStyle& s = style_;
  return QRectF(s.marginLeft, s.marginTop + s.band, page.width() - s.marginLeft - s.marginRight,
                page.height() - s.marginTop - s.marginBottom - 2 * s.band);
}

void RunningFrame::Paint(Sheet& sheet, const SheetInfo& info) const {
  const FrameStyle& s = style_;
  const QRectF content = Content(info.orientation, info.number);
  const QFont running = s.running.Font();
  // The first sheet has the title in full.
  if (info.number > 1) {
    const QRectF head(content.left(), s.marginTop, content.width(), s.lineBox);
    const QString title = sheet.Elided(title_, running, content.width() * s.titleShare);
    sheet.TextInBox(head, Qt::AlignLeft, title, running, s.grey);
    sheet.TextInBox(head, Qt::AlignRight, info.part, running, s.grey);
    const double rule = s.marginTop + s.headRule;
    sheet.Line(QPointF(content.left(), rule), QPointF(content.right(), rule), s.rulePen);
  }
  const double foot = A4(info.orientation).height() - s.marginBottom - s.lineBox;
  sheet.Line(QPointF(content.left(), foot - s.footRule),
             QPointF(content.right(), foot - s.footRule), s.rulePen);
  const QRectF footLine(content.left(), foot, content.width(), s.lineBox);
  sheet.TextInBox(footLine, Qt::AlignLeft, date_, running, s.grey);
  sheet.TextInBox(footLine, Qt::AlignRight,
                  QStringLiteral("Лист %1 из %2").arg(info.number).arg(info.count),
                  s.sheetNumber.Font());
}

}  // namespace norvan::report
