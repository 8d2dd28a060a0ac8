#include "cli/network_run.h"

#include <optional>

#include "calc/errors.h"
#include "calc/number.h"
#include "calc/text_rules.h"
#include "calculation/file_error.h"
#include "cli/cli_errors.h"
#include "table/passes.h"

namespace norvan::cli {

std::string TieInCellText(std::string_view text, const Category& category) {
  std::string scratch;
  const std::optional<std::string_view> number = NumberCellText(TrimBlanks(text), scratch);
  if (!number) {
    throw InputError("--tie-in: expected digits with at most one decimal comma, got \"" +
                     Excerpt(text) + "\"");
  }
  const std::string cell = number->empty() ? std::string("0") : std::string(*number);
  long double value = 0;
  try {
    value = StrToFloat(cell);
  } catch (const CalcError& error) {  // digits beyond the extended range
    throw InputError("--tie-in: " + std::string(error.what()));
  }
  if (!TieInWithinLimits(&category, value)) {
    throw InputError(std::string(kTieInRejected));
  }
  return cell;
}

void RunNetwork(Calculation& calculation, const std::string& tieIn) {
  calculation.SetTieInText(tieIn);
  if (calculation.Table().RowCount() < 2) return;
  calculation.ApplyTieIn();
}

std::optional<std::string> WhyNothingComputed(const Calculation& calculation) {
  const SectionTable& table = calculation.Table();
  if (table.RowCount() < 2) return std::nullopt;
  for (int row = 1; row < table.RowCount(); ++row)
    if (!table.Cell(kColEndPressure, row).empty()) return std::nullopt;
  if (!IsFilledText(table.Cell(kColStartPressure, 1))) {
    return "a tie-in pressure of \"" + std::string(table.Cell(kColStartPressure, 1)) +
           "\" counts as none given (a pressure above zero is needed)";
  }
  return std::string("no section has all of flow, length, material and diameter");
}

}  // namespace norvan::cli
