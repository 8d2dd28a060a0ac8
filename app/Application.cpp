#include "app/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdlib>

namespace norvan::app {

namespace {

// Qt's Russian catalogue leaves the standard button "OK" in Latin letters; a Russian program
// writes it «ОК».
class RussianOk : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0)
      return QStringLiteral("ОК");
    return {};
  }
};

}  // namespace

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
  // The program speaks Russian whatever the system's locale: Qt's own buttons and dialogs too
  // («Отмена», «Да», the file dialog's columns), and their sizes and dates as Russian writes them.
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  static QTranslator* qtTexts = nullptr;
  if (qtTexts == nullptr) {
    qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qtTexts);
    QCoreApplication::installTranslator(new RussianOk(QCoreApplication::instance()));
  }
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
