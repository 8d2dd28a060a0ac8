#include "app/Clock.h"

#include <QDate>
#include <QTime>

namespace norvan::app {

QString ClockTimeText(const QTime& time) {
  return time.toString(QStringLiteral("H:mm:ss"));
}

QString ClockDateText(const QDate& date) {
  return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace norvan::app
