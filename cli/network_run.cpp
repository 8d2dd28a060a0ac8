#include "cli/network_run.h"

#include <optional>

#include "calc/errors.h"
#include "calc/number.h"
#include "cli/cli_errors.h"
#include "cli/text_fields.h"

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

}  // namespace norvan::cli
