#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_runner.h"

namespace norvan::cli::test {

using ToolResult = norvan::support::ProgramResult;
using norvan::support::ReadFile;

// Runs the built norvan-calc with these arguments and `input` as its standard input; with an
// address-space limit in bytes when one is given.
ToolResult RunTool(const std::vector<std::string>& args, std::string_view input = "",
                   std::size_t addressSpaceLimit = 0);

// A file of the test data folder.
std::string TestDataPath(std::string_view name);

// The start of the tool's output for a category ("high", "medium" or "low") and the tie-in text
// applied: the byte-order mark, the comment lines and the header line of the category's unit.
std::string Head(std::string_view category, std::string_view tieIn, std::string_view name = "");

// The tool's whole standard error when the tie-in pressure is "0" (or none): it runs, but
// computes nothing.
inline constexpr std::string_view kZeroTieInNotice =
    "norvan-calc: no section could be computed: a tie-in pressure of \"0\" counts as none given "
    "(a pressure above zero is needed)\n";

// The tool's whole standard error when the tie-in pressure is over its category's limit.
inline constexpr std::string_view kTieInRejected =
    "norvan-calc: Введите корректное давление газа в точке врезки для газопровода данной "
    "категории (см. справку в нижней части панели)\n";

}  // namespace norvan::cli::test
