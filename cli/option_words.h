#pragma once

#include <optional>
#include <string_view>

#include "calc/categories.h"

namespace norvan::cli {

// What the command-line tools read alike from their arguments.

// The category a --category value names (high, medium, low). Throws UsageError for any other.
const Category& CategoryByName(std::string_view name);

// "--name=value" in its parts; "--name" alone has no value.
struct Argument {
  std::string_view name;
  std::optional<std::string_view> value;
};
Argument SplitArgument(std::string_view arg);

}  // namespace norvan::cli
