#include "table/passes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "calc/number.h"
#include "calc/section.h"

namespace norvan {

namespace {

// Where a carrying pass takes a row's start pressure from: a giving row (1 or more), or one of:
constexpr int kNoGiver = 0;  // the row keeps its start pressure
constexpr int kTieIn = -1;   // the start pressure of row 1

// The carrying pass visits the givers r = 1..a of row a in order and applies the tie-in rule
// after each, so what it leaves depends on one source per row: row 1's start pressure for a
// later row starting where row 1 starts, otherwise the end pressure of the latest row up to a
// (a included) that ends at a's start node. Row 1 meets only itself as a giver.
int GiverOf(const SectionTable& table, int a) {
  const std::string& start = table.Cell(kColStartNode, a);
  if (a == 1) return start == table.Cell(kColEndNode, 1) ? 1 : kNoGiver;
  if (start == table.Cell(kColStartNode, 1)) return kTieIn;
  return table.FeedingRow(a);  // kNoGiver when none
}

void CopyToStartPressure(SectionTable& table, int fromCol, int fromRow, int toRow) {
  const std::string& text = table.Cell(fromCol, fromRow);
  if (table.Cell(kColStartPressure, toRow) != text) table.SetCell(kColStartPressure, toRow, text);
}

void Receive(SectionTable& table, int row, int giver) {
  if (giver == kTieIn) {
    CopyToStartPressure(table, kColStartPressure, 1, row);
  } else if (giver != kNoGiver) {
    CopyToStartPressure(table, kColEndPressure, giver, row);
  }
}

// Who feeds whom during one recalculation pass. The pass writes only pressures, so every row
// keeps its giver from the first carrying pass to the last. After one full carrying pass every
// receiving row holds its giver's text; from then on a carrying pass only has to re-copy the
// receivers of the rows whose end pressure was written since the previous one. Row 1 is never
// among those (it is the first row of the pass), so row 1's start pressure, and with it that of
// the rows at the tie-in point, is settled by the first carrying pass.
class CarryingPlan {
 public:
  explicit CarryingPlan(const SectionTable& table)
      : giverOf_(table.RowCount(), kNoGiver), receiversStart_(table.RowCount() + 1, 0) {
    const int n = table.RowCount() - 1;
    for (int a = 1; a <= n; ++a) {
      giverOf_[a] = GiverOf(table, a);
      if (giverOf_[a] > 0) ++receiversStart_[giverOf_[a] + 1];
    }
    for (int r = 1; r <= n; ++r) receiversStart_[r + 1] += receiversStart_[r];
    receivers_.resize(receiversStart_[n + 1]);
    std::vector<int> next(receiversStart_.begin(), receiversStart_.end() - 1);
    for (int a = 1; a <= n; ++a) {
      if (giverOf_[a] > 0) receivers_[next[giverOf_[a]]++] = a;
    }
  }

  void CarryAll(SectionTable& table) const {
    for (int a = 1; a < static_cast<int>(giverOf_.size()); ++a) Receive(table, a, giverOf_[a]);
  }

  // Receivers lie anywhere in the table; asking for their start pressures before the giver's
  // calculation hides the memory latency behind it in tables too large for the cache.
  void PrefetchReceivers(const SectionTable& table, int giver) const {
    for (int i = receiversStart_[giver]; i < receiversStart_[giver + 1]; ++i) {
      __builtin_prefetch(&table.Cell(kColStartPressure, receivers_[i]));
    }
  }

  void CarryFrom(SectionTable& table, int giver) const {
    for (int i = receiversStart_[giver]; i < receiversStart_[giver + 1]; ++i) {
      CopyToStartPressure(table, kColEndPressure, giver, receivers_[i]);
    }
  }

 private:
  std::vector<int> giverOf_;
  std::vector<int> receiversStart_;  // receivers of giver r: receivers_[start[r] .. start[r+1])
  std::vector<int> receivers_;
};

// Digits with at most one comma, a non-zero digit among them and not too many of them: such a
// text lies well inside the double range, so it reads as non-zero without being read. This
// spares reading most flows and diameters twice on every pass.
bool IsPlainNonZeroDecimal(std::string_view text) {
  constexpr std::size_t kSafeDigits = 300;  // 10^-300 .. 10^300
  if (text.size() > kSafeDigits) return false;
  bool nonZero = false;
  int commas = 0;
  for (char c : text) {
    if (c == ',') {
      if (++commas > 1) return false;
    } else if (c >= '1' && c <= '9') {
      nonZero = true;
    } else if (c != '0') {
      return false;
    }
  }
  return nonZero;
}

// A flow or diameter of zero leads only to a division by zero. An unreadable or oversized text
// does not read as zero: the calculation reports it.
bool ReadsAsZero(std::string_view text) {
  if (IsPlainNonZeroDecimal(text)) return false;
  try {
    return StoreDouble(StrToFloat(text)) == 0.0;
  } catch (const CalcError&) {
    return false;
  }
}

// The end pressure text of a complete row; an error names the row.
std::string EndPressureOf(const SectionTable& table, int row, long double categoryCode) {
  try {
    return CalcEndPressure(SectionInputsOf(table, row), categoryCode);
  } catch (const CalcError& error) {
    throw SectionError(row, error);
  }
}

}  // namespace

SectionInputs SectionInputsOf(const SectionTable& table, int row) {
  return SectionInputs{.flow = table.Cell(kColFlow, row),
                       .length = table.Cell(kColLength, row),
                       .material = table.Cell(kColMaterial, row),
                       .diameter = table.Cell(kColDiameter, row),
                       .startPressure = table.Cell(kColStartPressure, row)};
}

bool IsFilledText(std::string_view text) {
  return !text.empty() && text != "0" && text != " ";
}

bool IsRowComplete(const SectionTable& table, int row) {
  for (int col = kColStartNode; col <= kColStartPressure; ++col) {
    if (!IsFilledText(table.Cell(col, row))) return false;
  }
  return !ReadsAsZero(table.Cell(kColFlow, row)) && !ReadsAsZero(table.Cell(kColDiameter, row));
}

void RunRecalculationPass(SectionTable& table, long double categoryCode) {
  const int n = table.RowCount() - 1;
  if (n <= 0) return;
  std::optional<CarryingPlan> plan;  // made at the first carrying pass
  std::vector<int> rewritten;        // end pressures written since the last carrying pass
  for (int row = 1; row <= n; ++row) {
    if (IsRowComplete(table, row)) {
      if (plan) plan->PrefetchReceivers(table, row);
      // The calculation throws before anything is written: the table stays as it was.
      std::string endPressure = EndPressureOf(table, row, categoryCode);
      table.SetCell(kColEndPressure, row, std::move(endPressure));
      // The new end pressure must reach the rows below before the pass comes to them.
      if (!plan) {
        plan.emplace(table);
        plan->CarryAll(table);
      } else {
        for (int r : rewritten) plan->CarryFrom(table, r);
        plan->CarryFrom(table, row);
      }
      rewritten.clear();
    } else {
      // Emptied without a carrying pass: the rows below see it only at the next one.
      table.SetCell(kColEndPressure, row, "");
      if (plan) rewritten.push_back(row);
    }
  }
}

void RunCarryingPass(SectionTable& table) {
  for (int a = 1; a < table.RowCount(); ++a) Receive(table, a, GiverOf(table, a));
}

}  // namespace norvan
