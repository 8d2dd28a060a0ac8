#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvan::report::test {

struct ProgramResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs a program (a path, or a name looked up in PATH) with these arguments, `input` on its
// standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input = "");

// The built norvan-report.
ProgramResult RunReport(const std::vector<std::string>& args, std::string_view input = "");

// A folder of its own for a test's files, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Writes a file of the folder and returns its path.
  std::string Write(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);

// The text of a PDF (pdftotext -layout), of one page when `page` is given.
std::string PdfText(const std::string& pdf, int page = 0);
// The text of each page; [0] is page 1.
std::vector<std::string> PdfPages(const std::string& pdf);
// A field of pdfinfo's answer ("Pages", "Page size", "Title"), trimmed.
std::string PdfInfo(const std::string& pdf, const std::string& field);

// Runs of blanks as one blank, so a row reads the same however its columns were spaced.
std::string Squeezed(const std::string& text);

}  // namespace norvan::report::test
