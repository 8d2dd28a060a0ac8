#pragma once

#include <string>
#include <string_view>

#include "calc/categories.h"

namespace norvan::cli {

inline constexpr std::string_view kProgramName = "norvan-calc";
inline constexpr std::string_view kUsageLine =
    "Usage: norvan-calc --category high|medium|low --tie-in PRESSURE [FILE]";

struct Options {
  bool help = false;
  const Category* category = nullptr;
  std::string tieIn;      // as given, not yet checked
  std::string inputPath;  // empty or "-": standard input
};

// Reads the command line. Throws UsageError on an unknown option, a missing or bad value,
// a missing required option or a second file. With --help nothing else is required.
Options ParseOptions(int argc, const char* const argv[]);

// The text --help prints.
std::string HelpText();

}  // namespace norvan::cli
