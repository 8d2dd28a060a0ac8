#include "cli/table_output.h"

#include <string>

namespace norvan::cli {
namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 20;

bool Flush(std::string& buffer, std::FILE* out) {
  const bool written = std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
  buffer.clear();
  return written;
}

}  // namespace

bool WriteTable(const SectionTable& table, std::FILE* out) {
  std::string buffer;
  buffer.reserve(kFlushSize + 4096);
  bool ok = true;
  for (int row = 0; row < table.RowCount(); ++row) {
    for (int col = 0; col < kColCount; ++col) {
      if (col > 0) buffer += ';';
      buffer += table.Cell(col, row);
    }
    buffer += '\n';
    if (buffer.size() >= kFlushSize) ok = Flush(buffer, out) && ok;
  }
  ok = Flush(buffer, out) && ok;
  return std::fflush(out) == 0 && ok;
}

}  // namespace norvan::cli
