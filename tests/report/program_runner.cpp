#include "tests/report/program_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace norvan::report::test {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "norvan-report-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
  const std::string path = Path(name);
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input) {
  const TempFolder folder;
  const std::string in = folder.Write("in", input);
  const std::string out = folder.Path("out");
  const std::string err = folder.Path("err");
  std::vector<std::string> copies = {program};
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int inFd = open(in.c_str(), O_RDONLY);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (inFd < 0 || outFd < 0 || errFd < 0) _exit(127);
    dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  ProgramResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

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
