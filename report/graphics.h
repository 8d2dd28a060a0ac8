#pragma once

#include <QRectF>
#include <QString>

#include "report/diagram_layout.h"
#include "report/profile.h"
#include "report/sheet.h"

namespace norvan::report {

// The fonts of the diagram's labels, and their widths as the diagram layout measures them.
QFont DiagramFont(LabelRole role);
TextWidth DiagramTextWidth(const Sheet& sheet);

// The key to the diagram's signs, set in lines across a width: its height, and the drawing.
double DiagramKeyHeight(const Sheet& sheet, double width, const QString& unit);
void PaintDiagramKey(Sheet& sheet, QRectF box, const QString& unit);

// One page of the diagram, the layout's origin at `origin`.
void PaintDiagramPage(Sheet& sheet, const DiagramPage& page, QPointF origin,
                      const DiagramStyle& style = {});

// The pressure profile and the text about its path under it, within a box.
void PaintProfile(Sheet& sheet, const Network& network, const Profile& profile, const QString& unit,
                  QRectF box);

}  // namespace norvan::report
