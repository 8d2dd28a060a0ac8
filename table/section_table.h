#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvan {

// Columns of the table of sections. Row 0 holds the headers, column 0 the row numbers.
inline constexpr int kColNumber = 0;
inline constexpr int kColStartNode = 1;
inline constexpr int kColEndNode = 2;
inline constexpr int kColFlow = 3;           // Q, m3/h
inline constexpr int kColLength = 4;         // L, m
inline constexpr int kColMaterial = 5;       // a pipe material text
inline constexpr int kColDiameter = 6;       // inner diameter Dy, mm
inline constexpr int kColStartPressure = 7;  // category unit (MPa or Pa)
inline constexpr int kColEndPressure = 8;    // category unit (MPa or Pa)
inline constexpr int kColCount = 9;

// Header texts written by a reset (columns 0 to 8).
extern const std::array<std::string_view, kColCount> kHeaders;

// The table of sections: the one store of a calculation's data, every cell a text.
// Knows nothing of any window; it never recalculates by itself.
class SectionTable {
 public:
  // A table of 2 rows (header and section row 1), all cells empty, NodeCounter 0.
  SectionTable();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Grows with empty rows or drops rows from the end.
  void SetRowCount(int rowCount);

  const std::string& Cell(int col, int row) const { return rows_[row][col]; }
  void SetCell(int col, int row, std::string text);

  // The highest node number handed out; equals RowCount after every clearing and append.
  int NodeCounter() const { return nodeCounter_; }
  void SetNodeCounter(int value);

  // Counts the changes of content: a cell's text, the row count, NodeCounter. A row appended by
  // the append rule is no change of content (it holds nothing but its number and end node).
  std::uint64_t Revision() const { return revision_; }

  // Writes the header texts into row 0.
  void WriteHeaders();
  // Writes section row 1: "1", start node "1", end node "2"; NodeCounter ends at 2.
  void WriteFirstRow();
  // Empties columns 1 to 8 of every section row; the header row and column 0 are kept.
  void ClearCells();
  // The whole clearing: ClearCells, WriteFirstRow, RowCount 2. (The window runs its own steps
  // between these; the batch tool and the tests take them together.)
  void ClearTable();

  // The append rule, run for every painted cell with its column, row and text: when a non-empty
  // end pressure of the last row is painted, one row is appended with its number and the next
  // end node. Returns whether it appended.
  bool AppendRow(int col, int row, std::string_view text);

  // Rows whose end node (column 2) has this exact text, ascending; rebuilt on demand after node
  // cells change.
  const std::vector<int>& RowsEndingAt(const std::string& node) const;

  // The section a row hangs below: the latest row up to this one, itself included, whose end
  // node is this row's start node; 0 when there is none. From the same index.
  int FeedingRow(int row) const;

 private:
  void RebuildNodeIndex() const;

  std::vector<std::array<std::string, kColCount>> rows_;
  int nodeCounter_ = 0;
  std::uint64_t revision_ = 0;

  mutable bool nodeIndexValid_ = false;
  mutable std::unordered_map<std::string, std::vector<int>> rowsByEndNode_;
  mutable std::vector<int> feedingRow_;
};

}  // namespace norvan
