// The batch tool and the calculation file: what it reads from the file, what the options
// override, and that its output is a file it reads back to the same output.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/cli/tool_runner.h"

namespace norvan::cli::test {
namespace {

// A random network of every material, with incomplete rows and rows without a start node yet,
// written as six-field lines.
std::string RandomNetwork(std::mt19937& random, int sections) {
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь", ""};
  const char* const diameters[] = {"38,89", "25", "40", "51,55", ""};
  std::string text;
  for (int k = 1; k <= sections; ++k) {
    const int start = k == 1 ? 1 : uniform(0, k);  // 0: no start node yet
    text += (start == 0 ? std::string() : std::to_string(start)) + ";" + std::to_string(k + 1) +
            ";" + std::to_string(uniform(0, 20)) + "," + std::to_string(uniform(0, 9)) + ";" +
            std::to_string(uniform(0, 300)) + ";" + materials[uniform(0, 3)] + ";" +
            diameters[uniform(0, 4)] + "\n";
  }
  return text;
}

// norvan-calc a.csv > b.csv; norvan-calc b.csv prints b.csv again, whatever the category.
TEST(FileTest, ItsOutputIsAFileItReadsBackToTheSameOutput) {
  std::mt19937 random(11);
  const char* const categories[][2] = {{"high", "0,6"}, {"medium", "0,3"}, {"low", "3000"}};
  for (int i = 0; i < 30; ++i) {
    const auto& [category, tieIn] = categories[i % 3];
    const std::string network = RandomNetwork(random, 1 + i * 3);
    const ToolResult first = RunTool({"--category", category, "--tie-in", tieIn}, network);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const ToolResult second = RunTool({}, first.out);
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    EXPECT_EQ(second.out, first.out) << network;
  }
}

// A tenth field names the pipe; the tool keeps it as read and computes the row.
TEST(FileTest, ThePipeFieldStaysAsRead) {
  const ToolResult result =
      RunTool({"--category", "low", "--tie-in", "3000"},
              "1;1;2;12;40;сталь;51,00;3000;;Ст 57×3,0 ГОСТ 10704-91\n2;2;3;6;35;сталь;25;;;\n");
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_NE(result.out.find("формат 2\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, Па;Pк, Па;Труба\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\n1;1;2;12;40;сталь;51,00;3000;2976,72;Ст 57×3,0 ГОСТ 10704-91\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\n2;2;3;6;35;сталь;25;2976,72;2772,77;\n"), std::string::npos)
      << result.out;
  // Read back, the same.
  EXPECT_EQ(RunTool({}, result.out).out, result.out);
}

const std::string kSaved =
    "\xEF\xBB\xBF# Norvan: гидравлический расчет газопровода, формат 1\n"
    "# Расчет: Квартал \\\\12\\n(новый)\n"
    "# Система газораспределения: низкого давления\n"
    "# Давление газа в точке врезки: 3000\n"
    "№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, Па;Pк, Па\n"
    "1;1;2;1;50;полиэтилен;25;3000;0\n"
    "2;;3;;;;;;\n";

TEST(FileTest, CategoryNameAndTieInComeFromTheFile) {
  const ToolResult result = RunTool({}, kSaved);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, Head("low", "3000", "Квартал \\\\12\\n(новый)") +
                            "1;1;2;1;50;полиэтилен;25;3000;2991,32\n2;;3;;;;;;\n");
}

TEST(FileTest, OptionsOverrideTheFile) {
  const ToolResult tieIn = RunTool({"--tie-in", "2000"}, kSaved);
  EXPECT_EQ(tieIn.exitStatus, 0) << tieIn.err;
  EXPECT_EQ(tieIn.out, Head("low", "2000", "Квартал \\\\12\\n(новый)") +
                           "1;1;2;1;50;полиэтилен;25;2000;1991,32\n2;;3;;;;;;\n");
  // The file's tie-in pressure, now read in MPa, is over the high-pressure limit.
  const ToolResult category = RunTool({"--category", "high"}, kSaved);
  EXPECT_EQ(category.exitStatus, 2);
  EXPECT_EQ(category.err, kTieInRejected);
  const ToolResult both = RunTool({"--category", "high", "--tie-in", "0,6"}, kSaved);
  EXPECT_EQ(both.exitStatus, 0) << both.err;
  EXPECT_NE(both.out.find("1;1;2;1;50;полиэтилен;25;0,6;0,60\n"), std::string::npos) << both.out;
}

// A field echoed in a message is cut short and escaped: a NUL does not end the message, a huge
// field does not fill the terminal.
TEST(FileTest, MessagesEchoABoundedEscapedExcerpt) {
  const ToolResult nul = RunTool({"--category", "low", "--tie-in", "3000"},
                                 std::string("1;2;12") + '\0' + ";40;сталь;40\n");
  EXPECT_EQ(nul.exitStatus, 2);
  EXPECT_EQ(nul.err,
            "norvan-calc: line 1, field 3 (flow): expected digits with at most one decimal comma, "
            "or nothing, got \"12\\x00\"\n");
  const ToolResult huge = RunTool({"--category", "low", "--tie-in", "3000"},
                                  "1;2;" + std::string(10'000'000, '1') + "x;40;сталь;40\n");
  EXPECT_EQ(huge.exitStatus, 2);
  EXPECT_EQ(huge.err,
            "norvan-calc: line 1, field 3 (flow): expected digits with at most one decimal comma, "
            "or nothing, got \"" +
                std::string(40, '1') + "… (10000001 bytes)\"\n");
}

// A mistyped first line is a section with a typo, reported like any other, never taken for a
// header and dropped.
TEST(FileTest, AMistypedFirstLineIsReported) {
  for (const char* line : {"1a;2;12;40;сталь;40\n", "+1;2;12;40;сталь;40\n"}) {
    const ToolResult result = RunTool({"--category", "low", "--tie-in", "3000"}, line);
    EXPECT_EQ(result.exitStatus, 2) << line;
    EXPECT_TRUE(result.err.starts_with("norvan-calc: line 1, field 1 (start node)")) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

// A tie-in pressure of zero, or none, computes nothing; the tool says why.
TEST(FileTest, NothingComputedIsSaid) {
  for (const char* tieIn : {"0", "", " "}) {
    const ToolResult result =
        RunTool({"--category", "low", "--tie-in", tieIn}, "1;2;12;40;сталь;40\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, kZeroTieInNotice) << "'" << tieIn << "'";
  }
  const ToolResult incomplete =
      RunTool({"--category", "low", "--tie-in", "3000"}, "1;2;12;40;;40\n");
  EXPECT_EQ(incomplete.exitStatus, 0);
  EXPECT_EQ(incomplete.err,
            "norvan-calc: no section could be computed: no section has all of flow, length, "
            "material and diameter\n");
}

// Running out of memory is a failure like any other: a message and exit status 1.
TEST(FileTest, OutOfMemoryIsReported) {
#ifdef NORVAN_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  std::string network = "1;2;1;50;сталь;25\n";
  for (int k = 2; k <= 300'000; ++k)
    network += std::to_string(k) + ";" + std::to_string(k + 1) + ";1;50;сталь;25\n";
  const ToolResult result =
      RunTool({"--category", "low", "--tie-in", "3000"}, network, std::size_t{30} << 20);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, "norvan-calc: out of memory\n");
}

}  // namespace
}  // namespace norvan::cli::test
