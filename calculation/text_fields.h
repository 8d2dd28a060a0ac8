#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvan {

// Drops blanks (spaces and tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);

// A non-empty run of decimal digits and nothing else.
bool IsWholeNumber(std::string_view text);

// The cell text of a number field: digits with at most one decimal separator, or empty. A point
// is taken as the comma, as the window's key filters take it, and written as a comma into
// `scratch`; a text without a point is its own cell text. Nothing when the text is anything else
// (a sign, an exponent, blanks inside, a second separator).
std::optional<std::string_view> NumberCellText(std::string_view text, std::string& scratch);

// One of the three pipe materials, or empty.
bool IsMaterialText(std::string_view text);

}  // namespace norvan
