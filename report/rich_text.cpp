#include "report/rich_text.h"

#include <algorithm>

namespace norvan::report {

RichLine::RichLine(const QString& marked, ScriptLook look) : look_(look) {
  QString plain;
  const auto flush = [&] {
    if (!plain.isEmpty()) pieces_.push_back({plain, 0});
    plain.clear();
  };
  for (qsizetype i = 0; i < marked.size(); ++i) {
    const QChar c = marked[i];
    const qsizetype close = marked.indexOf(QLatin1Char('}'), i + 2);
    if ((c == QLatin1Char('^') || c == QLatin1Char('_')) && i + 1 < marked.size() &&
        marked[i + 1] == QLatin1Char('{') && close > 0) {
      flush();
      pieces_.push_back({marked.mid(i + 2, close - i - 2), c == QLatin1Char('^') ? 1 : -1});
      i = close;
      continue;
    }
    plain += c;
  }
  flush();
}

QString RichLine::Plain() const {
  QString text;
  for (const Piece& piece : pieces_) text += piece.text;
  return text;
}

QFont RichLine::FontOf(const QFont& font, int shift) const {
  if (shift == 0) return font;
  QFont script = font;
  script.setPointSizeF(font.pointSizeF() * look_.scale);
  return script;
}

double RichLine::Width(const Sheet& sheet, const QFont& font) const {
  double x = 0;
  double stackStart = 0, stackEnd = 0;  // a lowered piece, for a raised one set over it
  int previous = 0;
  for (const Piece& piece : pieces_) {
    if (piece.shift > 0 && previous < 0) x = stackStart;
    const double start = x;
    x += sheet.Width(piece.text, FontOf(font, piece.shift));
    if (piece.shift > 0 && previous < 0) x = std::max(x, stackEnd);
    stackStart = start;
    stackEnd = x;
    previous = piece.shift;
  }
  return x;
}

void RichLine::Paint(Sheet& sheet, double x, double baseline, const QFont& font,
                     const QColor& color) const {
  const double ascent = sheet.Ascent(font);
  double stackStart = x, stackEnd = x;
  int previous = 0;
  for (const Piece& piece : pieces_) {
    const QFont pieceFont = FontOf(font, piece.shift);
    const double shift = piece.shift > 0   ? -look_.raise * ascent
                         : piece.shift < 0 ? look_.lower * ascent
                                           : 0;
    const bool stacked = piece.shift > 0 && previous < 0;
    if (stacked) x = stackStart;
    const double start = x;
    sheet.Text(x, baseline + shift, piece.text, pieceFont, color);
    x += sheet.Width(piece.text, pieceFont);
    if (stacked) x = std::max(x, stackEnd);
    stackStart = start;
    stackEnd = x;
    previous = piece.shift;
  }
}

}  // namespace norvan::report
