#pragma once

#include <cstdio>

#include "table/section_table.h"

namespace norvan::cli {

// Writes every row of the table, the header row first, as its nine cell texts separated by ';',
// one line each, through one buffer. Returns false when writing failed.
bool WriteTable(const SectionTable& table, std::FILE* out);

}  // namespace norvan::cli
