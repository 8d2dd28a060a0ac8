// norvan-calc: computes a gas distribution network read from a calculation file with the same
// passes the window runs, and prints the calculation in the same file format.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "calc/errors.h"
#include "calculation/calculation_file.h"
#include "cli/cli_errors.h"
#include "cli/network_run.h"
#include "cli/options.h"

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

bool WriteOutput(const Calculation& calculation) {
  const bool written = WriteCalculation(calculation, [](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  return std::fflush(stdout) == 0 && written;
}

int Run(const Options& options) {
  // Given on the command line, the tie-in pressure is checked before any input is read, as the
  // window checks it first.
  if (options.category != nullptr && options.tieIn) {
    TieInCellText(*options.tieIn, *options.category);
  }

  const FileHandle file = OpenInput(options.inputPath);
  LineReader reader(file ? file.get() : stdin);
  Calculation calculation = ReadCalculation(reader);

  // Options given override the file.
  if (options.category != nullptr) calculation.ChooseCategory(*options.category);
  const Category* category = calculation.ChosenCategory();
  if (category == nullptr) {
    throw InputError("no network category: give --category, or a file with one");
  }
  const std::string tieIn =
      TieInCellText(options.tieIn ? *options.tieIn : calculation.TieInText(), *category);

  try {
    RunNetwork(calculation, tieIn);
  } catch (const SectionError& error) {
    return Complain(kExitCalculationFailed,
                    "section " + std::to_string(error.Row()) + ": " + error.what());
  }
  if (const std::optional<std::string> why = WhyNothingComputed(calculation)) {
    Complain(kExitDone, "no section could be computed: " + *why);
  }

  if (!WriteOutput(calculation)) {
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
  } catch (const FileError& error) {
    return Complain(kExitBadInput, error.what());
  } catch (const CalcError& error) {
    return Complain(kExitCalculationFailed, error.what());
  } catch (const std::bad_alloc&) {
    return Complain(kExitCalculationFailed, "out of memory");
  } catch (const std::exception& error) {
    return Complain(kExitCalculationFailed, error.what());
  }
}
