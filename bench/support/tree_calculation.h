#pragma once

#include <algorithm>
#include <random>
#include <string>

#include "calculation/calculation.h"

namespace norvan::bench {

// A computed low-pressure tree of the given size: section k hangs below one of the `reach` nodes
// before its end node, every material with its diameters, so all flow regimes occur.
inline Calculation TreeCalculation(int sections, int reach = 50, unsigned seed = 7) {
  std::mt19937 random(seed);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь"};
  const char* const diameters[] = {"38,89", "25", "40"};
  Calculation calculation;
  calculation.SetCalcName("Квартал 12");
  calculation.ChooseCategory(kCategories[2]);
  SectionTable& table = calculation.Table();
  table.SetRowCount(sections + 1);
  for (int row = 1; row <= sections; ++row) {
    const int kind = uniform(0, 2);
    table.SetCell(kColNumber, row, std::to_string(row));
    table.SetCell(kColStartNode, row,
                  std::to_string(row == 1 ? 1 : uniform(std::max(1, row - reach), row)));
    table.SetCell(kColEndNode, row, std::to_string(row + 1));
    table.SetCell(kColFlow, row,
                  std::to_string(uniform(0, 4)) + "," + std::to_string(uniform(1, 9)));
    table.SetCell(kColLength, row, std::to_string(uniform(5, 100)));
    table.SetCell(kColMaterial, row, materials[kind]);
    table.SetCell(kColDiameter, row, diameters[kind]);
  }
  table.SetNodeCounter(table.RowCount());
  calculation.SetTieInText("3000");
  calculation.ApplyTieIn();
  return calculation;
}

}  // namespace norvan::bench
