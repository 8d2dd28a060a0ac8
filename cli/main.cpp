// norvan-calc: computes a gas distribution network read from a calculation file with the same
// passes the window runs, and prints the calculation in the same file format.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "calculation/calculation_file.h"
#include "cli/cli_errors.h"
#include "cli/options.h"
#include "cli/tool_run.h"

namespace {

using namespace norvan;
using namespace norvan::cli;

bool WriteOutput(const Calculation& calculation) {
  const bool written = WriteCalculation(calculation, [](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  return std::fflush(stdout) == 0 && written;
}

int Run(const Options& options) {
  const Calculation calculation =
      ComputeCalculationFile(options.inputPath, options.category, options.tieIn);
  SayWhyNothingComputed(kProgramName, calculation);
  if (!WriteOutput(calculation)) {
    return Complain(kProgramName, kExitFailed,
                    std::string("cannot write the output: ") + std::strerror(errno));
  }
  return kExitDone;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << '\n'
              << UsageLine() << '\n'
              << "Try 'norvan-calc --help' for more information.\n";
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << HelpText();
    return std::cout.flush() ? kExitDone : kExitFailed;
  }
  return RunReportingErrors(kProgramName, [&] { return Run(options); });
}
