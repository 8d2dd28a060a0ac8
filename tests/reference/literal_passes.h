#pragma once

#include "calc/categories.h"
#include "calc/method_parameters.h"
#include "table/section_table.h"

// The two passes written as plain loops, exactly as the program's behaviour is defined: a full
// carrying pass after every computed row, O(N^3) per recalculation. Only tests and benchmarks use
// them, to hold the fast passes to the same texts. Without parameters, the defaults.
namespace norvan::literal {

// Counts the filled cells of columns 1 to 7; a flow or diameter that stores as zero is not filled.
bool IsRowComplete(const SectionTable& table, int row);

// Writes the end pressure of a complete row, then runs the whole carrying pass.
void CalcSection(int row, SectionTable& table, PressureFormula formula,
                 const MethodParameters& parameters = {});

void RecalcTable(SectionTable& table, PressureFormula formula,
                 const MethodParameters& parameters = {});

void PropagatePressures(SectionTable& table);

}  // namespace norvan::literal
