#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/categories.h"

namespace norvan::cli {

// What the command-line tools read alike from their arguments.

// The category a --category value names (high, medium, low). Throws UsageError for any other.
const Category& CategoryByName(std::string_view name);

// The --category values for the help texts: "high, medium or low", "high|medium|low", and the
// highest tie-in pressure of each, "1,2 MPa (high), 0,3 MPa (medium), 5000 Pa (low)".
std::string CategoryWords();
std::string CategoryChoices();
std::string TieInLimits();

// One option of a help text: the option in a column of 30, its description wrapped at word
// boundaries to lines of at most 90 characters.
std::string OptionHelp(std::string_view option, std::string_view description);

// The help of the options both tools share.
std::string CategoryOptionHelp();
std::string TieInOptionHelp();

// "--name=value" in its parts; "--name" alone has no value.
struct Argument {
  std::string_view name;
  std::optional<std::string_view> value;
};
Argument SplitArgument(std::string_view arg);

}  // namespace norvan::cli
