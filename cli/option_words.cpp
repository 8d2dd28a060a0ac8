#include "cli/option_words.h"

#include <array>

#include "calculation/file_error.h"
#include "cli/cli_errors.h"

namespace norvan::cli {
namespace {

// The --category values, in the order of kCategories.
constexpr std::array<std::string_view, 3> kCategoryNames = {"high", "medium", "low"};

}  // namespace

const Category& CategoryByName(std::string_view name) {
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
    if (kCategoryNames[i] == name) return kCategories[i];
  }
  throw UsageError("--category: expected high, medium or low, got \"" + Excerpt(name) + "\"");
}

Argument SplitArgument(std::string_view arg) {
  const auto eq = arg.find('=');
  if (arg.starts_with("--") && eq != std::string_view::npos) {
    return {arg.substr(0, eq), arg.substr(eq + 1)};
  }
  return {arg, std::nullopt};
}

}  // namespace norvan::cli
