#include "calculation/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/number.h"
#include "table/table_rows.h"

namespace norvan {
namespace {

using testing::Column;
using Texts = std::vector<std::string>;

const Category& Low() {
  return CategoryOf(CategoryKind::kLow);
}

// Section rows as the window's user would leave them, numbered, NodeCounter following; the
// headers stay the calculation's.
void FillRows(Calculation& calc, const std::vector<testing::RowTexts>& rows) {
  SectionTable table = testing::MakeTable(rows);
  for (int col = 0; col < kColCount; ++col) table.SetCell(col, 0, calc.Table().Cell(col, 0));
  calc.Table() = std::move(table);
}

TEST(CalculationTest, ANewCalculationIsACleanTable) {
  const Calculation calc;
  EXPECT_EQ(calc.CalcName(), "");
  EXPECT_EQ(calc.CategoryCode(), 0.0L);
  EXPECT_EQ(calc.ChosenCategory(), nullptr);
  EXPECT_EQ(calc.TieInText(), "");
  EXPECT_EQ(calc.Table().RowCount(), 2);
  EXPECT_EQ(calc.NodeCounter(), 2);
  EXPECT_EQ(Column(calc.Table(), kColStartNode), Texts{"1"});
  EXPECT_EQ(Column(calc.Table(), kColEndNode), Texts{"2"});
  EXPECT_EQ(calc.Table().Cell(kColStartPressure, 0), "Pн,Па");
}

TEST(CalculationTest, CategoriesByItemAndCode) {
  for (int item = 0; item < 3; ++item) {
    const Category* category = CategoryOfItem(item);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->code, item + 1.0L);
    EXPECT_EQ(CategoryOfCode(category->code), category);
    EXPECT_EQ(ItemOf(*category), item);
  }
  EXPECT_EQ(CategoryOfItem(-1), nullptr);
  EXPECT_EQ(CategoryOfItem(3), nullptr);
  EXPECT_EQ(CategoryOfCode(0), nullptr);
}

TEST(CalculationTest, ChoosingACategorySetsTheCodeAndTheUnit) {
  Calculation calc;
  calc.ChooseCategory(*CategoryOfItem(0));
  EXPECT_EQ(calc.CategoryCode(), 1.0L);
  EXPECT_EQ(calc.Table().Cell(kColStartPressure, 0), "Pн, МПа");
  EXPECT_EQ(calc.Table().Cell(kColEndPressure, 0), "Pк, МПа");
  calc.ChooseCategory(Low());
  EXPECT_EQ(calc.CategoryCode(), 3.0L);
  EXPECT_EQ(calc.ChosenCategory(), &Low());
  EXPECT_EQ(calc.Table().Cell(kColEndPressure, 0), "Pк, Па");
}

// The tie-in pressure box runs a category's tests in order; which one fails first decides whether
// the box turns silver.
TEST(CalculationTest, TieInTestsInTheirOrder) {
  struct Case {
    int item;
    const char* text;
    int firstFailed;  // -1: all pass
    bool coloursBox;
  } cases[] = {
      {0, "1,2", -1, false}, {0, "1,21", 0, true},   {0, "0", -1, false},
      {1, "0,3", -1, false}, {1, "0,31", 1, false},  {1, "1", 1, false},
      {1, "2", 0, true},     {2, "5000", -1, false}, {2, "5000,5", 0, true},
  };
  for (const Case& c : cases) {
    const Category& category = *CategoryOfItem(c.item);
    const long double value = StrToFloat(c.text);
    int firstFailed = -1;
    for (int i = 0; i < static_cast<int>(category.tieInTests.size()); ++i) {
      if (!(value <= category.tieInTests[i].limit)) {
        firstFailed = i;
        break;
      }
    }
    EXPECT_EQ(firstFailed, c.firstFailed) << category.itemText << ", " << c.text;
    if (firstFailed >= 0) {
      EXPECT_EQ(category.tieInTests[firstFailed].coloursBox, c.coloursBox);
    }
    EXPECT_EQ(TieInWithinLimits(&category, value), c.firstFailed < 0);
  }
  EXPECT_TRUE(TieInWithinLimits(nullptr, 1e9L));
}

// The material cell steps through the materials with one counter for all rows, and every step
// empties the row's diameter.
TEST(CalculationTest, MaterialCycleSharedByAllRows) {
  Calculation calc;
  FillRows(calc, {{"1", "2", "", "", "", "25"}, {"1", "3", "", "", "", "40"}});
  const struct {
    int row;
    const char* material;
    int clicksAfter;
  } steps[] = {
      {1, "полиэтилен", 1}, {2, "сталь", 2}, {2, "б/у сталь", 0},
      {1, "полиэтилен", 1}, {1, "сталь", 2},
  };
  for (const auto& step : steps) {
    calc.Table().SetCell(kColDiameter, step.row, "25");
    calc.StepMaterial(step.row);
    EXPECT_EQ(calc.Table().Cell(kColMaterial, step.row), step.material);
    EXPECT_EQ(calc.Table().Cell(kColDiameter, step.row), "");
    EXPECT_EQ(calc.MaterialClicks(), step.clicksAfter);
  }
}

TEST(CalculationTest, DiameterMenuByMaterial) {
  Calculation calc;
  const struct {
    const char* material;
    std::optional<DiameterChoice> choice;
  } cases[] = {
      {"полиэтилен", DiameterChoice::kPolyethylene},
      {"сталь", DiameterChoice::kSteel},
      {"б/у сталь", DiameterChoice::kSteel},
      {"", std::nullopt},
      {"сталь ", std::nullopt},
      {"Сталь", std::nullopt},
  };
  for (const auto& c : cases) {
    calc.Table().SetCell(kColMaterial, 1, c.material);
    EXPECT_EQ(calc.DiameterChoiceOf(1), c.choice) << "'" << c.material << "'";
  }
}

// Every menu item writes the value it stands for; the captions are the menus' texts.
TEST(CalculationTest, DiameterItemsWriteWhatTheyStandFor) {
  Calculation calc;
  for (const SteelDiameterItem& item : kSteelDiameterItems) {
    calc.WriteSteelDiameter(1, item);
    EXPECT_EQ(calc.Table().Cell(kColDiameter, 1), item.caption);
  }
  const char* inner[3][2] = {{"38,89", "49,00"}, {"40,91", "51,55"}, {"44,32", "55,84"}};
  for (int sdr = 0; sdr < 3; ++sdr) {
    calc.ChooseSdr(kSdrItems[sdr]);
    EXPECT_EQ(calc.SdrRatio(), kSdrItems[sdr].ratio);
    for (int outer = 0; outer < 2; ++outer) {
      calc.WriteOuterDiameter(1, kOuterDiameterItems[outer]);
      EXPECT_EQ(calc.Table().Cell(kColDiameter, 1), inner[sdr][outer])
          << kSdrItems[sdr].caption << " / " << kOuterDiameterItems[outer].caption;
    }
  }
  EXPECT_EQ(kSdrItems[2].caption, "для трубы SDR 17,6 ...");
  EXPECT_EQ(kSdrItems[2].ratio, StrToFloat("17,6"));
}

// Applying the tie-in pressure computes the network from node 1 down in one go: row 3 starts at
// node 1 and receives the tie-in pressure, row 4 hangs below row 3.
TEST(CalculationTest, ApplyingTheTieInComputesTheNetwork) {
  Calculation calc;
  calc.ChooseCategory(Low());
  FillRows(calc, {{"1", "2", "1", "50", "полиэтилен", "25"},
                  {"2", "3", "5", "100", "б/у сталь", "25"},
                  {"1", "4", "0,3", "100", "сталь", "25"},
                  {"4", "5", "0,1", "100", "сталь", "25"}});
  calc.SetTieInText("3000");
  calc.ApplyTieIn();
  EXPECT_EQ(Column(calc.Table(), kColStartPressure), (Texts{"3000", "2991,32", "3000", "2998,21"}));
  EXPECT_EQ(Column(calc.Table(), kColEndPressure),
            (Texts{"2991,32", "2309,19", "2998,21", "2997,86"}));
}

// A failing section stops the pass at its row and names it; the rows above keep their results.
TEST(CalculationTest, AFailingSectionNamesItsRow) {
  Calculation calc;
  calc.ChooseCategory(Low());
  FillRows(calc, {{"1", "2", "1", "50", "полиэтилен", "25"},
                  {"2", "3", "1" + std::string(400, '0'), "100", "сталь", "25"},
                  {"3", "4", "1", "100", "сталь", "25"}});
  calc.SetTieInText("3000");
  try {
    calc.ApplyTieIn();
    FAIL() << "no error";
  } catch (const SectionError& error) {
    EXPECT_EQ(error.Row(), 2);
    EXPECT_STREQ(error.what(), "Floating point overflow");
  }
  EXPECT_EQ(Column(calc.Table(), kColEndPressure), (Texts{"2991,32", "", ""}));
  EXPECT_EQ(calc.Table().Cell(kColStartPressure, 2), "2991,32");
}

}  // namespace
}  // namespace norvan
