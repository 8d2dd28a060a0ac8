#include "report/write_reason.h"

namespace norvan::report {

QString RussianWriteReason(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::PermissionsError:
      return QStringLiteral("нет прав на запись в эту папку или в этот файл");
    case QFileDevice::OpenError:
      return QStringLiteral(
          "файл не открывается для записи (нет такой папки, или на месте файла папка)");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
      return QStringLiteral("данные не записались (нет места на диске?)");
    case QFileDevice::RenameError:
      return QStringLiteral("старый файл не удалось заменить новым");
    default:
      return QStringLiteral("ошибка записи");
  }
}

}  // namespace norvan::report
