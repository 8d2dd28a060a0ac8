// Runs a fuzz target's check over saved inputs without libFuzzer: every regular file in the
// folders named on the command line (and every file named there), in the order of their names.
// The tests replay the corpora kept in the repository this way, in every build.
//
//   norvan-fuzz-replay-number fuzz/corpus/number [more folders or files]
//
// A broken check aborts; the name of the input being replayed is printed first. Exits 1 when
// there was nothing to replay, so that a corpus gone missing does not pass unnoticed.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input being replayed, for the abort handler (no allocation there).
char currentInput[4096] = "";

void WriteAll(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STDERR_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

extern "C" void OnAbort(int signal) {
  WriteAll("while replaying ");
  WriteAll(currentInput);
  WriteAll("\n");
  ::signal(signal, SIG_DFL);
  raise(signal);
}

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
  } else if (std::filesystem::is_regular_file(path)) {
    inputs.push_back(path);
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGABRT, OnAbort);
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> inputs = InputsOf(argv[i]);
    if (inputs.empty()) {
      std::fprintf(stderr, "%s: nothing to replay\n", argv[i]);
      return 1;
    }
    for (const std::filesystem::path& input : inputs) {
      const std::string name = input.string();
      std::snprintf(currentInput, sizeof currentInput, "%s", name.c_str());
      std::ifstream file(input, std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
      if (!file.eof() && file.fail()) {
        std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
        return 1;
      }
      try {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: uncaught %s\n", name.c_str(), error.what());
        std::abort();
      } catch (...) {
        std::fprintf(stderr, "%s: uncaught exception\n", name.c_str());
        std::abort();
      }
      ++replayed;
    }
  }
  if (replayed == 0) {
    std::fprintf(stderr, "usage: %s FOLDER|FILE...\n", argc > 0 ? argv[0] : "replay");
    return 1;
  }
  std::printf("replayed %zu inputs\n", replayed);
  return 0;
}
