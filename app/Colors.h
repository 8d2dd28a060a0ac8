#pragma once

#include <QColor>

namespace norvan::app {

// Colours the program fixes, and the stand-ins for the system colours it names.
inline const QColor kCream(255, 251, 240);      // clCream: the window, and accepted inputs
inline const QColor kSilver(192, 192, 192);     // clSilver: input still missing
inline const QColor kGrayText(109, 109, 109);   // clGrayText: the text of a disabled control
inline const QColor kRed(255, 0, 0);            // clRed: a pressure still to be computed
inline const QColor kYellow(255, 255, 0);       // clYellow: the current cell
inline const QColor kWhite(255, 255, 255);      // clWhite
inline const QColor kPaleGreen(219, 254, 214);  // fixed cells and the legend panel
inline const QColor kWindow(255, 255, 255);     // clWindow in the usual colour scheme
inline const QColor kWindowText(0, 0, 0);       // clWindowText
// clActiveBorder has no counterpart in Qt's palette; this is its usual value on the desktop the
// layout was made for.
inline const QColor kActiveBorder(180, 180, 180);

}  // namespace norvan::app
