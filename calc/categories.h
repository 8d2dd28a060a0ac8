#pragma once

#include <array>
#include <string_view>

namespace norvan {

// A network category as the selector offers it (item index 0, 1, 2).
struct Category {
  std::string_view itemText;         // the selector's item
  long double code;                  // CategoryCode: 1 high, 2 medium, 3 low pressure
  std::string_view startHeader;      // header of column 7
  std::string_view endHeader;        // header of column 8
  std::string_view tieInLabel;       // caption of the tie-in pressure label
  std::string_view hint;             // status-bar hint on choosing the category
  std::string_view startColumnHint;  // status-bar hint when a column-7 cell is selected
  std::string_view endColumnHint;    // status-bar hint when a column-8 cell is selected
};

// Indexed by the selector's item index.
extern const std::array<Category, 3> kCategories;

inline constexpr long double kCategoryHigh = 1.0L;
inline constexpr long double kCategoryMedium = 2.0L;
inline constexpr long double kCategoryLow = 3.0L;

// Tie-in pressure limits; each accepts a value equal to it. The two MPa limits are the extended
// values nearest to 1.2 and 0.3, which is exactly what "1,2" and "0,3" read as.
inline constexpr long double kHighPressureLimit = 1.2L;    // MPa, high and medium networks
inline constexpr long double kMediumPressureLimit = 0.3L;  // MPa, medium networks, second test
inline constexpr long double kLowPressureLimit = 5000.0L;  // Pa

// The message shown for a tie-in pressure over the category's limit.
inline constexpr std::string_view kTieInRejected =
    "Введите корректное давление газа в точке врезки для газопровода данной категории (см. "
    "справку в нижней части панели)";

// Whether a tie-in pressure passes every test of the category with this code (1, 2 or 3).
// Any other code tests nothing.
bool TieInWithinLimits(long double categoryCode, long double value);

}  // namespace norvan
