#include "report/table_setter.h"

#include <QStringList>
#include <algorithm>

namespace norvan::report {
namespace {

// Splits a number at its comma: "2419" and ",76".
std::pair<QString, QString> SplitAtComma(const QString& text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return {text, QString()};
  return {text.left(comma), text.mid(comma)};
}

}  // namespace

bool IsNumberText(const QString& text) {
  bool digit = false, comma = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isDigit()) {
      digit = true;
    } else if (c == QLatin1Char(',') && !comma) {
      comma = true;
    } else if (!(c == QLatin1Char('-') && i == 0)) {
      return false;
    }
  }
  return digit;
}

TableSetter::TableSetter(const Sheet& sheet, const TableStyle& style,
                         std::vector<TableColumn> columns, std::vector<TableRow> rows, double width)
    : style_(style),
      columns_(std::move(columns)),
      rows_(std::move(rows)),
      fitted_(columns_.size()),
      regular_(FontLook{style.body.points}.Font()),
      bold_(FontLook{style.body.points, true}.Font()),
      italic_(FontLook{style.body.points, false, true}.Font()),
      boldItalic_(FontLook{style.body.points, true, true}.Font()),
      header_(style.header.Font()) {
  const double pad = style_.pad;
  const double lineHeight = sheet.Ascent(regular_) + sheet.Descent(regular_);
  rowHeight_ = lineHeight + style_.leading;
  int headerLines = 1;
  // A stretching column needs at least its header, and would take its widest text.
  std::vector<double> least(columns_.size(), 0);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    Fitted& fit = fitted_[c];
    const QStringList lines = columns_[c].header.split(QLatin1Char('\n'));
    headerLines = std::max(headerLines, static_cast<int>(lines.size()));
    for (const QString& line : lines)
      fit.width = std::max(fit.width, RichLine(line, style_.script).Width(sheet, header_));
    least[c] = std::min(fit.width, columns_[c].maxWidth) + 2 * pad;
    for (const TableRow& row : rows_) {
      const QString& text = row.cells[c];
      if (text.isEmpty()) continue;
      const QFont& font = FontOf(row, static_cast<int>(c));
      if (columns_[c].numeric && IsNumberText(text)) {
        const auto [integer, fraction] = SplitAtComma(text);
        fit.integerWidth = std::max(fit.integerWidth, sheet.Width(integer, font));
        fit.fractionWidth = std::max(fit.fractionWidth, sheet.Width(fraction, font));
      } else {
        fit.width = std::max(fit.width, sheet.Width(text, font));
      }
    }
    fit.integerWidth = std::min(fit.integerWidth, columns_[c].maxWidth);
    fit.fractionWidth = std::min(fit.fractionWidth, columns_[c].maxWidth - fit.integerWidth);
    fit.width =
        std::min(std::max(fit.width, fit.integerWidth + fit.fractionWidth), columns_[c].maxWidth) +
        2 * pad;
  }
  headerHeight_ = headerLines * (sheet.Ascent(header_) + sheet.Descent(header_)) + 2 * pad;

  // The stretching columns share the room the others leave: each its widest text when all fit,
  // else each its header and of the rest a share as large as its want. Room to spare widens
  // them up to their widest allowed, then the other columns alike.
  double fixed = 0, leastSum = 0, wantSum = 0;
  int fixedCount = 0, stretching = 0;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].stretch) {
      leastSum += least[c];
      wantSum += fitted_[c].width;
      ++stretching;
    } else {
      fixed += fitted_[c].width;
      ++fixedCount;
    }
  }
  const double room = width - fixed;
  const double share =
      wantSum > leastSum ? std::clamp((room - leastSum) / (wantSum - leastSum), 0.0, 1.0) : 1.0;
  double left = room;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (!columns_[c].stretch) continue;
    fitted_[c].width = least[c] + share * (fitted_[c].width - least[c]);
    left -= fitted_[c].width;
  }
  for (std::size_t c = 0; c < columns_.size() && left > 0; ++c) {
    if (!columns_[c].stretch) continue;
    const double widest = std::max(fitted_[c].width, columns_[c].maxWidth + 2 * pad);
    const double wider = std::min(fitted_[c].width + left / stretching--, widest);
    left -= wider - fitted_[c].width;
    fitted_[c].width = wider;
  }
  if (left > 0 && fixedCount > 0) {
    for (std::size_t c = 0; c < columns_.size(); ++c)
      if (!columns_[c].stretch) fitted_[c].width += left / fixedCount;
  }
}

