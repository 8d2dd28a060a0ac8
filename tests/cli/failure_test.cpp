// A calculation that fails: exit status 1, the section at which it stopped and the message,
// nothing on standard output.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/cli/tool_runner.h"

namespace norvan::cli::test {
namespace {

const std::string kHuge = "1" + std::string(400, '0');  // beyond the double range

struct FailureCase {
  const char* name;
  std::string input;
  std::string message;  // the whole standard error
};

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, ExitsWithStatusOneNamingTheSection) {
  const FailureCase& c = GetParam();
  const ToolResult result = RunTool({"--category", "low", "--tie-in", "3000"}, c.input);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, c.message);
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    testing::Values(FailureCase{"HugeFlowInFirstSection", "1;2;" + kHuge + ";50;сталь;25\n",
                                "norvan-calc: section 1: Floating point overflow\n"},
                    FailureCase{
                        "HugeLengthAfterGoodSections",
                        "1;2;1;50;сталь;25\n1;3;1;50;сталь;25\n2;4;1;" + kHuge + ";сталь;25\n",
                        "norvan-calc: section 3: Floating point overflow\n"},
                    // The pass stops at the first failing section; a later one that would fail too,
                    // and sections above it that are incomplete, do not change the section named.
                    FailureCase{"FirstOfTwoFailingSections",
                                "1;2;1;50;сталь;25\n1;3;1;50;;25\n2;4;" + kHuge +
                                    ";50;сталь;25\n1;5;" + kHuge + ";50;сталь;25\n",
                                "norvan-calc: section 3: Floating point overflow\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvan::cli::test
