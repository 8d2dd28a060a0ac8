#pragma once

#include <QString>

class QDate;
class QTime;

namespace norvan::app {

// The clock panels' texts: the time of day as "H:mm:ss" (Qt's long time format would append the
// time zone), the date as day.month.year with two-digit day and month ("05.01.2024").
QString ClockTimeText(const QTime& time);
QString ClockDateText(const QDate& date);

}  // namespace norvan::app
