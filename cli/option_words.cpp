#include "cli/option_words.h"

#include "calc/text_rules.h"
#include "cli/cli_errors.h"

namespace norvan::cli {

const Category& CategoryByName(std::string_view name) {
  for (const Category& category : kCategories)
    if (category.optionWord == name) return category;
  throw UsageError("--category: expected " + CategoryWords() + ", got \"" + Excerpt(name) + "\"");
}

std::string CategoryWords() {
  std::string words;
  for (const Category& category : kCategories) {
    if (!words.empty()) words += &category == &kCategories.back() ? " or " : ", ";
    words += category.optionWord;
  }
  return words;
}

std::string CategoryChoices() {
  std::string choices;
  for (const Category& category : kCategories) {
    if (!choices.empty()) choices += '|';
    choices += category.optionWord;
  }
  return choices;
}

std::string TieInLimits() {
  std::string limits;
  for (const Category& category : kCategories) {
    if (!limits.empty()) limits += ", ";
    limits.append(category.highestTieIn).append(" ").append(category.unitEnglish);
    limits.append(" (").append(category.optionWord).append(")");
  }
  return limits;
}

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
  if (text.size() + 2 > kColumn) newLine();
  text.append(kColumn - (text.size() - lineStart), ' ');
  std::size_t pos = 0;
  bool firstWord = true;
  while (pos < description.size()) {
    std::size_t end = description.find(' ', pos);
    if (end == std::string_view::npos) end = description.size();
    const std::string_view word = description.substr(pos, end - pos);
    if (!firstWord && text.size() - lineStart + 1 + word.size() > kWidth) {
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
  std::string description = "network category: ";
  for (const Category& category : kCategories) {
    if (&category != &kCategories.front())
      description += &category == &kCategories.back() ? " or " : ", ";
    description.append(category.optionWord).append(" (").append(category.unitEnglish) += ")";
  }
  description += "; overrides the file's";
  return OptionHelp("--category " + CategoryChoices(), description);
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
