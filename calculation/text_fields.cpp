#include "calculation/text_fields.h"

#include <algorithm>
#include <array>

#include "calc/materials.h"

namespace norvan {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::optional<std::string_view> NumberCellText(std::string_view text, std::string& scratch) {
  int separators = 0;
  bool point = false;
  for (char c : text) {
    if (c == ',' || c == '.') {
      ++separators;
      point = point || c == '.';
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  if (separators > 1) return std::nullopt;
  if (!point) return text;
  scratch.assign(text);
  std::replace(scratch.begin(), scratch.end(), '.', ',');
  return std::string_view(scratch);
}

bool IsMaterialText(std::string_view text) {
  return text.empty() || FindMaterial(text) != nullptr;
}

}  // namespace norvan
