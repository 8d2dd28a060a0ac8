#include "cli/section_line.h"

#include <array>
#include <charconv>
#include <optional>

#include "cli/cli_errors.h"
#include "cli/text_fields.h"

namespace norvan::cli {
namespace {

constexpr int kFieldCount = 6;
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "start node", "end node", "flow", "length", "material", "diameter"};

using Fields = std::array<std::string_view, kFieldCount>;

// Splits at ';' and trims every field; nothing when the count is not six.
std::optional<Fields> SplitFields(std::string_view line, int& count) {
  Fields fields;
  count = 0;
  for (;;) {
    const auto semicolon = line.find(';');
    if (count < kFieldCount) fields[count] = TrimBlanks(line.substr(0, semicolon));
    ++count;
    if (semicolon == std::string_view::npos) break;
    line.remove_prefix(semicolon + 1);
  }
  if (count != kFieldCount) return std::nullopt;
  return fields;
}

class LineChecker {
 public:
  LineChecker(int lineNumber, const Fields& fields) : lineNumber_(lineNumber), fields_(fields) {}

  [[noreturn]] void Fail(int field, std::string_view expected) const {
    throw InputError("line " + std::to_string(lineNumber_) + ", field " +
                     std::to_string(field + 1) + " (" + std::string(kFieldNames[field]) +
                     "): expected " + std::string(expected) + ", got \"" +
                     std::string(fields_[field]) + "\"");
  }

  // A node number in [low, high], written back as plain decimal text.
  std::string Node(int field, int low, int high, std::string_view expected) const {
    const std::string_view text = fields_[field];
    long long value = 0;
    const bool whole = IsWholeNumber(text);
    if (whole) std::from_chars(text.data(), text.data() + text.size(), value);  // fails only huge
    if (!whole || value < low || value > high) Fail(field, expected);
    return std::to_string(value);
  }

  std::string Number(int field) const {
    std::optional<std::string> cell = NumberCellText(fields_[field]);
    if (!cell) Fail(field, "digits with at most one decimal comma, or nothing");
    return *std::move(cell);
  }

  std::string Material(int field) const {
    if (!IsMaterialText(fields_[field])) {
      Fail(field, "\"полиэтилен\", \"сталь\", \"б/у сталь\" or nothing");
    }
    return std::string(fields_[field]);
  }

 private:
  int lineNumber_;
  const Fields& fields_;
};

}  // namespace

bool IsHeaderLine(std::string_view line) {
  return !IsWholeNumber(TrimBlanks(line.substr(0, line.find(';'))));
}

SectionLine ParseSectionLine(std::string_view line, int lineNumber, int row) {
  int count = 0;
  const std::optional<Fields> fields = SplitFields(line, count);
  if (!fields) {
    throw InputError("line " + std::to_string(lineNumber) + ": expected 6 fields separated by ';'" +
                     ", got " + std::to_string(count));
  }
  const LineChecker check(lineNumber, *fields);
  const std::string endNode = std::to_string(row + 1);
  const std::string startExpected = row == 1 ? "1 (section 1 starts at the tie-in point)"
                                             : "a node from 1 to " + std::to_string(row);
  const std::string endExpected =
      endNode + " (section " + std::to_string(row) + " ends at node " + endNode + ")";

  SectionLine section;
  section.startNode = check.Node(0, 1, row, startExpected);
  section.endNode = check.Node(1, row + 1, row + 1, endExpected);
  section.flow = check.Number(2);
  section.length = check.Number(3);
  section.material = check.Material(4);
  section.diameter = check.Number(5);
  return section;
}

}  // namespace norvan::cli
