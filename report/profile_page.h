#pragma once

#include "report/page_kind.h"
#include "report/profile.h"

namespace norvan::report {

// The pressure profile (profile.h) on one landscape sheet: a line on what the chart shows, the
// chart with its scales and the category's bounds, and under it the path it follows, its length
// and the loss of pressure along it. Without a path, a line that says why.
class ProfilePage : public PageKind {
 public:
  explicit ProfilePage(const PageSetting& setting);

  QString Name() const override { return QStringLiteral("Профиль давления"); }
  QPageLayout::Orientation Orientation() const override { return QPageLayout::Landscape; }
  int SheetCount() const override { return 1; }
  void PaintSheet(Sheet& sheet, int index, const QRectF& content) const override;

 private:
  void PaintChart(Sheet& sheet, QRectF box) const;

  const ReportStyle& style_;
  const ReportData& data_;
  Profile profile_;
};

}  // namespace norvan::report