const QFont& TableSetter::FontOf(const TableRow& row, int col) const {
  const bool bold = (row.style & kRowBold) || (row.strong & (1u << col));
  const bool italic = row.style & kRowItalic;
  return bold ? (italic ? boldItalic_ : bold_) : (italic ? italic_ : regular_);
}

int TableSetter::RowsFitting(double height) const {
  return std::max(0, static_cast<int>((height - headerHeight_) / rowHeight_));
}

double TableSetter::Paint(Sheet& sheet, QPointF topLeft, int first, int count) const {
  const TableStyle& s = style_;
  const double left = topLeft.x();
  double totalWidth = 0;
  for (const Fitted& fit : fitted_) totalWidth += fit.width;
  const double top = topLeft.y();
  const double bodyTop = top + headerHeight_;
  const double bottom = bodyTop + count * rowHeight_;

  // Header: its lines centred in each column.
  const double headerLine = sheet.Ascent(header_) + sheet.Descent(header_);
  double x = left;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const QStringList lines = columns_[c].header.split(QLatin1Char('\n'));
    double y = top + (headerHeight_ - lines.size() * headerLine) / 2;
    for (const QString& line : lines) {
      const RichLine rich(line, s.script);
      const double left = x + (fitted_[c].width - rich.Width(sheet, header_)) / 2;
      rich.Paint(sheet, left, y + sheet.Ascent(header_), header_);
      y += headerLine;
    }
    x += fitted_[c].width;
  }

  for (int i = 0; i < count; ++i) {
    const TableRow& row = rows_[first + i];
    const double y = bodyTop + i * rowHeight_;
    if (row.style & kRowShaded) sheet.Fill(QRectF(left, y, totalWidth, rowHeight_), s.shade);
    x = left;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Fitted& fit = fitted_[c];
      const QRectF cell(x, y, fit.width, rowHeight_);
      x += fit.width;
      if (row.hatched & (1u << c)) sheet.Hatch(cell, s.hatchSpacing, s.hatchPen, s.rule);
      const QString& text = row.cells[c];
      if (text.isEmpty()) continue;
      const QFont& font = FontOf(row, static_cast<int>(c));
      const QRectF inner = cell.adjusted(s.pad, 0, -s.pad, 0);
      if (columns_[c].numeric && IsNumberText(text)) {
        const auto [integer, fraction] = SplitAtComma(text);
        // The commas of a column on one vertical, the block of numbers at the right.
        const double comma = inner.right() - fit.fractionWidth;
        const double start = comma - sheet.Width(integer, font);
        if (start >= inner.left() - 0.01) {
          sheet.TextInBox(QRectF(start, y, inner.right() - start, rowHeight_), Qt::AlignLeft, text,
                          font);
          continue;
        }
      }
      const QString shown = sheet.Elided(text, font, inner.width());
      const Qt::Alignment align = columns_[c].numeric ? Qt::AlignHCenter : Qt::AlignLeft;
      sheet.TextInBox(inner, align, shown, font);
    }
  }

  // Rules: a thin one under each row, between the columns, a heavier frame and header rule.
  for (int i = 1; i < count; ++i) {
    const double y = bodyTop + i * rowHeight_;
    const bool heavy = rows_[first + i].style & kRowRuleAbove;
    sheet.Line(QPointF(left, y), QPointF(left + totalWidth, y), heavy ? s.framePen : s.rulePen,
               Qt::SolidLine, heavy ? QColor(Qt::black) : s.rule);
  }
  x = left;
  for (std::size_t c = 0; c + 1 < columns_.size(); ++c) {
    x += fitted_[c].width;
    sheet.Line(QPointF(x, top), QPointF(x, bottom), s.rulePen, Qt::SolidLine, s.rule);
  }
  sheet.Line(QPointF(left, bodyTop), QPointF(left + totalWidth, bodyTop), s.framePen);
  sheet.Frame(QRectF(left, top, totalWidth, bottom - top), s.framePen);
  return bottom;
}

}  // namespace norvan::report
