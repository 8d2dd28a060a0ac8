#include "table/carrying_plan.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "calc/text_rules.h"
#include "table/section_table.h"

namespace norvan {
namespace {

bool RegularEnd(const SectionTable& table, int row) {
  return NodeNumberOf(table.Cell(kColEndNode, row)) == row + 1;
}

}  // namespace

void CarryingPlan::Build(const SectionTable& table) {
  const int rowCount = table.RowCount();
  giver_.assign(rowCount, kNoGiver);
  head_.assign(rowCount, kNone);
  next_.assign(rowCount, kNone);
  prev_.assign(rowCount, kNone);
  irregularEnds_ = 0;
  rowsByEndNode_.clear();
  for (int row = 1; row < rowCount; ++row)
    if (!RegularEnd(table, row)) ++irregularEnds_;
  if (irregularEnds_ > 0) {
    for (int row = 1; row < rowCount; ++row)
      rowsByEndNode_[std::string(table.Cell(kColEndNode, row))].push_back(row);
  }
  // Linked from the last row up, so every list runs in ascending order.
  for (int row = rowCount - 1; row >= 1; --row) Link(row, ComputeGiver(table, row));
  valid_ = true;
}

int CarryingPlan::FeedingRow(const SectionTable& table, int row) const {
  const std::string_view start = table.Cell(kColStartNode, row);
  if (irregularEnds_ == 0) {
    const std::optional<int> node = NodeNumberOf(start);
    if (!node || *node < 2 || *node - 1 > row) return 0;
    return *node - 1;
  }
  const auto found = rowsByEndNode_.find(std::string(start));
  if (found == rowsByEndNode_.end()) return 0;
  const std::vector<int>& rows = found->second;
  const auto after = std::upper_bound(rows.begin(), rows.end(), row);
  return after == rows.begin() ? 0 : *(after - 1);
}

// Row 1 meets only itself as a giver; the tie-in rule comes after the end-node rule for every
// other row, so it wins.
int CarryingPlan::ComputeGiver(const SectionTable& table, int row) const {
  const std::string_view start = table.Cell(kColStartNode, row);
  if (row == 1) return start == table.Cell(kColEndNode, 1) ? 1 : kNoGiver;
  if (start == table.Cell(kColStartNode, 1)) return kTieIn;
  const int feeding = FeedingRow(table, row);
  return feeding > 0 ? feeding : kNoGiver;
}

void CarryingPlan::Link(int row, int giver) {
  giver_[row] = giver;
  if (giver == kNoGiver) return;
  prev_[row] = kNone;
  next_[row] = head_[giver];
  if (head_[giver] != kNone) prev_[head_[giver]] = row;
  head_[giver] = row;
}

void CarryingPlan::Unlink(int row) {
  const int giver = giver_[row];
  if (giver == kNoGiver) return;
  if (prev_[row] != kNone) {
    next_[prev_[row]] = next_[row];
  } else {
    head_[giver] = next_[row];
  }
  if (next_[row] != kNone) prev_[next_[row]] = prev_[row];
  prev_[row] = next_[row] = kNone;
  giver_[row] = kNoGiver;
}

void CarryingPlan::Relink(const SectionTable& table, int row) {
  Unlink(row);
  Link(row, ComputeGiver(table, row));
}

void CarryingPlan::IndexEndNode(const SectionTable& table, int row) {
  if (irregularEnds_ > 0) rowsByEndNode_[std::string(table.Cell(kColEndNode, row))].push_back(row);
}

void CarryingPlan::Append(const SectionTable& table, int row) {
  giver_.push_back(kNoGiver);
  head_.push_back(kNone);
  next_.push_back(kNone);
  prev_.push_back(kNone);
  if (!RegularEnd(table, row) && irregularEnds_++ == 0) {
    // The first irregular end node: from now on the rows are found by an index.
    for (int earlier = 1; earlier < row; ++earlier) IndexEndNode(table, earlier);
  }
  IndexEndNode(table, row);
  // No earlier row's giver changes: a row takes only rows up to itself as givers.
  Link(row, ComputeGiver(table, row));
}

}  // namespace norvan
