#pragma once

#include <QSizeF>
#include <vector>

#include "report/diagram_layout.h"
#include "report/page_kind.h"

namespace norvan::report {

// The network diagram (diagram_layout.h) on as many sheets as its columns take: on each, under
// the heading, the key to its signs, and the drawing under the key.
class DiagramPages : public PageKind {
 public:
  explicit DiagramPages(const PageSetting& setting);

  QString Name() const override { return QStringLiteral("Схема сети"); }
  int SheetCount() const override { return static_cast<int>(pages_.size()); }
  void PaintSheet(Sheet& sheet, int index, const QRectF& content) const override;

  // The room the drawing was laid out in under the key, and the layout, a page a sheet.
  QSizeF DrawingArea() const { return area_; }
  const std::vector<DiagramPage>& Layout() const { return pages_; }

 private:
  const ReportStyle& style_;
  QString unit_;
  double keyHeight_;
  double drawingTop_;  // from the top of the content
  QSizeF area_;
  std::vector<DiagramPage> pages_;
};

// The widths of the labels' texts in their roles' fonts, as the layout measures them.
TextWidth DiagramTextWidth(const Sheet& sheet, const DiagramStyle& style);

}  // namespace norvan::report
