#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/categories.h"
#include "calculation/calculation.h"
#include "cli/method_options.h"

namespace norvan::cli {

// What the command-line tools (norvan-calc, norvan-report) answer with.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;        // the calculation failed, or anything else went wrong
inline constexpr int kExitBadInput = 2;      // bad usage or input
inline constexpr int kExitLimitsBroken = 3;  // --check: the network does not meet its limits

// Prints "program: message" on standard error and returns the status.
int Complain(std::string_view program, int status, const std::string& message);

// Runs a tool's work and turns whatever stops it into its message and exit status: bad input 2
// (naming line and field), a failed section 1 ("section K: message"), memory run out and any
// other error 1.
int RunReportingErrors(std::string_view program, const std::function<int()>& work);

// Reads the calculation file at `inputPath` (standard input for "" or "-") and computes it as the
// window's tie-in box would: the category and the tie-in pressure come from the file unless given
// here; given both, the tie-in pressure is checked before the file is read. The method's
// parameters given override the file's before anything is computed. Throws InputError,
// FileError, SectionError (the calculation failed at that section).
Calculation ComputeCalculationFile(const std::string& inputPath, const Category* category,
                                   const std::optional<std::string>& tieIn);
Calculation ComputeCalculationFile(const std::string& inputPath, const Category* category,
                                   const std::optional<std::string>& tieIn,
                                   const MethodOptions& method);

// When the sections are all left without an end pressure, says why on standard error.
void SayWhyNothingComputed(std::string_view program, const Calculation& calculation);

}  // namespace norvan::cli
