#include "cli/network_input.h"

#include <string>

#include "cli/section_line.h"
#include "cli/text_fields.h"

namespace norvan::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSkipped(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  return text.empty() || text.front() == '#';
}

void WriteSection(SectionTable& table, int row, SectionLine&& section) {
  table.SetRowCount(row + 1);
  table.SetCell(kColNumber, row, std::to_string(row));
  table.SetCell(kColStartNode, row, std::move(section.startNode));
  table.SetCell(kColEndNode, row, std::move(section.endNode));
  table.SetCell(kColFlow, row, std::move(section.flow));
  table.SetCell(kColLength, row, std::move(section.length));
  table.SetCell(kColMaterial, row, std::move(section.material));
  table.SetCell(kColDiameter, row, std::move(section.diameter));
}

}  // namespace

int ReadNetwork(LineReader& reader, SectionTable& table) {
  int sections = 0;
  bool firstContentLine = true;
  std::string_view line;
  while (reader.Next(line)) {
    // A spreadsheet's UTF-8 export may begin with a byte order mark.
    if (reader.LineNumber() == 1 && line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    if (IsSkipped(line)) continue;
    const bool header = firstContentLine && IsHeaderLine(line);
    firstContentLine = false;
    if (header) continue;
    ++sections;
    WriteSection(table, sections, ParseSectionLine(line, reader.LineNumber(), sections));
  }
  if (sections == 0) table.SetRowCount(1);
  table.SetNodeCounter(table.RowCount());
  return sections;
}

}  // namespace norvan::cli
