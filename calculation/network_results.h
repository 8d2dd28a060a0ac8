#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/section_result.h"
#include "calculation/calculation.h"

namespace norvan {

// The results of a whole calculation: every section's (calc/section_result.h), the summary and
// the verdict on the network's limits, worked out from the table's cells and the calculation's
// parameters.

// The sections the results count: the table's rows but the blank ones at its end (the window
// keeps one there for the next section). A row is blank when none of its start node, flow,
// length, material and diameter is filled.
int CountedSections(const SectionTable& table);

// The settings of a calculation's results: the formula of its last category (Pa for low
// pressure, MPa otherwise) and its parameters.
ResultSettings ResultSettingsOf(const Calculation& calculation);

// The tie-in pressure the results measure losses from: cell (7,1) when it holds a number.
std::optional<long double> TieInPressureOf(const SectionTable& table);

// The results of one row (1 or more).
SectionResult RowResult(const SectionTable& table, int row, const ResultSettings& settings,
                        std::optional<long double> tieInPressure);

// A section where a quantity is at its extreme.
struct ExtremeSection {
  int section = 0;
  double value = 0;
  std::string text;  // as the results show it
};

// What the results say of the network as a whole.
struct NetworkSummary {
  int sections = 0;     // counted
  int computed = 0;     // with an end pressure (in norm or with a remark)
  int notComputed = 0;  // «не рассчитан»
  int noPressure = 0;   // «нет давления»
  int withRemarks = 0;  // below the minimum pressure or above the velocity limit
  std::optional<ExtremeSection> lowestEndPressure;  // category unit; the first of equal ones
  std::optional<ExtremeSection> highestVelocity;    // m/s; the first of equal ones
  double totalLength = 0;       // m, of the sections whose length reads as a number
  std::string totalLengthText;  // two decimals
  // The sections in each state that keeps the network from meeting its limits, ascending.
  std::vector<int> noPressureSections;
  std::vector<int> belowMinimumSections;
  std::vector<int> velocityAboveSections;
  std::vector<int> notComputedSections;
};

// Adds the sections one by one, in order, to a summary.
class SummaryBuilder {
 public:
  explicit SummaryBuilder(const ResultSettings& settings) : settings_(settings) {}
  void Add(int section, const SectionResult& result);
  NetworkSummary Finish();

 private:
  ResultSettings settings_;
  NetworkSummary summary_;
  long double length_ = 0;
};

// The summary of a calculation as it stands, section by section.
NetworkSummary SummarizeCalculation(const Calculation& calculation);

// Whether the network meets its limits: it has sections, every one of them is computed, and
// none has no pressure, a pressure below the minimum or a velocity above the limit. (A section
// not computed leaves the network unproven, so it does not meet them either.)
bool MeetsLimits(const NetworkSummary& summary);

// The verdict in words, starting "Вывод: ": that the network meets its limits and which were
// checked, or which sections break which limit and which are not computed.
std::string VerdictText(const NetworkSummary& summary, const ResultSettings& settings);

// "участок 3", "участки 3, 5–7, 10", at most `limit` groups and then "и еще N".
std::string SectionList(const std::vector<int>& sections, std::size_t limit = 20);

// The results of a calculation kept row by row, so that a view that follows every edit works
// out only the rows an edit changed:
//
//   NetworkResults results;
//   for (int row : results.Update(calculation)) view.RowChanged(row);  // after every handler
//
// Update works out again the rows the table wrote since the last update (edits, passes and
// appends alike), and every row when the table was replaced or the parameters, the category or
// the tie-in pressure changed; it reports the rows whose results came out different.
class NetworkResults {
 public:
  // Brings the results up to date; returns the rows (1 or more, ascending) whose results changed,
  // rows added included. Rows dropped from the table are dropped here.
  const std::vector<int>& Update(const Calculation& calculation);
  // Works out the given rows again, and nothing else unless the settings changed (then all).
  // Returns the rows whose results changed.
  const std::vector<int>& RecomputeRows(const Calculation& calculation, std::span<const int> rows);

  // The table's row count when last updated (row 0 is the header: no results).
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The sections counted in the summary (see CountedSections).
  int SectionCount() const { return sectionCount_; }
  const SectionResult& Row(int row) const { return rows_[row]; }
  const ResultSettings& Settings() const { return settings_; }
  std::string Text(int row, ResultQuantity quantity) const {
    return ResultText(rows_[row], quantity, settings_);
  }
  // Over the counted sections; worked out when first asked for after a change.
  const NetworkSummary& Summary() const;

 private:
  bool SettingsChanged(const Calculation& calculation);
  void Recompute(const SectionTable& table, int row);

  std::vector<SectionResult> rows_;
  int sectionCount_ = 0;
  ResultSettings settings_{};
  bool known_ = false;
  std::string tieInText_;
  std::optional<long double> tieIn_;
  SectionTable::Mark mark_;
  std::vector<int> changed_;
  mutable std::optional<NetworkSummary> summary_;
};

}  // namespace norvan
