#pragma once

#include <string_view>

#include "calc/method_parameters.h"
#include "calculation/report_fields.h"

namespace norvan {

// The fixed texts of the calculation file, which its reader and its writer share.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kFormatLine =
    "# Norvan: гидравлический расчет газопровода, формат ";
inline constexpr std::string_view kNameKey = "# Расчет:";
inline constexpr std::string_view kCategoryKey = "# Система газораспределения:";
inline constexpr std::string_view kTieInKey = "# Давление газа в точке врезки:";

// The method's parameters, one line each after the tie-in line, written only when a parameter
// differs from its default ("# Вязкость газа, мм2/с: 14"), in this order. The minimum pressure
// is in the category's unit.
struct ParameterKey {
  MethodField field;
  std::string_view key;
};
inline constexpr ParameterKey kParameterKeys[] = {
    {MethodField::kGasDensity, "# Плотность газа, кг/м3:"},
    {MethodField::kViscosity, "# Вязкость газа, мм2/с:"},
    {MethodField::kLocalLoss, "# Местные сопротивления, %:"},
    {MethodField::kPressureDecimals, "# Знаков после запятой, МПа:"},
    {MethodField::kMinEndPressure, "# Минимальное давление:"},
    {MethodField::kMaxVelocity, "# Предельная скорость, м/с:"},
};

// The fields of the report's title block, one line each after the parameter lines, written only
// when the field holds a text, escaped as the name is ("# Шифр: 12-2024-ГСН").
struct ReportFieldKey {
  std::string ReportFields::*text;
  std::string_view key;
};
inline constexpr ReportFieldKey kReportFieldKeys[] = {
    {&ReportFields::organization, "# Организация:"},
    {&ReportFields::object, "# Объект:"},
    {&ReportFields::code, "# Шифр:"},
    {&ReportFields::stage, "# Стадия:"},
    {&ReportFields::developer, "# Разработал:"},
    {&ReportFields::checker, "# Проверил:"},
    {&ReportFields::normControl, "# Нормоконтроль:"},
    {&ReportFields::chiefEngineer, "# ГИП:"},
};

}  // namespace norvan
