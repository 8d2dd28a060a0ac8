#include "app/Application.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdlib>

namespace norvan::app {

void SetUpApplication() {
  // The application name, not Qt's display name: a display name would be appended to every
  // window title on X11.
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  // The layout's fonts are Windows fonts. "MS Sans Serif" would otherwise fall back to a wider
  // face in which the legend texts no longer fit their 230 pixels.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  // One look on every platform plugin, so screenshots and pixel tests agree.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QString ApplicationTitle() {
  return QCoreApplication::applicationName();
}

QString ProgramVersion() {
  return QStringLiteral(NORVAN_VERSION);
}

QString VersionLine() {
  return QStringLiteral("Гидравлический расчет в.") + ProgramVersion();
}

QFont LayoutFont(const char* family, int pixelSize) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  return font;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace norvan::app
