#include <gtest/gtest.h>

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

TEST(Categories, TableData) {
  EXPECT_EQ(kCategories[0].itemText, "высокого давления (1,2 категории)");
  EXPECT_EQ(kCategories[1].itemText, "среднего давления");
  EXPECT_EQ(kCategories[2].itemText, "низкого давления");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kCategories[i].code, i + 1.0L);
  EXPECT_EQ(kCategories[0].startHeader, "P\u043d, \u041c\u041f\u0430");  // Latin P
  EXPECT_EQ(kCategories[2].endHeader, "P\u043a, \u041f\u0430");
  EXPECT_EQ(kCategories[2].tieInLabel, "Давление газа в точке врезки, Па");
  // Latin P in "P=0,6-1,2", Cyrillic in "Р=0,3-0,6".
  EXPECT_NE(kCategories[0].hint.find("категории P=0,6-1,2"), std::string_view::npos);
  EXPECT_NE(kCategories[0].hint.find("категории \u0420=0,3-0,6"), std::string_view::npos);
  EXPECT_EQ(kCategories[2].endColumnHint, "Давление газа в конце участка \u0420к, Па");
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
