#pragma once

#include <string>
#include <utility>
#include <vector>

#include "table/section_table.h"

namespace norvan::testing {

// The texts of one section row, columns 1 to 8.
struct RowTexts {
  std::string start, end, flow, length, material, diameter;
  std::string startPressure = "", endPressure = "";
};

// A row of which only the nodes and pressures matter.
inline RowTexts Nodes(std::string start, std::string end, std::string startPressure = "",
                      std::string endPressure = "") {
  return {std::move(start),         std::move(end),        "", "", "", "",
          std::move(startPressure), std::move(endPressure)};
}

// A table with headers, numbered rows holding these texts, and NodeCounter equal to RowCount.
inline SectionTable MakeTable(const std::vector<RowTexts>& rows) {
  SectionTable table;
  table.SetRowCount(static_cast<int>(rows.size()) + 1);
  table.WriteHeaders();
  for (int row = 1; row < table.RowCount(); ++row) {
    const RowTexts& texts = rows[row - 1];
    table.SetCell(kColNumber, row, std::to_string(row));
    table.SetCell(kColStartNode, row, texts.start);
    table.SetCell(kColEndNode, row, texts.end);
    table.SetCell(kColFlow, row, texts.flow);
    table.SetCell(kColLength, row, texts.length);
    table.SetCell(kColMaterial, row, texts.material);
    table.SetCell(kColDiameter, row, texts.diameter);
    table.SetCell(kColStartPressure, row, texts.startPressure);
    table.SetCell(kColEndPressure, row, texts.endPressure);
  }
  table.SetNodeCounter(table.RowCount());
  return table;
}

// The texts of one column in the section rows, top first.
inline std::vector<std::string> Column(const SectionTable& table, int col) {
  std::vector<std::string> texts;
  for (int row = 1; row < table.RowCount(); ++row) texts.emplace_back(table.Cell(col, row));
  return texts;
}

}  // namespace norvan::testing
