#pragma once

#include <memory>
#include <vector>

#include "report/page_kind.h"
#include "report/table_setter.h"

namespace norvan::report {

// The table of sections, every row as the window shows it with a note of what sets it apart: the
// lowest pressure, a section without pressure at its end (bold on grey), one not computed (in
// italics, the missing inputs hatched). On as many sheets as it takes, the header on each, a
// legend to its marks on the first.
class TablePages : public PageKind {
 public:
  explicit TablePages(const PageSetting& setting);

  QString Name() const override { return QStringLiteral("Расчетная таблица участков"); }
  int SheetCount() const override { return static_cast<int>(slices_.size()); }
  void PaintSheet(Sheet& sheet, int index, const QRectF& content) const override;

 private:
  struct Slice {
    int first;  // index of the first row on a sheet
    int count;
  };
  double PaintLegend(Sheet& sheet, QPointF at, double width) const;

  const ReportStyle& style_;
  std::unique_ptr<TableSetter> table_;
  std::vector<Slice> slices_;
};

}  // namespace norvan::report
