#include "cli/network_run.h"

#include <optional>

#include "calc/errors.h"
#include "calc/number.h"
#include "calc/section.h"
#include "cli/cli_errors.h"
#include "cli/text_fields.h"
#include "table/passes.h"

namespace norvan::cli {

std::string TieInCellText(std::string_view text, const Category& category) {
  const std::optional<std::string> number = NumberCellText(TrimBlanks(text));
  if (!number) {
    throw InputError("--tie-in: expected digits with at most one decimal comma, got \"" +
                     std::string(text) + "\"");
  }
  const std::string cell = number->empty() ? std::string("0") : *number;
  long double value = 0;
  try {
    value = StrToFloat(cell);
  } catch (const CalcError& error) {  // digits beyond the extended range
    throw InputError("--tie-in: " + std::string(error.what()));
  }
  if (!TieInWithinLimits(category.code, value)) {
    throw InputError(std::string(kTieInRejected));
  }
  return cell;
}

void PrepareTable(SectionTable& table, const Category& category) {
  table.WriteHeaders();
  table.SetCell(kColStartPressure, 0, std::string(category.startHeader));
  table.SetCell(kColEndPressure, 0, std::string(category.endHeader));
  table.WriteFirstRow();
}

void RunNetwork(SectionTable& table, const Category& category, const std::string& tieIn) {
  if (table.RowCount() < 2) return;
  table.SetCell(kColStartPressure, 1, tieIn);
  RecalcTable(table, category.code);
  PropagatePressures(table);
}

int FailedSection(const SectionTable& table, const Category& category, std::string_view message) {
  // The pass stops at the failing row and writes nothing from there on, and the rows before it
  // hold the inputs they were computed from; so recomputing row by row finds the same row.
  for (int row = 1; row < table.RowCount(); ++row) {
    if (!IsRowComplete(table, row)) continue;
    const SectionInputs inputs{table.Cell(kColFlow, row), table.Cell(kColLength, row),
                               table.Cell(kColMaterial, row), table.Cell(kColDiameter, row),
                               table.Cell(kColStartPressure, row)};
    try {
      CalcEndPressure(inputs, category.code);
    } catch (const CalcError& error) {
      if (message == error.what()) return row;
    }
  }
  return 0;
}

}  // namespace norvan::cli
