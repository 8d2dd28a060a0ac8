#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/section_table.h"

namespace norvan {

// The fields of a section row as the calculation file and a paste bring them: how a line is
// split, what each field may hold, and how a message names it. The file reader and the paste
// reader share them, so a row reads alike wherever it comes from.

// How each column is named in messages, in the nine-field form; the tenth is the pipe.
struct ColumnName {
  std::string_view english;
  std::string_view russian;
};
inline constexpr int kColPipe = kColCount;
extern const std::array<ColumnName, kColCount + 1> kColumnNames;

// What a field should have held, for a message.
struct Expected {
  std::string english;
  std::string russian;
};
extern const Expected kNumberField;    // flow, length, diameter
extern const Expected kMaterialField;  // one of the materials, or nothing
extern const Expected kPressureField;  // a pressure, «нет давления», or nothing

// Splits at `separator` and trims blanks. A field in double quotes (as spreadsheets may write,
// and as a cell with blanks at an end, a separator, a '"' or a line break is written) is unquoted
// into `unquoted` and taken exactly, "" standing for one quote. Returns the position of an
// unterminated quote's field (its text goes on in the next line), or -1.
int SplitFields(std::string_view line, char separator, std::vector<std::string_view>& fields,
                std::vector<std::unique_ptr<std::string>>& unquoted);

// A header names its columns: a line that could be a section with a typo has numbers in it.
bool IsHeader(const std::vector<std::string_view>& fields);

// An end pressure as the table shows one: a number (negative too), «нет давления», or nothing.
bool IsPressureText(std::string_view text);

// A node number, leading zeros allowed, within [low, high].
bool NodeInRange(std::string_view text, int low, int high);

}  // namespace norvan
