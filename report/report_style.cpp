#include "report/report_style.h"

#include <QString>

namespace norvan::report {

QFont FontLook::Font() const {
  QFont font(QString::fromLatin1(kFontFamily));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // Widths measured for the layout are then the widths printed.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace norvan::report
