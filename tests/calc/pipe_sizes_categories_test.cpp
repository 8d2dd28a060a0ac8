#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "calc/categories.h"
#include "calc/number.h"
#include "calc/pipe_sizes.h"

namespace norvan {
namespace {

TEST(PolyethyleneInnerDiameter, AllSixTexts) {
  struct {
    long double sdr;
    int outer;
    const char* inner;
  } cases[] = {
      {kSdrItems[0].ratio, 50, "38,89"}, {kSdrItems[0].ratio, 63, "49,00"},
      {kSdrItems[1].ratio, 50, "40,91"}, {kSdrItems[1].ratio, 63, "51,55"},
      {kSdrItems[2].ratio, 50, "44,32"}, {kSdrItems[2].ratio, 63, "55,84"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PolyethyleneInnerDiameter(c.outer, c.sdr), c.inner)
        << "SDR " << static_cast<double>(c.sdr) << ", outer " << c.outer;
  }
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// What the user reads of a category names its own unit: the two pressure headers, the tie-in
// label and the column hints end in it, the English unit of the tools is the same one, and only
// the category in Pa computes with the low-pressure formula.
TEST(Categories, TextsNameTheCategorysOwnUnit) {
  const std::pair<std::string_view, std::string_view> units[] = {{"МПа", "MPa"}, {"Па", "Pa"}};
  for (const Category& category : kCategories) {
    SCOPED_TRACE(category.itemText);
    const std::string tail = ", " + std::string(category.unit);
    for (std::string_view text : {category.startHeader, category.endHeader, category.tieInLabel,
                                  category.startColumnHint, category.endColumnHint})
      EXPECT_TRUE(EndsWith(text, tail)) << text;
    EXPECT_NE(std::find(std::begin(units), std::end(units),
                        std::pair(category.unit, category.unitEnglish)),
              std::end(units))
        << category.unit << " / " << category.unitEnglish;
    EXPECT_EQ(category.formula == PressureFormula::kLow, category.unit == "Па");
  }
}

// The letters as the window shows them: the column headers and "P=0,6-1,2" with a Latin P, the
// column hints and "Р=0,3-0,6" with a Cyrillic one.
TEST(Categories, LatinAndCyrillicPWhereTheWindowHasThem) {
  for (const Category& category : kCategories) {
    SCOPED_TRACE(category.itemText);
    EXPECT_TRUE(category.startHeader.starts_with("P\u043d, ")) << category.startHeader;
    EXPECT_TRUE(category.endHeader.starts_with("P\u043a, ")) << category.endHeader;
    EXPECT_NE(category.startColumnHint.find(" \u0420\u043d, "), std::string_view::npos);
    EXPECT_NE(category.endColumnHint.find(" \u0420\u043a, "), std::string_view::npos);
  }
  const std::string_view highHint = CategoryOf(CategoryKind::kHigh).hint;
  EXPECT_NE(highHint.find("категории P=0,6-1,2"), std::string_view::npos) << highHint;
  EXPECT_NE(highHint.find("категории \u0420=0,3-0,6"), std::string_view::npos) << highHint;
}

// Each way a category is named leads back to it alone: the tools' option word, the selector's
// item (also the file's category line), the window's CategoryCode and the kind. Nothing else
// names one.
TEST(Categories, EachNameLeadsBackToItsCategory) {
  for (const Category& category : kCategories) {
    SCOPED_TRACE(category.itemText);
    const auto named = [&](auto field) {
      return std::count_if(kCategories.begin(), kCategories.end(),
                           [&](const Category& other) { return other.*field == category.*field; });
    };
    EXPECT_EQ(named(&Category::optionWord), 1) << category.optionWord;
    EXPECT_EQ(named(&Category::itemText), 1);
    EXPECT_EQ(CategoryOfItem(ItemOf(category)), &category);
    EXPECT_EQ(CategoryOfCode(category.code), &category);
    EXPECT_EQ(&CategoryOf(category.kind), &category);
  }
  EXPECT_EQ(CategoryOfItem(-1), nullptr);  // no item selected
  EXPECT_EQ(CategoryOfItem(static_cast<int>(kCategories.size())), nullptr);
  EXPECT_EQ(CategoryOfCode(0.0L), nullptr);  // none chosen yet
}

// The highest tie-in pressure the help names is accepted, and one more decimal digit above it is
// refused: the help says the limit the tests hold.
TEST(Categories, HighestTieInTheHelpNamesIsTheLimit) {
  for (const Category& category : kCategories) {
    const std::string highest(category.highestTieIn);
    const std::string above =
        highest + (highest.find(',') == std::string::npos ? ",1" : "1");  // 1,21 0,31 5000,1
    EXPECT_TRUE(TieInWithinLimits(&category, StrToFloat(highest))) << highest;
    EXPECT_FALSE(TieInWithinLimits(&category, StrToFloat(above))) << above;
  }
}

TEST(TieInWithinLimits, EdgesOfEachCategory) {
  struct {
    long double code;
    const char* text;
    bool accepted;
  } cases[] = {
      // by CategoryCode
      {1.0L, "1,2", true},  {1.0L, "1,21", false},   {1.0L, "2", false},    {1.0L, "0", true},
      {2.0L, "0,3", true},  {2.0L, "0,31", false},   {2.0L, "1", false},    {2.0L, "2", false},
      {3.0L, "5000", true}, {3.0L, "5000,5", false}, {3.0L, "5001", false}, {0.0L, "99999", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TieInWithinLimits(CategoryOfCode(c.code), StrToFloat(c.text)), c.accepted)
        << "category " << static_cast<int>(c.code) << ", " << c.text;
  }
}

}  // namespace
}  // namespace norvan
