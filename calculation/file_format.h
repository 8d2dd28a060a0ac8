#pragma once

#include <string_view>

namespace norvan {

// The fixed texts of the calculation file, which its reader and its writer share.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kFormatLine =
    "# Norvan: гидравлический расчет газопровода, формат ";
inline constexpr std::string_view kNameKey = "# Расчет:";
inline constexpr std::string_view kCategoryKey = "# Система газораспределения:";
inline constexpr std::string_view kTieInKey = "# Давление газа в точке врезки:";

}  // namespace norvan
