#pragma once

#include <array>
#include <span>
#include <string_view>

namespace norvan {

inline constexpr long double kCategoryHigh = 1.0L;
inline constexpr long double kCategoryMedium = 2.0L;
inline constexpr long double kCategoryLow = 3.0L;  // selects the low-pressure formula

// One test of a tie-in pressure: a value up to the limit (inclusive) passes. A failed test that
// colours the box turns it silver, a passed one cream.
struct TieInTest {
  long double limit;  // in the category's unit
  bool coloursBox;
};

// Tie-in pressure limits. The MPa limits are the extended values nearest to 1.2 and 0.3, which is
// exactly what "1,2" and "0,3" read as.
inline constexpr long double kHighPressureLimit = 1.2L;    // MPa, high and medium networks
inline constexpr long double kMediumPressureLimit = 0.3L;  // MPa, medium networks, second test
inline constexpr long double kLowPressureLimit = 5000.0L;  // Pa

// The tests of each category, in the order the tie-in pressure box runs them.
inline constexpr std::array<TieInTest, 1> kHighPressureTests = {{{kHighPressureLimit, true}}};
inline constexpr std::array<TieInTest, 2> kMediumPressureTests = {
    {{kHighPressureLimit, true}, {kMediumPressureLimit, false}}};
inline constexpr std::array<TieInTest, 1> kLowPressureTests = {{{kLowPressureLimit, true}}};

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
  std::span<const TieInTest> tieInTests;
  std::string_view highestTieIn;         // the highest tie-in pressure accepted, with its unit
  std::string_view highestTieInEnglish;  // the same in English units
};

// Indexed by the selector's item index.
extern const std::array<Category, 3> kCategories;

// The category of a selector item, or null for -1 (no item selected) and any other index.
const Category* CategoryOfItem(int item);
// The category with this CategoryCode, or null (0: none chosen yet).
const Category* CategoryOfCode(long double code);
// The selector's item index of a category.
int ItemOf(const Category& category);

// The message shown for a tie-in pressure over the category's limit.
inline constexpr std::string_view kTieInRejected =
    "Введите корректное давление газа в точке врезки для газопровода данной категории (см. "
    "справку в нижней части панели)";

// Whether a tie-in pressure passes every test of the category; with no category nothing is
// tested.
bool TieInWithinLimits(const Category* category, long double value);

}  // namespace norvan
