#include "tests/cli/tool_runner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace norvan::cli::test {
namespace {

// A temporary file that is removed when it goes out of scope.
class TempFile {
 public:
  explicit TempFile(std::string_view content) {
    path_ = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    path_ += "/norvan-cli-test-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
      const ssize_t n = write(fd, data, left);
      if (n <= 0) throw std::runtime_error("write failed");
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    close(fd);
  }
  ~TempFile() { unlink(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TestDataPath(std::string_view name) {
  return std::string(NORVAN_CLI_TEST_DATA) + "/" + std::string(name);
}

ToolResult RunTool(const std::vector<std::string>& args, std::string_view input,
                   std::size_t addressSpaceLimit) {
  const TempFile in(input), out(""), err("");
  std::vector<char*> argv;
  std::string program = NORVAN_CALC_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int inFd = open(in.Path().c_str(), O_RDONLY);
    const int outFd = open(out.Path().c_str(), O_WRONLY | O_TRUNC);
    const int errFd = open(err.Path().c_str(), O_WRONLY | O_TRUNC);
    if (inFd < 0 || outFd < 0 || errFd < 0) _exit(127);
    dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (addressSpaceLimit > 0) {
      const rlimit limit{addressSpaceLimit, addressSpaceLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  ToolResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(out.Path());
  result.err = ReadFile(err.Path());
  return result;
}

std::string Head(std::string_view category, std::string_view tieIn, std::string_view name) {
  const std::string itemText = category == "high" ? "высокого давления (1,2 категории)"
                               : category == "medium" ? "среднего давления"
                                                      : "низкого давления";
  const std::string unit = category == "low" ? "Па" : "МПа";
  return "\xEF\xBB\xBF# Norvan: гидравлический расчет газопровода, формат 1\n# Расчет: " +
         std::string(name) + "\n# Система газораспределения: " + itemText +
         "\n# Давление газа в точке врезки: " + std::string(tieIn) +
         "\n№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, " + unit + ";Pк, " + unit + "\n";
}

}  // namespace norvan::cli::test
