#include "calc/categories.h"

#include <algorithm>

namespace norvan {

// The P of the headers and of "P=0,6-1,2" is Latin; the Р of the other hints is Cyrillic.
const std::array<Category, 3> kCategories = {{
    {"высокого давления (1,2 категории)", kCategoryHigh, "Pн, МПа", "Pк, МПа",
     "Давление газа в точке врезки, МПа",
     "Давление газа в газопроводе выс. давления 1-ой категории P=0,6-1,2 МПа, 2-ой категории "
     "Р=0,3-0,6 МПа",
     "Давление газа в начале участка Рн, МПа", "Давление газа в конце участка Рк, МПа",
     kHighPressureTests, "1,2 МПа", "1,2 MPa"},
    {"среднего давления", kCategoryMedium, "Pн, МПа", "Pк, МПа",
     "Давление газа в точке врезки, МПа",
     "Давление газа в газопроводе среднего давления Р=0,005-0,3 МПа",
     "Давление газа в начале участка Рн, МПа", "Давление газа в конце участка Рк, МПа",
     kMediumPressureTests, "0,3 МПа", "0,3 MPa"},
    // The end-pressure column of a low-pressure network is in Pa, and so is its hint.
    {"низкого давления", kCategoryLow, "Pн, Па", "Pк, Па", "Давление газа в точке врезки, Па",
     "Давление газа в газопроводе низкого давления до Р=0,005 МПа",
     "Давление газа в начале участка Рн, Па", "Давление газа в конце участка Рк, Па",
     kLowPressureTests, "5000 Па", "5000 Pa"},
}};

const Category* CategoryOfItem(int item) {
  if (item < 0 || item >= static_cast<int>(kCategories.size())) return nullptr;
  return &kCategories[item];
}

const Category* CategoryOfCode(long double code) {
  for (const Category& category : kCategories)
    if (category.code == code) return &category;
  return nullptr;
}

int ItemOf(const Category& category) {
  return static_cast<int>(&category - kCategories.data());
}

bool TieInWithinLimits(const Category* category, long double value) {
  if (category == nullptr) return true;
  return std::all_of(category->tieInTests.begin(), category->tieInTests.end(),
                     [value](const TieInTest& test) { return value <= test.limit; });
}

}  // namespace norvan
