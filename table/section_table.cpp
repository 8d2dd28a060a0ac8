#include "table/section_table.h"

#include <utility>

namespace norvan {

const std::array<std::string_view, kColCount> kHeaders = {
    "№", "№ н.уч.", "№ к.уч.", "Q,м3/ч", "L,м", "Мат.трубы", "Dy,мм", "Pн,Па", "Pк,Па"};

SectionTable::SectionTable() : rows_(2) {}

void SectionTable::SetRowCount(int rowCount) {
  if (rowCount == RowCount()) return;
  rows_.resize(static_cast<std::size_t>(rowCount));
  nodeIndexValid_ = false;
  ++revision_;
}

void SectionTable::SetCell(int col, int row, std::string text) {
  std::string& cell = rows_[row][col];
  if (cell == text) return;
  if (col == kColStartNode || col == kColEndNode) nodeIndexValid_ = false;
  cell = std::move(text);
  ++revision_;
}

void SectionTable::SetNodeCounter(int value) {
  if (value == nodeCounter_) return;
  nodeCounter_ = value;
  ++revision_;
}

void SectionTable::WriteHeaders() {
  for (int col = 0; col < kColCount; ++col) SetCell(col, 0, std::string(kHeaders[col]));
}

void SectionTable::WriteFirstRow() {
  SetCell(kColNumber, 1, "1");
  nodeCounter_ = 1;
  SetCell(kColStartNode, 1, std::to_string(nodeCounter_));
  nodeCounter_ = nodeCounter_ + 1;
  SetCell(kColEndNode, 1, std::to_string(nodeCounter_));
}

void SectionTable::ClearCells() {
  for (int col = kColStartNode; col <= kColEndPressure; ++col) {
    for (int row = 1; row < RowCount(); ++row) SetCell(col, row, "");
  }
}

void SectionTable::ClearTable() {
  ClearCells();
  WriteFirstRow();
  SetRowCount(2);
}

bool SectionTable::AppendRow(int col, int row, std::string_view text) {
  if (col != kColEndPressure || text.empty() || row != RowCount() - 1) return false;
  const std::uint64_t revision = revision_;
  SetRowCount(RowCount() + 1);
  const int newRow = RowCount() - 1;
  SetCell(kColNumber, newRow, std::to_string(newRow));
  nodeCounter_ = nodeCounter_ + 1;
  SetCell(kColEndNode, newRow, std::to_string(nodeCounter_));
  revision_ = revision;
  return true;
}

const std::vector<int>& SectionTable::RowsEndingAt(const std::string& node) const {
  static const std::vector<int> kNone;
  if (!nodeIndexValid_) RebuildNodeIndex();
  const auto found = rowsByEndNode_.find(node);
  return found == rowsByEndNode_.end() ? kNone : found->second;
}

int SectionTable::FeedingRow(int row) const {
  if (!nodeIndexValid_) RebuildNodeIndex();
  return feedingRow_[row];
}

// Only section rows are indexed: the header row never gives a pressure.
void SectionTable::RebuildNodeIndex() const {
  rowsByEndNode_.clear();
  feedingRow_.assign(rows_.size(), 0);
  for (int row = 1; row < RowCount(); ++row) {
    rowsByEndNode_[rows_[row][kColEndNode]].push_back(row);
    const auto feeding = rowsByEndNode_.find(rows_[row][kColStartNode]);
    if (feeding != rowsByEndNode_.end()) feedingRow_[row] = feeding->second.back();
  }
  nodeIndexValid_ = true;
}

}  // namespace norvan
