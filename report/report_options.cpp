#include "report/report_options.h"

#include <vector>

#include "calc/text_rules.h"
#include "cli/cli_errors.h"
#include "cli/option_words.h"

namespace norvan::report {
namespace {

using cli::UsageError;

QDate DateOf(std::string_view text) {
  const QDate date = QDate::fromString(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Qt::ISODate);
  if (!date.isValid() || text.size() != 10)
    throw UsageError("--date: expected a date as YYYY-MM-DD, got \"" + Excerpt(text) + "\"");
  return date;
}

}  // namespace

ReportOptions ParseReportOptions(int argc, const char* const argv[]) {
  ReportOptions options;
  std::vector<std::string_view> files;
  bool onlyFiles = false;  // after "--"
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    auto [name, value] = cli::SplitArgument(arg);
    if (name == "--help" && !value) {
      options.help = true;
      continue;
    }
    if (name != "--category" && name != "--tie-in" && name != "--date")
      throw UsageError("unknown option \"" + Excerpt(arg) + "\"");
    if (!value) {
      if (i + 1 == argc) throw UsageError(std::string(name) + " needs a value");
      value = argv[++i];
    }
    if (name == "--category") {
      options.category = &cli::CategoryByName(*value);
    } else if (name == "--tie-in") {
      options.tieIn = std::string(*value);
    } else {
      options.date = DateOf(*value);
    }
  }
  if (options.help) return options;
  if (files.size() < 2) throw UsageError("expected an input file and the PDF file to write");
  if (files.size() > 2) throw UsageError("more than two files: \"" + Excerpt(files[2]) + "\"");
  options.inputPath = files[0];
  options.outputPath = files[1];
  return options;
}

std::string ReportUsageLine() {
  return "Usage: " + std::string(kProgramName) + " [--category " + cli::CategoryChoices() +
         "] [--tie-in PRESSURE] [--date YYYY-MM-DD] FILE OUT.pdf";
}

std::string ReportHelpText() {
  std::string text = ReportUsageLine();
  text +=
      "\n\n"
      "Writes the report of a calculation as a PDF: the title block with the summary and the\n"
      "bill of pipes, the whole table of sections, the network diagram and the pressure\n"
      "profile, on A4 pages. The calculation is computed again as norvan-calc computes it.\n"
      "\n";
  text += cli::CategoryOptionHelp() + cli::TieInOptionHelp() +
          cli::OptionHelp("--date YYYY-MM-DD", "the date the report shows (default: today)") +
          cli::OptionHelp("--help", "print this help and exit");
  text +=
      "\n"
      "FILE is a calculation file as the window saves it or norvan-calc prints it, or \"-\" for\n"
      "standard input. OUT.pdf is replaced only once the whole report is written.\n"
      "Exit status: 0 done, 1 the calculation failed or the PDF could not be written,\n"
      "2 bad usage or input.\n";
  return text;
}

}  // namespace norvan::report
