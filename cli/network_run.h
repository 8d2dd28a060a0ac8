#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/categories.h"
#include "calculation/calculation.h"

namespace norvan::cli {

// The cell text of the tie-in pressure: a number field, empty read as "0" as the window's box
// does. Throws InputError when it is not a number field, is too large to be read at all, or lies
// over the category's limits (then with the window's message).
std::string TieInCellText(std::string_view text, const Category& category);

// Applies the tie-in pressure as the window's tie-in box does: the text into the first section's
// start pressure, one recalculation pass, one carrying pass. Does nothing on a table without
// sections. A failed section calculation leaves as SectionError, the table as the pass left it.
void RunNetwork(Calculation& calculation, const std::string& tieIn);

// After a run that computed no section at all although there are sections: why, for the user.
std::optional<std::string> WhyNothingComputed(const Calculation& calculation);

}  // namespace norvan::cli
