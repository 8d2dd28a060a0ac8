#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace norvan::app {

namespace {

const QString kKey = QStringLiteral("recentFiles");

QSettings Settings() {
  return QSettings(QStringLiteral("Norvan"), QStringLiteral("Norvan"));
}

}  // namespace

QStringList RecentFiles::Files() const {
  return Settings().value(kKey).toStringList().mid(0, kMaxFiles);
}

void RecentFiles::Add(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList files = Files();
  files.removeAll(file);
  files.prepend(file);
  Settings().setValue(kKey, files.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path) {
  QStringList files = Files();
  files.removeAll(path);
  Settings().setValue(kKey, files);
}

}  // namespace norvan::app
