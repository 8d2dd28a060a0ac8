#pragma once

#include <memory>
#include <vector>

#include "report/page_kind.h"
#include "report/table_setter.h"
#include "report/title_blocks.h"

namespace norvan::report {

// The title sheets: the report's title and the calculation's name, what was computed (category,
// tie-in pressure, date, method), the summary, the contents, and the bill of pipes by material
// and diameter, which flows onto sheets of its own when the first has no room for it. The
// sections left out of the bill are named under its last rows.
class TitleSheets : public PageKind {
 public:
  // The contents will list `contentsLines` parts; it plans their room now.
  TitleSheets(const PageSetting& setting, int contentsLines);
  // The contents, a line a part with its sheets, once they are known.
  void SetContents(std::vector<Entry> lines);

  QString Name() const override { return QStringLiteral("Итоги расчета"); }
  QString ContentsName() const override { return QStringLiteral("Итоги расчета, ведомость труб"); }
  int SheetCount() const override { return static_cast<int>(slices_.size()); }
  void PaintSheet(Sheet& sheet, int index, const QRectF& content) const override;

 private:
  struct Slice {
    int first;  // rows of the bill on a sheet
    int count;
  };

  const TextStyle& style_;
  std::vector<std::unique_ptr<TitleBlock>> blocks_;  // of the first sheet, top to bottom
  ContentsBlock* contents_;                          // one of them
  std::unique_ptr<TableSetter> pipes_;
  QString leftOut_;  // the note of the sections left out, empty when none is
  std::vector<Slice> slices_;
};

}  // namespace norvan::report
