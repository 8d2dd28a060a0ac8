#pragma once

#include <array>
#include <string>
#include <string_view>

namespace norvan {

// What the report's title block says besides the calculation itself (ГОСТ Р 21.101-2020, annex Ж,
// forms 5 and 6): who made the document, for which object, its code and stage, and the people who
// sign it. Plain texts (UTF-8) as the user typed them, never checked: an empty one prints empty.
// A calculation keeps them and its file saves them, one comment line each (file_format.h).
struct ReportFields {
  std::string organization;   // the organisation that made the document
  std::string object;         // the object the network is designed for
  std::string code;           // the document's designation («шифр»)
  std::string stage;          // «П» design documentation, «Р» working documentation
  std::string developer;      // «Разраб.»
  std::string checker;        // «Пров.»
  std::string normControl;    // «Н. контр.»
  std::string chiefEngineer;  // «ГИП»

  bool operator==(const ReportFields&) const = default;
};

// One field as a form lists it: where its text is kept and its label.
struct ReportFieldItem {
  std::string ReportFields::*text;
  std::string_view label;  // «Организация», «Шифр документа», «Разработал», ...
};

// Every field, in the order a form lists them and the file writes them.
extern const std::array<ReportFieldItem, 8> kReportFieldItems;

// Whether any field holds a text.
bool HasReportFields(const ReportFields& fields);

}  // namespace norvan
