// Whole networks through the tool: end pressures of the worked section examples, and pressures
// carried from section to section.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/cli/tool_runner.h"

namespace norvan::cli::test {
namespace {

struct NetworkCase {
  const char* name;
  const char* category;
  const char* tieIn;
  const char* input;
  std::string rows;      // standard output below the head
  std::string err = "";  // the whole standard error
};

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const NetworkCase& c, std::ostream* os) {
  *os << c.name;
}

class NetworkTest : public testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkTest, PrintsTheComputedTable) {
  const NetworkCase& c = GetParam();
  const ToolResult result = RunTool({"--category", c.category, "--tie-in", c.tieIn}, c.input);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.exitStatus, 0);
  // An empty tie-in is read as "0", as the window's box reads it.
  EXPECT_EQ(result.out, Head(c.category, *c.tieIn ? c.tieIn : "0") + c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, NetworkTest,
    testing::Values(
        // Four sections fed from the tie-in point, one per flow regime (smooth, rough, critical,
        // laminar); below them chains of zero-length sections, which pass their start pressure
        // on unchanged, an incomplete section and what hangs below it.
        NetworkCase{"LowPressureRegimesAndChains", "low", "3000",
                    "1;2;1;50;полиэтилен;25\n"
                    "1;3;5;100;б/у сталь;25\n"
                    "1;4;0,3;100;сталь;25\n"
                    "1;5;0,1;100;сталь;25\n"
                    "2;6;1;0,0;сталь;25\n"      // from row 1
                    "6;7;1;0,0;сталь;25\n"      // from row 5, two hops below row 1
                    "5;8;2;0,0;сталь;40\n"      // from row 4
                    "3;9;1;100;;25\n"           // no material: incomplete
                    "9;10;1;0,0;сталь;25\n"     // below the incomplete row
                    "1;11;0,0;100;сталь;25\n",  // a zero flow counts as not filled
                    "1;1;2;1;50;полиэтилен;25;3000;2991,32\n"
                    "2;1;3;5;100;б/у сталь;25;3000;2317,87\n"
                    "3;1;4;0,3;100;сталь;25;3000;2998,21\n"
                    "4;1;5;0,1;100;сталь;25;3000;2999,65\n"
                    "5;2;6;1;0,0;сталь;25;2991,32;2991,32\n"
                    "6;6;7;1;0,0;сталь;25;2991,32;2991,32\n"
                    "7;5;8;2;0,0;сталь;40;2999,65;2999,65\n"
                    "8;3;9;1;100;;25;2317,87;\n"
                    "9;9;10;1;0,0;сталь;25;;\n"
                    "10;1;11;0,0;100;сталь;25;3000;\n"},
        NetworkCase{"HighPressure", "high", "0,6",
                    "1;2;100;500;полиэтилен;38,89\n"
                    "2;3;100;0,0;полиэтилен;38,89\n",
                    "1;1;2;100;500;полиэтилен;38,89;0,6;0,59\n"
                    "2;2;3;100;0,0;полиэтилен;38,89;0,59;0,59\n"},
        NetworkCase{"MediumPressureSmoothAbove100000", "medium", "0,3",
                    "1;2;30;1000;полиэтилен;55,84\n", "1;1;2;30;1000;полиэтилен;55,84;0,3;0,30\n"},
        // At a tie-in of "0,0" a small flow still ends at "0,00", a large one has no pressure
        // left, and the marker passes down to the sections below.
        NetworkCase{"HighPressureNoPressureCarried", "high", "0,0",
                    "1;2;60;100;сталь;25\n"
                    "2;3;10;100;сталь;25\n"
                    "1;4;10;100;сталь;25\n"
                    "3;5;1;0,0;полиэтилен;25\n",
                    "1;1;2;60;100;сталь;25;0,0;нет давления\n"
                    "2;2;3;10;100;сталь;25;нет давления;нет давления\n"
                    "3;1;4;10;100;сталь;25;0,0;0,00\n"
                    "4;3;5;1;0,0;полиэтилен;25;нет давления;нет давления\n"},
        NetworkCase{"LowPressureNoPressure", "low", "0,0", "1;2;10;100;сталь;25\n",
                    "1;1;2;10;100;сталь;25;0,0;нет давления\n"},
        // A tie-in of "0" (or none) leaves the first section incomplete, so nothing is computed;
        // the closing carrying pass still hands the tie-in text to the sections at node 1.
        NetworkCase{"ZeroTieInComputesNothing", "low", "",
                    "1;2;1;50;полиэтилен;25\n"
                    "1;3;1;50;полиэтилен;25\n"
                    "2;4;1;50;полиэтилен;25\n",
                    "1;1;2;1;50;полиэтилен;25;0;\n"
                    "2;1;3;1;50;полиэтилен;25;0;\n"
                    "3;2;4;1;50;полиэтилен;25;;\n",
                    std::string(kZeroTieInNotice)}),
    [](const testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

// Each section of a long chain starts where the one above it ends: one run must carry the first
// section's end pressure through every hop to the last.
TEST(NetworkChainTest, CarriesEveryPressureDownALongChain) {
  std::string input = "1;2;1;50;полиэтилен;25\n";
  std::string expected = Head("low", "3000") + "1;1;2;1;50;полиэтилен;25;3000;2991,32\n";
  for (int row = 2; row <= 200; ++row) {
    const std::string start = std::to_string(row), end = std::to_string(row + 1);
    input += start + ";" + end + ";7;0,0;сталь;32\n";
    expected += start + ";" + start + ";" + end + ";7;0,0;сталь;32;2991,32;2991,32\n";
  }
  const ToolResult result = RunTool({"--category", "low", "--tie-in", "3000"}, input);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, expected);
}

TEST(GoldenFileTest, SmallNetworkMatchesItsExpectedOutput) {
  const ToolResult result =
      RunTool({"--category", "low", "--tie-in", "2500", TestDataPath("small_network.csv")});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, ReadFile(TestDataPath("small_network.expected")));
}

}  // namespace
}  // namespace norvan::cli::test
