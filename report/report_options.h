#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <string_view>

#include "calc/categories.h"

namespace norvan::report {

inline constexpr std::string_view kProgramName = "norvan-report";
// "Usage: norvan-report [--category high|medium|low] [--tie-in PRESSURE] [--date YYYY-MM-DD]
// FILE OUT.pdf"
std::string ReportUsageLine();

struct ReportOptions {
  bool help = false;
  const Category* category = nullptr;  // null: the file's
  std::optional<std::string> tieIn;    // as given, not yet checked; none: the file's
  std::optional<QDate> date;           // none: today
  std::string inputPath;               // "-": standard input
  std::string outputPath;
};

// Reads the command line. Throws cli::UsageError on an unknown option, a missing or bad value, or
// a wrong number of files.
ReportOptions ParseReportOptions(int argc, const char* const argv[]);

// The text --help prints.
std::string ReportHelpText();

}  // namespace norvan::report
