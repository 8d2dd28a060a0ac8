#pragma once

#include <QString>

#include "report/page_kind.h"

namespace norvan::report {

// The frame of the report's A4 sheets: the margins (more at the left, to bind), a running head
// over the content with the report's title and the part, on every sheet but the first, and a
// foot under it with the date and «Лист N из M».
class RunningFrame : public SheetFrame {
 public:
  // `title` names the report in the head, `date` is written in the foot.
  RunningFrame(const FrameStyle& style, QString title, QString date);

  QRectF Content(QPageLayout::Orientation orientation, int number) const override;
  void Paint(Sheet& sheet, const SheetInfo& info) const override;

 private:
  const FrameStyle& style_;
  QString title_;
  QString date_;
};

}  // namespace norvan::report
