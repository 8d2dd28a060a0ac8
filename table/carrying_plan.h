#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace norvan {

class SectionTable;

// Who gives each row its start pressure in a carrying pass. Row 1's start pressure (the tie-in
// pressure) goes to every later row that starts where row 1 starts; any other row takes the end
// pressure of the latest row up to it, itself included, that ends at its start node. Kept between
// passes; a change of a start node relinks one row, a change of row 1's start node or of an end
// node rebuilds the plan at the next pass.
class CarryingPlan {
 public:
  static constexpr int kNoGiver = -1;
  static constexpr int kTieIn = 0;  // the giver "row 1's start pressure"

  bool Valid() const { return valid_; }
  void Invalidate() { valid_ = false; }
  void Build(const SectionTable& table);

  int GiverOf(int row) const { return giver_[row]; }

  // Calls f(row) for every row the giver feeds (kTieIn: the rows at the tie-in point).
  template <class F>
  void ForEachReceiver(int giver, F&& f) const {
    for (int row = head_[giver]; row != kNone; row = next_[row]) f(row);
  }

  // The row's start node changed (a row other than 1; the plan is valid).
  void Relink(const SectionTable& table, int row);
  // A row was appended at the end by the append rule (the plan is valid).
  void Append(const SectionTable& table, int row);

  // The latest row up to this one, itself included, whose end node is this row's start node;
  // 0 when there is none. The plan must be valid.
  int FeedingRow(const SectionTable& table, int row) const;

 private:
  static constexpr int kNone = -1;

  int ComputeGiver(const SectionTable& table, int row) const;
  void Link(int row, int giver);
  void Unlink(int row);
  void IndexEndNode(const SectionTable& table, int row);

  bool valid_ = false;
  std::vector<int> giver_;  // per row
  std::vector<int> head_;   // first receiver of each giver (index 0: the tie-in)
  std::vector<int> next_;   // receivers of one giver, linked both ways
  std::vector<int> prev_;
  // While every row k ends at node "k + 1", the row ending at node s is s - 1, found without an
  // index; otherwise the rows by end node, ascending.
  int irregularEnds_ = 0;
  std::unordered_map<std::string, std::vector<int>> rowsByEndNode_;
};

}  // namespace norvan
