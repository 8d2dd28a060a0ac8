#pragma once

#include <memory>
#include <vector>

#include "report/page_kind.h"
#include "report/table_setter.h"
#include "report/title_blocks.h"

namespace norvan::report {

// The general data, first in the report: the report's title and the calculation's name, the
// contents, the initial data with the method's formulas, the summary, the conclusion, and the
// bill of pipes by designation. The blocks follow one another down the sheets, a block that
// does not fit where it would start going on to the next sheet; the bill's rows flow on under
// its heading, the sections left out of it named under its last rows.
class TitleSheets : public PageKind {
 public:
  // The contents will list `contentsLines` parts; it plans their room now.
  TitleSheets(const PageSetting& setting, int contentsLines);
  // The contents, a line a part with its sheets, once they are known.
  void SetContents(std::vector<Entry> lines);

  QString Name() const override { return QStringLiteral("Общие данные"); }
  QString ContentsName() const override {
    return QStringLiteral("Общие данные: исходные данные, итоги, вывод, ведомость труб");
  }
  int SheetCount() const override { return static_cast<int>(sheets_.size()); }
  void PaintSheet(Sheet& sheet, int index, const QRectF& content) const override;

 private:
  struct Placed {
    int block;   // index into blocks_
    double top;  // from the content's top
  };
  struct Planned {
    std::vector<Placed> blocks;
    bool bill = false;   // the bill's heading and rows start or go on here
    double billTop = 0;  // from the content's top
    int billFirst = 0;   // its rows on the sheet
    int billCount = 0;
  };
  void Plan(const PageSetting& setting, double noteHeight);

  const TextStyle& style_;
  std::vector<std::unique_ptr<TitleBlock>> blocks_;  // top to bottom
  ContentsBlock* contents_;                          // one of them
  std::unique_ptr<TableSetter> pipes_;
  QString leftOut_;  // the note of the sections left out, empty when none is
  std::vector<Planned> sheets_;
};

}  // namespace norvan::report
