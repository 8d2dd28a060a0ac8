#pragma once

#include <string>
#include <string_view>

#include "calc/categories.h"
#include "table/section_table.h"

namespace norvan::cli {

// The cell text of the tie-in pressure: a number field, empty read as "0" as the window's box
// does. Throws InputError when it is not a number field, is too large to be read at all, or lies
// over the category's limits (then with the window's message).
std::string TieInCellText(std::string_view text, const Category& category);

// Writes the headers of the category and the first row, as a new calculation of the window does.
void PrepareTable(SectionTable& table, const Category& category);

// Runs the passes the window's tie-in box runs: the tie-in text into the first section's start
// pressure, one recalculation pass, one carrying pass. Does nothing on a table without sections.
// A CalcError from the section calculation leaves the table as the pass left it.
void RunNetwork(SectionTable& table, const Category& category, const std::string& tieIn);

// After a failed pass: the section at which it stopped, that is the first complete row whose
// calculation raises `message` on the table as left; 0 when there is none.
int FailedSection(const SectionTable& table, const Category& category, std::string_view message);

}  // namespace norvan::cli
