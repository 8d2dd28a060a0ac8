#pragma once

#include <QString>
#include <vector>

#include "report/report_style.h"
#include "report/rich_text.h"
#include "report/sheet.h"

namespace norvan::report {

struct TableColumn {
  QString header;        // its lines separated by "\n", with marks for lowered pieces: "P_{н}"
  bool numeric = true;   // numbers aligned on the decimal comma; other texts centred
  bool stretch = false;  // takes the width the others leave, up to maxWidth
  double maxWidth = 32;  // mm; longer texts are cut with "…"
};

enum RowStyle : unsigned {
  kRowPlain = 0,
  kRowBold = 1u << 0,
  kRowItalic = 1u << 1,
  kRowShaded = 1u << 2,
  kRowRuleAbove = 1u << 3,  // a heavier line above: totals
};

struct TableRow {
  std::vector<QString> cells;
  unsigned style = kRowPlain;
  unsigned hatched = 0;  // a bit per column: cells drawn hatched (an input missing)
  unsigned strong = 0;   // a bit per column: cells in bold whatever the row's style
};

// Sets a table of rows on as many pages as it takes, its header on each: the widths fitted to
// every row of the table, so the columns line up from page to page.
class TableSetter {
 public:
  // Measures every row with the sheet: the columns fill `width`, the stretching ones first.
  TableSetter(const Sheet& sheet, const TableStyle& style, std::vector<TableColumn> columns,
              std::vector<TableRow> rows, double width);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  double HeaderHeight() const { return headerHeight_; }
  double RowHeight() const { return rowHeight_; }
  // How many rows fit under the header in a height.
  int RowsFitting(double height) const;
  // Draws the header and `count` rows from `first`; returns the bottom.
  double Paint(Sheet& sheet, QPointF topLeft, int first, int count) const;

 private:
  struct Fitted {
    double width = 0;
    double integerWidth = 0;   // widest part before the comma
    double fractionWidth = 0;  // widest comma and decimals
  };
  const QFont& FontOf(const TableRow& row, int col) const;

  TableStyle style_;
  std::vector<TableColumn> columns_;
  std::vector<TableRow> rows_;
  std::vector<Fitted> fitted_;
  QFont regular_, bold_, italic_, boldItalic_, header_;
  double rowHeight_ = 0;
  double headerHeight_ = 0;
};

// Whether a cell's text is a number the comma alignment applies to: digits, at most one comma,
// an optional minus.
bool IsNumberText(const QString& text);

}  // namespace norvan::report
