// norvan-calc: computes a gas distribution network read from a file with the same table passes
// the window runs, and prints the table of sections.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "calc/errors.h"
#include "cli/cli_errors.h"
#include "cli/line_reader.h"
#include "cli/network_input.h"
#include "cli/network_run.h"
#include "cli/options.h"
#include "cli/table_output.h"

namespace {

using namespace norvan;
using namespace norvan::cli;

constexpr int kExitDone = 0;
constexpr int kExitCalculationFailed = 1;
constexpr int kExitBadInput = 2;

int Complain(int status, const std::string& message) {
  std::cerr << kProgramName << ": " << message << '\n';
  return status;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenInput(const std::string& path) {
  if (path.empty() || path == "-") return FileHandle(nullptr);
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) throw InputError("cannot open \"" + path + "\": " + std::strerror(errno));
  return file;
}

int Run(const Options& options) {
  const Category& category = *options.category;
  // The tie-in pressure is checked before any input is read, as the window checks it first.
  const std::string tieIn = TieInCellText(options.tieIn, category);

  const FileHandle file = OpenInput(options.inputPath);
  LineReader reader(file ? file.get() : stdin);
  Calculation calculation;
  calculation.ChooseCategory(category);
  ReadNetwork(reader, calculation.Table());

  try {
    RunNetwork(calculation, tieIn);
  } catch (const SectionError& error) {
    return Complain(kExitCalculationFailed,
                    "section " + std::to_string(error.Row()) + ": " + error.what());
  }

  if (!WriteTable(calculation.Table(), stdout)) {
    return Complain(kExitCalculationFailed,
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
              << kUsageLine << '\n'
              << "Try 'norvan-calc --help' for more information.\n";
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << HelpText();
    return std::cout.flush() ? kExitDone : kExitCalculationFailed;
  }
  try {
    return Run(options);
  } catch (const InputError& error) {
    return Complain(kExitBadInput, error.what());
  } catch (const CalcError& error) {
    return Complain(kExitCalculationFailed, error.what());
  }
}
