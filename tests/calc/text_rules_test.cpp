#include "calc/text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace norvan {
namespace {

// What typing a key into a number field holding a text puts there (0: refused).
TEST(TextRules, NumberTyping) {
  struct {
    char32_t key;
    const char* text;
    char32_t typed;
  } cases[] = {
      {U'7', "", U'7'},
      {U'.', "12", U','},
      {U',', "12", U','},
      {U',', "1,2", 0},
      {U'.', "1,2", 0},
      {U',', ",", 0},
      {U'-', "", 0},
      {U'e', "1", 0},
      {U' ', "1", 0},
      {U'\t', "1", 0},
      {kBackspaceKey, "1,", kBackspaceKey},
      {kEnterKey, "1", kEnterKey},
      {U'ж', "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterNumberKey(c.key, c.text), c.typed)
        << "key " << static_cast<unsigned>(c.key) << " into \"" << c.text << "\"";
}

// A field brought by a file or a paste is what typing it key by key would leave.
TEST(TextRules, NumberCellText) {
  struct {
    const char* text;
    const char* cell;  // null: refused
  } cases[] = {
      {"12", "12"},    {"12,5", "12,5"}, {"12.5", "12,5"},   {",5", ",5"},
      {"5.", "5,"},    {"", ""},         {"1,2,3", nullptr}, {"1.2,3", nullptr},
      {"-1", nullptr}, {"1e3", nullptr}, {"1 2", nullptr},
  };
  for (const auto& c : cases) {
    std::string scratch;
    const auto cell = NumberCellText(c.text, scratch);
    if (c.cell == nullptr)
      EXPECT_FALSE(cell.has_value()) << c.text;
    else
      EXPECT_EQ(cell.value_or("<refused>"), c.cell) << c.text;
  }
}

TEST(TextRules, NodeNumbers) {
  EXPECT_EQ(NodeNumberOf("12"), 12);
  EXPECT_EQ(NodeNumberOf("012"), std::nullopt);  // the program never writes one
  EXPECT_EQ(NodeNumberOf("0"), std::nullopt);
  EXPECT_EQ(NodeNumberOf(" 1"), std::nullopt);
  EXPECT_EQ(NodeNumberOf("99999999999"), std::nullopt);
  EXPECT_EQ(ReadNodeNumber("012"), 12);  // a file may write one
  EXPECT_EQ(ReadNodeNumber("1a"), std::nullopt);
  EXPECT_EQ(TrimBlanks(" \t7 \t"), "7");
}

// One escaper: comment values come back exactly; excerpts are bounded and printable.
TEST(TextRules, EscapeStyles) {
  const std::string tricky = "a\\b\n\r\"\x01\xFF";
  EXPECT_EQ(Escape(tricky, kCommentEscape), "a\\\\b\\n\\r\"\\x01\xFF");
  EXPECT_EQ(Unescape(Escape(tricky, kCommentEscape)), tricky);
  EXPECT_EQ(Excerpt(tricky), "a\\\\b\\x0a\\x0d\\\"\\x01\\xff");
  EXPECT_EQ(Unescape("\\q\\x4"), "\\q\\x4");  // not ours: kept
}

}  // namespace
}  // namespace norvan
