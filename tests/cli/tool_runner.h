#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvan::cli::test {

struct ToolResult {
  int exitStatus = -1;  // -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// Runs the built norvan-calc with these arguments and `input` as its standard input.
ToolResult RunTool(const std::vector<std::string>& args, std::string_view input = "");

// A file of the test data folder.
std::string TestDataPath(std::string_view name);
std::string ReadFile(const std::string& path);

// The header lines of the two units.
inline constexpr std::string_view kMpaHeader =
    "№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, МПа;Pк, МПа\n";
inline constexpr std::string_view kPaHeader =
    "№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, Па;Pк, Па\n";

}  // namespace norvan::cli::test
