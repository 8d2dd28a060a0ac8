#pragma once

#include <QString>

#include "report/page_kind.h"
#include "report/stamp_forms.h"

namespace norvan::report {

// The frame of the report's A4 sheets, as ГОСТ Р 21.101-2020 draws a text document's: a frame
// 20 mm from the edge that is bound (the left) and 5 mm from the others, the title block in its
// bottom right corner, form 5 on the first sheet and form 6 on the others (stamp_forms.h); over
// the content of every sheet but the first a running head with the report's title, cut at a word
// when it is too long, and the part.
class RunningFrame : public SheetFrame {
 public:
  // `title` names the report in the head; `stamp` is what the title block writes.
  RunningFrame(const ReportStyle& style, QString title, StampTexts stamp);

  QRectF Content(QPageLayout::Orientation orientation, int number) const override;
  void Paint(Sheet& sheet, const SheetInfo& info) const override;

 private:
  QRectF FrameBox(QPageLayout::Orientation orientation) const;

  const ReportStyle& style_;
  QString title_;
  StampTexts stamp_;
};

// The text cut after its last whole word that fits the width, followed by "…"; cut within the
// first word only when even that does not fit.
QString CutAtWord(const Sheet& sheet, const QString& text, const QFont& font, double width);

}  // namespace norvan::report
