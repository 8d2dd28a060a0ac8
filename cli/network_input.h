#pragma once

#include "cli/line_reader.h"
#include "table/section_table.h"

namespace norvan::cli {

// Reads every section of the input into the table, row k from the k-th section line: its number,
// its nodes and columns 3 to 6. The table must hold its headers and first row already. Empty
// lines and lines starting with '#' are skipped, and so is a header as the first other line.
// Leaves NodeCounter equal to RowCount and returns the number of sections; with none the table
// keeps only its header row. Throws InputError on a bad line.
int ReadNetwork(LineReader& reader, SectionTable& table);

}  // namespace norvan::cli
