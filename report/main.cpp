// norvan-report: the PDF report of a calculation file, computed as norvan-calc computes it.

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "calc/errors.h"
#include "calculation/calculation_file.h"
#include "cli/cli_errors.h"
#include "cli/network_run.h"
#include "report/report.h"
#include "report/report_options.h"

namespace {

using namespace norvan;
using namespace norvan::report;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

int Complain(int status, const std::string& message) {
  std::cerr << kProgramName << ": " << message << '\n';
  return status;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Reads and computes the calculation as norvan-calc does.
Calculation ComputedCalculation(const ReportOptions& options) {
  if (options.category != nullptr && options.tieIn)
    cli::TieInCellText(*options.tieIn, *options.category);

  FileHandle file;
  if (options.inputPath != "-") {
    file.reset(std::fopen(options.inputPath.c_str(), "rb"));
    if (!file)
      throw cli::InputError("cannot open \"" + options.inputPath + "\": " + std::strerror(errno));
  }
  LineReader reader(file ? file.get() : stdin);
  Calculation calculation = ReadCalculation(reader);

  if (options.category != nullptr) calculation.ChooseCategory(*options.category);
  const Category* category = calculation.ChosenCategory();
  if (category == nullptr)
    throw cli::InputError("no network category: give --category, or a file with one");
  cli::RunNetwork(
      calculation,
      cli::TieInCellText(options.tieIn ? *options.tieIn : calculation.TieInText(), *category));
  return calculation;
}

// Qt's own notes (a missing runtime folder and the like) are no concern of the user's.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << kProgramName << ": " << message.toStdString() << '\n';
}

int Run(const ReportOptions& options) {
  Calculation calculation;
  try {
    calculation = ComputedCalculation(options);
  } catch (const SectionError& error) {
    return Complain(kExitFailed, "section " + std::to_string(error.Row()) + ": " + error.what());
  }
  if (const std::optional<std::string> why = cli::WhyNothingComputed(calculation))
    Complain(kExitDone, "no section could be computed: " + *why);

  // A command-line tool needs no display: the offscreen platform also serves where a display
  // is named but cannot be reached.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQt);
  // Qt sees no argument of ours: a file named like a Qt option stays a file.
  int qtArgc = 1;
  char name[] = "norvan-report";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication application(qtArgc, qtArgv);

  const QDate date = options.date ? *options.date : QDate::currentDate();
  const QString path = QString::fromLocal8Bit(options.outputPath.c_str());
  if (const std::optional<WriteFailure> failure = WriteReportFile(calculation, path, date)) {
    return Complain(kExitFailed, "cannot write \"" + options.outputPath +
                                     "\": " + failure->systemText.toStdString());
  }
  return kExitDone;
}

}  // namespace

int main(int argc, char* argv[]) {
  ReportOptions options;
  try {
    options = ParseReportOptions(argc, argv);
  } catch (const cli::UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << '\n'
              << kUsageLine << '\n'
              << "Try 'norvan-report --help' for more information.\n";
    return kExitBadInput;
  }
  if (options.help) {
    std::cout << ReportHelpText();
    return std::cout.flush() ? kExitDone : kExitFailed;
  }
  try {
    return Run(options);
  } catch (const cli::InputError& error) {
    return Complain(kExitBadInput, error.what());
  } catch (const FileError& error) {
    return Complain(kExitBadInput, error.what());
  } catch (const CalcError& error) {
    return Complain(kExitFailed, error.what());
  } catch (const std::bad_alloc&) {
    return Complain(kExitFailed, "out of memory");
  } catch (const std::exception& error) {
    return Complain(kExitFailed, error.what());
  }
}
