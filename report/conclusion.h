#pragma once

#include <QString>
#include <vector>

#include "report/report_data.h"
#include "report/title_blocks.h"

namespace norvan::report {

// The conclusion of the report: whether the network meets its limits, in the words of the
// results window's verdict (network_results.h), as a sentence of its own.
QString VerdictSentence(const ReportData& data);

// What the verdict rests on: the lowest end pressure against the minimum, the highest velocity
// against the limit (each with its section, or that the limit is not set), and every section
// without pressure, below the minimum, over the velocity limit or not computed, listed.
std::vector<Entry> ConclusionEntries(const ReportData& data);

}  // namespace norvan::report
