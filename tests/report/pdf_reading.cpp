#include "tests/report/pdf_reading.h"

#include <sstream>
#include <stdexcept>

namespace norvan::report::test {

ProgramResult RunReport(const std::vector<std::string>& args, std::string_view input) {
  return RunProgram(NORVAN_REPORT_PATH, args, input);
}

std::string PdfText(const std::string& pdf, int page) {
  std::vector<std::string> args = {"-layout", "-enc", "UTF-8"};
  if (page > 0) {
    args.insert(args.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  }
  args.insert(args.end(), {pdf, "-"});
  const ProgramResult result = RunProgram("pdftotext", args);
  if (result.exitStatus != 0) throw std::runtime_error("pdftotext failed: " + result.err);
  return result.out;
}

std::vector<std::string> PdfPages(const std::string& pdf) {
  // pdftotext ends every page with a form feed.
  const std::string text = PdfText(pdf);
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (auto end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
  const ProgramResult result = RunProgram("pdfinfo", {pdf});
  if (result.exitStatus != 0) throw std::runtime_error("pdfinfo failed: " + result.err);
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(field + ":")) continue;
    const auto start = line.find_first_not_of(' ', field.size() + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
    if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

}  // namespace norvan::report::test
