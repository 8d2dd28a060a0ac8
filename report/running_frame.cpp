#include "report/running_frame.h"

#include <QSizeF>

namespace norvan::report {
namespace {

QSizeF A4(QPageLayout::Orientation orientation) {
  return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

}  // namespace

QString CutAtWord(const Sheet& sheet, const QString& text, const QFont& font, double width) {
  if (sheet.Width(text, font) <= width) return text;
  const QString ellipsis = QStringLiteral("…");
  for (qsizetype space = text.lastIndexOf(QLatin1Char(' ')); space > 0;
       space = text.lastIndexOf(QLatin1Char(' '), space - 1)) {
    // A word's punctuation stays with it; the cut goes before the blank.
    const QString cut = text.left(space).trimmed() + ellipsis;
    if (sheet.Width(cut, font) <= width) return cut;
  }
  return sheet.Elided(text, font, width);
}

RunningFrame::RunningFrame(const ReportStyle& style, QString title, StampTexts stamp)
    : style_(style), title_(std::move(title)), stamp_(std::move(stamp)) {}

QRectF RunningFrame::FrameBox(QPageLayout::Orientation orientation) const {
  const QSizeF page = A4(orientation);
  const FrameStyle& s = style_.frame;
  return QRectF(s.marginLeft, s.margin, page.width() - s.marginLeft - s.margin,
                page.height() - 2 * s.margin);
}

QRectF RunningFrame::Content(QPageLayout::Orientation orientation, int number) const {
  const FrameStyle& s = style_.frame;
  const QRectF frame = FrameBox(orientation);
  const double stamp = number == 1 ? style_.stamp.mainHeight : style_.stamp.sheetHeight;
  const double top = frame.top() + s.inset + (number == 1 ? 0 : s.headBand);
  const double bottom = frame.bottom() - stamp - s.stampGap;
  return QRectF(frame.left() + s.inset, top, frame.width() - 2 * s.inset, bottom - top);
}

void RunningFrame::Paint(Sheet& sheet, const SheetInfo& info) const {
  const FrameStyle& s = style_.frame;
  const QRectF frame = FrameBox(info.orientation);
  sheet.Frame(frame, s.framePen);
  if (info.number == 1) {
    PaintMainStamp(sheet, style_, frame.bottomRight(), stamp_, info.count);
    return;
  }
  PaintSheetStamp(sheet, style_, frame.bottomRight(), stamp_, info.number);

  // The head: the title at the left, the part at the right, each cut to the room left.
  const QRectF content = Content(info.orientation, info.number);
  const QFont running = s.running.Font();
  const double gap = 2 * s.inset;
  const double partWidth = std::min(sheet.Width(info.part, running), content.width() / 3);
  const QRectF head(content.left(), content.top() - s.headBand, content.width(), s.headBox);
  sheet.TextInBox(head, Qt::AlignLeft,
                  CutAtWord(sheet, title_, running, content.width() - partWidth - gap), running,
                  s.grey);
  sheet.TextInBox(head, Qt::AlignRight, CutAtWord(sheet, info.part, running, partWidth), running,
                  s.grey);
  const double rule = head.top() + s.headRule;
  sheet.Line(QPointF(content.left(), rule), QPointF(content.right(), rule), s.rulePen);
}

}  // namespace norvan::report
