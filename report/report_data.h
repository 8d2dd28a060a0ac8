#pragma once

#include <QDate>
#include <QString>

#include "calc/categories.h"
#include "calculation/calculation.h"
#include "report/network.h"

namespace norvan::report {

// What every page of a report reads: the calculation as it stands (no pass is run), its tree,
// its category and pressure unit, and the date the report shows. The calculation must outlive it.
class ReportData {
 public:
  ReportData(const Calculation& calculation, const QDate& date);
  ReportData(Calculation&&, const QDate&) = delete;

  const Calculation& Source() const { return calculation_; }
  const Network& Tree() const { return network_; }
  // None for a calculation whose category is not chosen yet.
  const Category* ChosenCategory() const { return category_; }
  // The pressure unit ("Па", "МПа"); empty without a category.
  const QString& Unit() const { return unit_; }
  const QDate& Date() const { return date_; }

  // The calculation's name, «без названия» when it has none.
  QString NameText() const;
  // The date as the report writes it, 15.01.2026.
  QString DateText() const;
  // A pressure's text followed by the unit.
  QString WithUnit(const QString& value) const;

 private:
  const Calculation& calculation_;
  Network network_;
  const Category* category_;
  QString unit_;
  QDate date_;
};

}  // namespace norvan::report
