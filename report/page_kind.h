#pragma once

#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "report/report_data.h"
#include "report/report_style.h"
#include "report/sheet.h"

namespace norvan::report {

// A sheet of the report is a frame (margins, and what runs on every sheet) around a box of
// content, and the content comes from one kind of page: the title sheets, the table of sections,
// the network diagram, the pressure profile. The document (report.cpp) puts the kinds in their
// order, numbers the sheets and paints each sheet's frame and content. Lengths are in
// millimetres from the page's top left corner; the painting goes to any paged device (a PDF
// writer, a printer) through a Sheet.

// One sheet as its frame shows it.
struct SheetInfo {
  int number;  // from 1
  int count;   // of the whole report
  QPageLayout::Orientation orientation;
  QString part;  // the name of its kind of page
};

// What surrounds the content of every sheet.
class SheetFrame {
 public:
  virtual ~SheetFrame() = default;
  // The box left for content on sheet `number`.
  virtual QRectF Content(QPageLayout::Orientation orientation, int number) const = 0;
  virtual void Paint(Sheet& sheet, const SheetInfo& info) const = 0;
};

// What a kind of page is planned with.
struct PageSetting {
  const ReportData& data;
  const ReportStyle& style;
  const Sheet& sheet;  // to measure texts with
  const SheetFrame& frame;
  int firstSheet;  // the number its first sheet takes

  // The content box of the kind's sheet `index` (from 0).
  QRectF Content(QPageLayout::Orientation orientation, int index) const {
    return frame.Content(orientation, firstSheet + index);
  }
};

// A kind of page: made from a setting, it plans at once how many sheets it takes and what goes
// on each; then it paints any of them into the content box of that sheet. A new kind of page is
// a class of its own and a line in the document's list of parts (report.cpp).
class PageKind {
 public:
  virtual ~PageKind() = default;
  // Its name in the running head of its sheets.
  virtual QString Name() const = 0;
  // Its line in the contents.
  virtual QString ContentsName() const { return Name(); }
  virtual QPageLayout::Orientation Orientation() const { return QPageLayout::Portrait; }
  // At least 1.
  virtual int SheetCount() const = 0;
  // Sheet `index` (from 0) into its content box.
  virtual void PaintSheet(Sheet& sheet, int index, const QRectF& content) const = 0;
};

// A heading at the top left of a block; returns where what it heads starts.
double PaintHeading(Sheet& sheet, const TextStyle& style, const QString& text, QPointF at,
                    double width);

}  // namespace norvan::report
