#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

#include "report/report_style.h"
#include "report/sheet.h"

namespace norvan::report {

// A line of text with raised and lowered pieces, written with marks as a formula is: "Re^{0,333}"
// raises "0,333", "P_{н}" lowers "н", "P_{н}^{2}" does both, the raised piece over the lowered
// one; everything else is set as it stands. A piece is set smaller, on a baseline moved by a share
// of the font's ascent (ScriptLook); an opening mark without its closing brace is taken as plain
// text.
class RichLine {
 public:
  RichLine(const QString& marked, ScriptLook look);

  // The text without its marks, as a reader of the PDF gets it.
  QString Plain() const;
  double Width(const Sheet& sheet, const QFont& font) const;
  // From `x` on the baseline.
  void Paint(Sheet& sheet, double x, double baseline, const QFont& font,
             const QColor& color = Qt::black) const;

 private:
  struct Piece {
    QString text;
    int shift;  // 0 on the line, 1 raised, -1 lowered
  };
  QFont FontOf(const QFont& font, int shift) const;

  ScriptLook look_;
  std::vector<Piece> pieces_;
};

}  // namespace norvan::report
