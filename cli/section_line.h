#pragma once

#include <string>
#include <string_view>

namespace norvan::cli {

// The cell texts of one section, columns 1 to 6 of its row.
struct SectionLine {
  std::string startNode;
  std::string endNode;
  std::string flow;      // Q, m3/h
  std::string length;    // L, m
  std::string material;  // a pipe material or empty
  std::string diameter;  // Dy, mm
};

// Whether the first content line of the input is a header: its first field is not a whole number.
bool IsHeaderLine(std::string_view line);

// Checks one line of the input as section `row` (1-based) and returns its cell texts. Row k ends
// at node k + 1 and starts at a node from 1 to k. Throws InputError naming the line, the field
// and what was expected.
SectionLine ParseSectionLine(std::string_view line, int lineNumber, int row);

}  // namespace norvan::cli
