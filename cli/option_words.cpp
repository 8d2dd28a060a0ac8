#include "cli/option_words.h"

#include <algorithm>

#include "calc/text_rules.h"
#include "cli/cli_errors.h"

namespace norvan::cli {

const Category& CategoryByName(std::string_view name) {
  for (const Category& category : kCategories)
    if (category.optionWord == name) return category;
  throw UsageError("--category: expected " + CategoryWords() + ", got \"" + Excerpt(name) + "\"");
}

namespace {

// Each category's piece of a help text in the selector's order, `between` joining them and
// `beforeLast` before the last: "high, medium or low".
template <class Piece>
std::string JoinCategories(Piece piece, std::string_view between, std::string_view beforeLast) {
  std::string text;
  for (const Category& category : kCategories) {
    if (&category != &kCategories.front())
      text += &category == &kCategories.back() ? beforeLast : between;
    text += piece(category);
  }
  return text;
}

std::string_view WordOf(const Category& category) {
  return category.optionWord;
}

}  // namespace

std::string CategoryWords() {
  return JoinCategories(WordOf, ", ", " or ");
}

std::string CategoryChoices() {
  return JoinCategories(WordOf, "|", "|");
}

std::string TieInLimits() {
  return JoinCategories(
      [](const Category& category) {
        return std::string(category.highestTieIn) + " " + std::string(category.unitEnglish) + " (" +
               std::string(category.optionWord) + ")";
      },
      ", ", ", ");
}

namespace {

// The characters a text shows: its bytes but UTF-8's continuation bytes, so a Cyrillic word is
// as wide as a Latin one of as many letters.
std::size_t Shown(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::string OptionHelp(std::string_view option, std::string_view description) {
  constexpr std::size_t kColumn = 30;
  constexpr std::size_t kWidth = 90;
  std::string text = "  ";
  text += option;
  std::size_t lineStart = 0;
  auto newLine = [&] {
    text += '\n';
    lineStart = text.size();
  };
  const auto lineWidth = [&] { return Shown(std::string_view(text).substr(lineStart)); };
  if (lineWidth() + 2 > kColumn) newLine();
  text.append(kColumn - lineWidth(), ' ');
  std::size_t pos = 0;
  bool firstWord = true;
  while (pos < description.size()) {
    std::size_t end = description.find(' ', pos);
    if (end == std::string_view::npos) end = description.size();
    const std::string_view word = description.substr(pos, end - pos);
    if (!firstWord && lineWidth() + 1 + Shown(word) > kWidth) {
      newLine();
      text.append(kColumn, ' ');
    } else if (!firstWord) {
      text += ' ';
    }
    text += word;
    firstWord = false;
    pos = end + 1;
  }
  text += '\n';
  return text;
}

std::string CategoryOptionHelp() {
  const std::string categories = JoinCategories(
      [](const Category& category) {
        return std::string(category.optionWord) + " (" + std::string(category.unitEnglish) + ")";
      },
      ", ", " or ");
  return OptionHelp("--category " + CategoryChoices(),
                    "network category: " + categories + "; overrides the file's");
}

std::string TieInOptionHelp() {
  return OptionHelp("--tie-in PRESSURE",
                    "gas pressure at the tie-in point, node 1, in the category's unit: at most " +
                        TieInLimits() + "; overrides the file's");
}

Argument SplitArgument(std::string_view arg) {
  const auto eq = arg.find('=');
  if (arg.starts_with("--") && eq != std::string_view::npos) {
    return {arg.substr(0, eq), arg.substr(eq + 1)};
  }
  return {arg, std::nullopt};
}

}  // namespace norvan::cli
