#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_runner.h"

namespace norvan::report::test {

using norvan::support::ProgramResult;
using norvan::support::ReadFile;
using norvan::support::RunProgram;
using norvan::support::TempFolder;

// The built norvan-report.
ProgramResult RunReport(const std::vector<std::string>& args, std::string_view input = "");

// The text of a PDF (pdftotext -layout), of one page when `page` is given.
std::string PdfText(const std::string& pdf, int page = 0);
// The text of each page; [0] is page 1.
std::vector<std::string> PdfPages(const std::string& pdf);
// A field of pdfinfo's answer ("Pages", "Page size", "Title"), trimmed.
std::string PdfInfo(const std::string& pdf, const std::string& field);

// Runs of blanks as one blank, so a row reads the same however its columns were spaced.
std::string Squeezed(const std::string& text);

}  // namespace norvan::report::test
