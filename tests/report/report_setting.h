#pragma once

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "report/page_kind.h"
#include "report/running_frame.h"

namespace norvan::report::test {

// A sheet that measures texts as the report's PDF writer does; nothing is painted with it.
class PdfSheet {
 public:
  PdfSheet();
  const Sheet& Get() const { return sheet_; }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
  QPainter painter_;
  Sheet sheet_;
};

// What the report plans its kinds of page in for a calculation: its style, its frame, a PDF
// sheet to measure with. The calculation must outlive it.
class ReportSetting {
 public:
  explicit ReportSetting(const Calculation& calculation);

  // The setting of a kind of page whose first sheet takes number `firstSheet`.
  PageSetting At(int firstSheet) const { return {data_, style_, sheet_.Get(), frame_, firstSheet}; }
  const ReportStyle& Style() const { return style_; }
  const SheetFrame& Frame() const { return frame_; }

 private:
  PdfSheet sheet_;
  ReportStyle style_;
  ReportData data_;
  RunningFrame frame_;
};

}  // namespace norvan::report::test
