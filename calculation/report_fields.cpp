#include "calculation/report_fields.h"

namespace norvan {

const std::array<ReportFieldItem, 8> kReportFieldItems = {{
    {&ReportFields::organization, "Организация"},
    {&ReportFields::object, "Объект"},
    {&ReportFields::code, "Шифр документа"},
    {&ReportFields::stage, "Стадия"},
    {&ReportFields::developer, "Разработал"},
    {&ReportFields::checker, "Проверил"},
    {&ReportFields::normControl, "Нормоконтроль"},
    {&ReportFields::chiefEngineer, "ГИП"},
}};

bool HasReportFields(const ReportFields& fields) {
  for (const ReportFieldItem& item : kReportFieldItems)
    if (!(fields.*item.text).empty()) return true;
  return false;
}

}  // namespace norvan
