// Bad command lines and bad input lines: exit status 2, a message naming what is wrong, and
// nothing on standard output.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/tool_runner.h"

namespace norvan::cli::test {
namespace {

const std::vector<std::string> kLowArgs = {"--category", "low", "--tie-in", "3000"};
constexpr const char* kGoodLine = "1;2;1;50;полиэтилен;25\n";

constexpr std::string_view kUsageHint =
    "Usage: norvan-calc [--category high|medium|low] [--tie-in PRESSURE] [--density RHO] "
    "[--viscosity NU] [--local-loss PERCENT] [--decimals N] [--min-pressure P] [--max-velocity V] "
    "[--results] [--check] [FILE]\n"
    "Try 'norvan-calc --help' for more information.\n";

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string message;  // the whole standard error
};

// Names the case in failure reports instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, ExitsWithStatusTwoAndNamesTheFault) {
  const BadCase& c = GetParam();
  const ToolResult result = RunTool(c.args, c.input);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, c.message);
  EXPECT_EQ(result.out, "");
}

std::string Line(int line, int field, const char* name, const char* expected, const char* got) {
  return "norvan-calc: line " + std::to_string(line) + ", field " + std::to_string(field) + " (" +
         name + "): expected " + expected + ", got \"" + got + "\"\n";
}

constexpr const char* kNumber = "digits with at most one decimal comma, or nothing";
constexpr const char* kMaterial = "\"полиэтилен\", \"сталь\", \"б/у сталь\" or nothing";

INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputTest,
    testing::Values(
        BadCase{"FiveFields", kLowArgs, "1;2;1;50;сталь\n",
                "norvan-calc: line 1: expected 6, 9 or 10 fields separated by ';', got 5\n"},
        BadCase{"SevenFields", kLowArgs, std::string(kGoodLine) + "1;3;1;50;сталь;25;\n",
                "norvan-calc: line 2: expected 6, 9 or 10 fields separated by ';', got 7\n"},
        // Line numbers count every line of the file, skipped ones too.
        BadCase{"TwoCommasAfterSkippedLines", kLowArgs,
                "# сеть\nНачало;Конец;Q;L;Материал;Dy\n\n" + std::string(kGoodLine) +
                    "1;3;1,2,3;50;сталь;25\n",
                Line(5, 3, "flow", kNumber, "1,2,3")},
        BadCase{"PointAndComma", kLowArgs, "1;2;1;1.5,0;сталь;25\n",
                Line(1, 4, "length", kNumber, "1.5,0")},
        BadCase{"Exponent", kLowArgs, "1;2;1e3;50;сталь;25\n", Line(1, 3, "flow", kNumber, "1e3")},
        BadCase{"Sign", kLowArgs, "1;2;1;-50;сталь;25\n", Line(1, 4, "length", kNumber, "-50")},
        BadCase{"BlankInsideNumber", kLowArgs, "1;2;1 000;50;сталь;25\n",
                Line(1, 3, "flow", kNumber, "1 000")},
        BadCase{"LettersInDiameter", kLowArgs, "1;2;1;50;сталь;25мм\n",
                Line(1, 6, "diameter", kNumber, "25мм")},
        BadCase{"UnknownMaterial", kLowArgs, "1;2;1;50;медь;25\n",
                Line(1, 5, "material", kMaterial, "медь")},
        BadCase{"MaterialInLatinLetters", kLowArgs, "1;2;1;50;steel;25\n",
                Line(1, 5, "material", kMaterial, "steel")},
        BadCase{
            "FirstSectionNotAtTieIn", kLowArgs, "2;2;1;50;сталь;25\n",
            Line(1, 1, "start node", "1 or nothing (section 1 starts at the tie-in point)", "2")},
        BadCase{"StartNodeNotYetThere", kLowArgs, std::string(kGoodLine) + "3;3;1;50;сталь;25\n",
                Line(2, 1, "start node", "a node from 1 to 2, or nothing", "3")},
        BadCase{"StartNodeZero", kLowArgs, std::string(kGoodLine) + "0;3;1;50;сталь;25\n",
                Line(2, 1, "start node", "a node from 1 to 2, or nothing", "0")},
        BadCase{"EndNodeOutOfOrder", kLowArgs, std::string(kGoodLine) + "1;4;1;50;сталь;25\n",
                Line(2, 2, "end node", "3 (section 2 ends at node 3)", "4")},
        BadCase{"EndNodeHuge", kLowArgs, "1;99999999999999999999999;1;50;сталь;25\n",
                Line(1, 2, "end node", "2 (section 1 ends at node 2)", "99999999999999999999999")},
        // Only the first content line may be a header.
        BadCase{"SecondHeader", kLowArgs,
                "Начало;Конец;Q;L;Материал;Dy\n" + std::string(kGoodLine) +
                    "Начало;Конец;Q;L;Материал;Dy\n",
                Line(3, 1, "start node", "a node from 1 to 2, or nothing", "Начало")}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

constexpr const char* kRejected =
    "norvan-calc: Введите корректное давление газа в точке врезки для газопровода данной "
    "категории (см. справку в нижней части панели)\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadInputTest,
    testing::Values(
        BadCase{"TieInOverLimit", {"--category", "high", "--tie-in", "1,21"}, kGoodLine, kRejected},
        // The tie-in pressure is tested before the input is read.
        BadCase{"TieInOverLimitBeforeBadInput",
                {"--category", "medium", "--tie-in", "0.31"},
                "not a network\n",
                kRejected},
        BadCase{"TieInNotANumber",
                {"--category", "low", "--tie-in", "1,2,3"},
                kGoodLine,
                "norvan-calc: --tie-in: expected digits with at most one decimal comma, got "
                "\"1,2,3\"\n"},
        BadCase{"TieInNegative",
                {"--category", "low", "--tie-in", "-1"},
                kGoodLine,
                "norvan-calc: --tie-in: expected digits with at most one decimal comma, got "
                "\"-1\"\n"},
        BadCase{"UnknownOption",
                {"--category", "low", "--tie-in", "3000", "--verbose"},
                kGoodLine,
                "norvan-calc: unknown option \"--verbose\"\n" + std::string(kUsageHint)},
        BadCase{"MissingValue",
                {"--category", "low", "--tie-in"},
                kGoodLine,
                "norvan-calc: --tie-in needs a value\n" + std::string(kUsageHint)},
        BadCase{"UnknownCategory",
                {"--category", "низкого", "--tie-in", "3000"},
                kGoodLine,
                "norvan-calc: --category: expected high, medium or low, got \"низкого\"\n" +
                    std::string(kUsageHint)},
        BadCase{"NoCategoryAnywhere",
                {"--tie-in", "3000"},
                kGoodLine,
                "norvan-calc: no network category: give --category, or a file with one\n"},
        BadCase{"TwoFiles",
                {"--category", "low", "--tie-in", "3000", "a.csv", "b.csv"},
                kGoodLine,
                "norvan-calc: more than one input file: \"b.csv\"\n" + std::string(kUsageHint)},
        BadCase{"MissingFile",
                {"--category", "low", "--tie-in", "3000", "/nonexistent/network.csv"},
                kGoodLine,
                "norvan-calc: cannot open \"/nonexistent/network.csv\": No such file or "
                "directory\n"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The method's parameters given on the command line, held to their ranges; the minimum pressure
// to its category's once the file is read, and a file's own out of range after --category.
INSTANTIATE_TEST_SUITE_P(
    MethodOptions, BadInputTest,
    testing::Values(
        BadCase{"DensityOutOfRange",
                {"--category", "low", "--density", "9"},
                kGoodLine,
                "norvan-calc: --density: the gas density must be from 0,5 to 3 kg/m3, got \"9\"\n" +
                    std::string(kUsageHint)},
        BadCase{"ViscosityAWord",
                {"--viscosity=густая", "--category", "low"},
                kGoodLine,
                "norvan-calc: --viscosity: the gas viscosity must be from 1 to 30 mm2/s, got "
                "\"густая\"\n" +
                    std::string(kUsageHint)},
        BadCase{"AllowanceWithThreeDecimals",
                {"--local-loss", "7,125"},
                kGoodLine,
                "norvan-calc: --local-loss: the allowance for local resistances must be from 0 to "
                "50 %, with at most two decimals, got \"7,125\"\n" +
                    std::string(kUsageHint)},
        BadCase{"DecimalsFive",
                {"--decimals", "5"},
                kGoodLine,
                "norvan-calc: --decimals: the decimals of pressures in MPa must be 2, 3 or 4, got "
                "\"5\"\n" +
                    std::string(kUsageHint)},
        BadCase{"VelocityBelowOne",
                {"--max-velocity", "0,5"},
                kGoodLine,
                "norvan-calc: --max-velocity: the highest gas velocity must be from 1 to 100 m/s, "
                "got \"0,5\"\n" +
                    std::string(kUsageHint)},
        BadCase{"DensityWithoutValue",
                {"--category", "low", "--density"},
                kGoodLine,
                "norvan-calc: --density needs a value\n" + std::string(kUsageHint)},
        BadCase{"MinimumOverTheCategory",
                {"--category", "high", "--tie-in", "0,6", "--min-pressure", "2"},
                kGoodLine,
                "norvan-calc: --min-pressure: the minimum pressure must be from 0 to 1,2 MPa, got "
                "\"2\"\n"},
        BadCase{"FilesMinimumInAnotherUnit",
                {"--category", "high", "--tie-in", "0,6"},
                "# Система газораспределения: низкого давления\n"
                "# Минимальное давление: 0,5\n" +
                    std::string(kGoodLine),
                "norvan-calc: --category high: the file's minimum pressure \"0,5\" is in Pa; give "
                "--min-pressure in MPa\n"},
        BadCase{"FilesMinimumOverTheCategory",
                {"--category", "medium", "--tie-in", "0,3"},
                "# Система газораспределения: высокого давления (1,2 категории)\n"
                "# Минимальное давление: 0,5\n" +
                    std::string(kGoodLine),
                "norvan-calc: --category medium: the minimum pressure must be from 0 to 0,3 MPa, "
                "the file's is \"0,5\"\n"},
        BadCase{"FilesParameterOutOfRange",
                {"--category", "low", "--tie-in", "3000"},
                "# Вязкость газа, мм2/с: 0\n" + std::string(kGoodLine),
                "norvan-calc: line 1: the gas viscosity must be from 1 to 30 mm2/s, got \"0\"\n"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvan::cli::test
