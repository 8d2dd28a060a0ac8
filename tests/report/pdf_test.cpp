// The report as a reader gets it: norvan-report run on calculation files, and the PDF read back
// with poppler's pdftotext and pdfinfo: the title block, every row, the pages and their numbers,
// the summary; the messages and exit statuses of bad input; the window's call.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <set>
#include <sstream>

#include "calc/categories.h"
#include "calculation/calculation_file.h"
#include "report/report.h"
#include "tests/report/calculations.h"
#include "tests/report/pdf_reading.h"

namespace norvan::report::test {
namespace {

const std::vector<std::string> kLowAt2500 = {"--category", "low",    "--tie-in",
                                             "2500",       "--date", "2024-03-15"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

bool IsWhole(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Each piece somewhere in the text.
void ExpectHolds(const std::string& text, std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces)
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n---\n" << text;
}

int PageCount(const std::string& pdf) {
  return std::stoi(PdfInfo(pdf, "Pages"));
}

// The numbers of the pages whose running head names the part.
std::vector<int> PagesOf(const std::vector<std::string>& texts, const std::string& part) {
  std::vector<int> pages;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    if (text.substr(0, text.find('\n')).find(part) != std::string::npos)
      pages.push_back(static_cast<int>(i) + 1);
  }
  return pages;
}

class SmallReportTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const std::string input = folder_->Write("small.csv", kSmallNetwork);
    result_ = new ProgramResult(RunReport(With(kLowAt2500, {input, Pdf()})));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete folder_;
  }
  static std::string Pdf() { return folder_->Path("small.pdf"); }

  static TempFolder* folder_;
  static ProgramResult* result_;
};
TempFolder* SmallReportTest::folder_ = nullptr;
ProgramResult* SmallReportTest::result_ = nullptr;

TEST_F(SmallReportTest, WritesFourA4PagesQuietly) {
  EXPECT_EQ(result_->exitStatus, 0);
  EXPECT_EQ(result_->err, "");
  EXPECT_EQ(PageCount(Pdf()), 4);
  EXPECT_NE(PdfInfo(Pdf(), "Page size").find("595"), std::string::npos);
  EXPECT_EQ(PdfInfo(Pdf(), "Title"), "Гидравлический расчет газопровода");
  for (int page = 1; page <= 4; ++page)
    EXPECT_NE(PdfText(Pdf(), page).find("Лист " + std::to_string(page) + " из 4"),
              std::string::npos)
        << "page " << page;
}

TEST_F(SmallReportTest, FontsAreEmbeddedLiberation) {
  const ProgramResult fonts = RunProgram("pdffonts", {Pdf()});
  ASSERT_EQ(fonts.exitStatus, 0);
  std::istringstream lines(fonts.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (line.find("Liberation") == std::string::npos) continue;
    ++count;
    EXPECT_NE(line.find(" yes "), std::string::npos) << line;
  }
  EXPECT_GT(count, 0) << fonts.out;
}

TEST_F(SmallReportTest, TitleBlockAndSummary) {
  const std::string page = Squeezed(PdfText(Pdf(), 1));
  ExpectHolds(page, {
                        "Гидравлический расчет газопровода\n",
                        "Система газораспределения низкого давления\n",
                        "Давление газа в точке врезки 2500 Па\n",
                        "Дата 15.03.2024\n",
                        "Методика расчета СП 42-101-2003 «Общие положения",
                        "Участков 6\n",
                        "рассчитано 5\n",
                        "нет давления в конце 0\n",
                        "не рассчитано: не хватает данных 1 (участок 6)\n",
                        "Наименьшее давление в конце участка 2319,12 Па — участок 4, узел 5\n",
                        "Расстояние до него от точки врезки 100 м\n",
                        "Расчетная таблица участков лист 2\n",
                        "Профиль давления лист 4\n",
                    });
}

TEST_F(SmallReportTest, BillOfPipes) {
  const std::string page = Squeezed(PdfText(Pdf(), 1));
  ExpectHolds(page, {
                        "\nполиэтилен 38,89 1 80\n",
                        "\nполиэтилен 40,91 1 60\n",
                        "\nитого, полиэтилен 2 140\n",
                        "\nсталь 32 1 35\n",
                        "\nсталь 40 1 40\n",
                        "\nб/у сталь 25 1 25\n",
                        "\nВсего 5 240\n",
                        "Не вошли в ведомость (не указан материал, диаметр или длина): участок 6.",
                    });
}

TEST_F(SmallReportTest, EveryRowOfTheTable) {
  const std::string page = Squeezed(PdfText(Pdf(), 2));
  ExpectHolds(page, {
                        "\n1 1 2 12 40 сталь 40 2500 2419,76\n",
                        "\n2 2 3 6 35 сталь 32 2419,76 2362,10\n",
                        "\n3 2 4 5,5 60 полиэтилен 40,91 2419,76 2399,93\n",
                        "\n4 3 5 2,5 25 б/у сталь 25 2362,10 2319,12 наименьшее давление\n",
                        "\n5 4 6 1,2 80 полиэтилен 38,89 2399,93 2397,59\n",
                        "\n6 1 7 3 120 полиэтилен 2500 не заполнен\n",
                    });
}

TEST_F(SmallReportTest, DiagramAndProfile) {
  const std::string diagram = Squeezed(PdfText(Pdf(), 3));
  ExpectHolds(diagram, {"1 точка врезки, 2500 Па", "уч. 4 · Ø25 · 25 м", "5 2319,12 Па",
                        "уч. 6 · 120 м", "7 —"});
  const std::string profile = Squeezed(PdfText(Pdf(), 4));
  ExpectHolds(profile, {"Путь: узлы 1 → 2 → 3 → 5 (участки 1, 2, 4). Длина пути 100 м.",
                        "узел 5: 2319,12 Па", "Расстояние от точки врезки, м", "Давление, Па"});
}

TEST(LargeReportTest, EverySectionOnTheTablePagesAndOnTheDiagram) {
  const TempFolder folder;
  const int sections = 300;
  const std::string input = folder.Write("tree.csv", RandomTree(sections, 9, 300, true));
  const std::string pdf = folder.Path("tree.pdf");
  const ProgramResult result = RunReport(With(kLowAt2500, {input, pdf}));
  ASSERT_EQ(result.exitStatus, 0) << result.err;

  const std::vector<std::string> texts = PdfPages(pdf);
  const int pages = PageCount(pdf);
  ASSERT_EQ(static_cast<int>(texts.size()), pages);
  for (int page = 1; page <= pages; ++page)
    EXPECT_NE(texts[page - 1].find("Лист " + std::to_string(page) + " из " + std::to_string(pages)),
              std::string::npos);

  // The rows in order, each once, the header on every page of the table.
  const std::vector<int> tablePages = PagesOf(texts, "Расчетная таблица участков");
  ASSERT_GE(tablePages.size(), 2u);
  std::vector<int> numbers;
  for (int page : tablePages) {
    const std::string text = Squeezed(texts[page - 1]);
    EXPECT_NE(text.find("Примечание"), std::string::npos) << "page " << page;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // A row starts with its number and a node's.
      std::istringstream fields(line);
      std::string number, node;
      fields >> number >> node;
      if (IsWhole(number) && IsWhole(node)) numbers.push_back(std::stoi(number));
    }
  }
  ASSERT_EQ(static_cast<int>(numbers.size()), sections);
  for (int k = 1; k <= sections; ++k) EXPECT_EQ(numbers[k - 1], k);

  // Every section labelled on the diagram, which takes a few pages.
  const std::vector<int> diagramPages = PagesOf(texts, "Схема сети");
  EXPECT_LE(diagramPages.size(), 6u);
  std::set<int> labelled;
  const std::string label = "уч. ";
  for (int page : diagramPages) {
    const std::string& text = texts[page - 1];
    for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
      const auto start = at + label.size();
      const auto end = text.find_first_not_of("0123456789", start);
      if (end > start) labelled.insert(std::stoi(text.substr(start, end - start)));
    }
  }
  EXPECT_EQ(static_cast<int>(labelled.size()), sections);

  const std::string first = Squeezed(texts[0]);
  EXPECT_NE(first.find("Расчетная таблица участков листы " + std::to_string(tablePages.front()) +
                       "–" + std::to_string(tablePages.back())),
            std::string::npos)
      << first;
}

TEST(LargeReportTest, BillOfPipesFlowsOntoTitleSheetsOfItsOwn) {
  // Every material in twenty diameters, and a section without a diameter.
  const char* const materials[] = {"сталь", "полиэтилен", "б/у сталь"};
  std::string lines;
  std::vector<std::string> groups;
  int k = 0;
  for (const char* material : materials) {
    for (int diameter = 20; diameter < 40; ++diameter, ++k) {
      lines += "1;" + std::to_string(k + 2) + ";0,5;10;" + material + ";" +
               std::to_string(diameter) + "\n";
      // As the bill's row reads: material, Dy, one section, its length.
      std::string group = "\n";
      group.append(material).append(" ").append(std::to_string(diameter)).append(" 1 10\n");
      groups.push_back(group);
    }
  }
  lines += "1;" + std::to_string(k + 2) + ";0,5;10;сталь;\n";
  const TempFolder folder;
  const std::string pdf = folder.Path("pipes.pdf");
  ASSERT_EQ(RunReport(With(kLowAt2500, {folder.Write("pipes.csv", lines), pdf})).exitStatus, 0);

  const std::vector<std::string> texts = PdfPages(pdf);
  std::vector<int> titlePages = {1};
  for (int page : PagesOf(texts, "Итоги расчета")) titlePages.push_back(page);
  ASSERT_EQ(titlePages, (std::vector<int>{1, 2}));
  std::string bill;
  for (int page : titlePages) bill += Squeezed(texts[page - 1]);
  for (const std::string& group : groups) {
    const auto at = bill.find(group);
    EXPECT_NE(at, std::string::npos) << group;
    EXPECT_EQ(bill.find(group, at + 1), std::string::npos) << "twice: " << group;
  }
  const std::string second = Squeezed(texts[1]);
  ExpectHolds(second,
              {"Ведомость труб (продолжение)\n", "Материал трубы", "\nВсего 60 600\n",
               "Не вошли в ведомость (не указан материал, диаметр или длина): участок 61."});
  EXPECT_EQ(Squeezed(texts[0]).find("Не вошли в ведомость"), std::string::npos);
  ExpectHolds(Squeezed(texts[0]),
              {"Итоги расчета, ведомость труб листы 1–2\n", "Расчетная таблица участков листы 3–"});
}

TEST(MarkedRowsTest, NoPressureAndIncompleteRows) {
  const TempFolder folder;
  const std::string input = folder.Write("marked.csv",
                                         "1;2;1;40;сталь;50\n"
                                         "2;3;400;300;сталь;25\n"
                                         "3;4;1;10;сталь;25\n"
                                         ";5;1;10;сталь;25\n"
                                         "2;6;1;;полиэтилен;51,4\n");
  const std::string pdf = folder.Path("marked.pdf");
  ASSERT_EQ(RunReport(With(kLowAt2500, {input, pdf})).exitStatus, 0);
  const std::string summary = Squeezed(PdfText(pdf, 1));
  ExpectHolds(summary, {"Участков 5\n", "рассчитано 1\n", "нет давления в конце 2 (участки 2, 3)\n",
                        "не рассчитано: не хватает данных 2 (участки 4, 5)\n"});
  const std::string table = Squeezed(PdfText(pdf, 2));
  ExpectHolds(table, {"\n2 2 3 400 300 сталь 25 ", " нет давления не хватает давления\n",
                      "\n3 3 4 1 10 сталь 25 нет давления нет давления не хватает давления\n",
                      "\n4 5 1 10 сталь 25 не присоединен\n", "\n5 2 6 1 полиэтилен 51,4 ",
                      " не заполнен\n"});
}

TEST(InputTest, ReadsStandardInputAsTheBatchToolWritesIt) {
  const TempFolder folder;
  const Calculation calculation = Computed("medium", "0,3", std::string(kSmallNetwork), "Двор");
  const std::string pdf = folder.Path("out.pdf");
  const ProgramResult result =
      RunReport({"--date", "2024-03-15", "-", pdf}, CalculationText(calculation));
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const std::string first = Squeezed(PdfText(pdf, 1));
  EXPECT_NE(first.find("\nДвор\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Система газораспределения среднего давления\n"), std::string::npos);
  EXPECT_NE(first.find("Давление газа в точке врезки 0,3 МПа\n"), std::string::npos);
  EXPECT_NE(Squeezed(PdfText(pdf, 2)).find("Pк,\n"), std::string::npos);
}

TEST(InputTest, SaysWhenNothingCouldBeComputed) {
  const TempFolder folder;
  const std::string input = folder.Write("plain.csv", kSmallNetwork);
  const std::string pdf = folder.Path("out.pdf");
  const ProgramResult result = RunReport({"--category", "low", input, pdf});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err,
            "norvan-report: no section could be computed: a tie-in pressure of \"0\" counts as "
            "none given (a pressure above zero is needed)\n");
  EXPECT_EQ(PageCount(pdf), 4);
}

// --- refusals ---------------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;  // "IN" and "OUT" stand for the input and the output file
  std::string input;              // the input file's content
  int exitStatus;
  std::string err;  // the whole standard error, or its start when it ends with "…"
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, ExitStatusMessageAndTheOldFileKept) {
  const RefusalCase& c = GetParam();
  const TempFolder folder;
  const std::string input = folder.Write("in.csv", c.input);
  const std::string output = folder.Write("out.pdf", "the old report");
  std::vector<std::string> args;
  for (const std::string& arg : c.args)
    args.push_back(arg == "IN" ? input : arg == "OUT" ? output : arg);
  const ProgramResult result = RunReport(args);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  if (c.err.ends_with("…")) {
    const std::string start = c.err.substr(0, c.err.size() - std::string("…").size());
    EXPECT_EQ(result.err.substr(0, start.size()), start) << result.err;
  } else {
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_EQ(ReadFile(output), "the old report");
}

const std::string kSmall(kSmallNetwork);
const std::string kHuge = "1" + std::string(400, '0');
const std::string kUsage =
    "Usage: norvan-report [--category high|medium|low] [--tie-in PRESSURE] [--date YYYY-MM-DD] "
    "FILE OUT.pdf\nTry 'norvan-report --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        RefusalCase{"NoFiles",
                    {},
                    "",
                    2,
                    "norvan-report: expected an input file and the PDF file to write\n" + kUsage},
        RefusalCase{"ThreeFiles",
                    {"IN", "OUT", "more.pdf"},
                    kSmall,
                    2,
                    "norvan-report: more than two files: \"more.pdf\"\n" + kUsage},
        RefusalCase{"UnknownOption",
                    {"--landscape", "IN", "OUT"},
                    kSmall,
                    2,
                    "norvan-report: unknown option \"--landscape\"\n" + kUsage},
        RefusalCase{
            "BadDate",
            {"--date", "2024-13-01", "IN", "OUT"},
            kSmall,
            2,
            "norvan-report: --date: expected a date as YYYY-MM-DD, got \"2024-13-01\"\n" + kUsage},
        RefusalCase{
            "BadCategory",
            {"--category=very", "IN", "OUT"},
            kSmall,
            2,
            "norvan-report: --category: expected high, medium or low, got \"very\"\n" + kUsage},
        RefusalCase{"MissingInput",
                    {"--category", "low", "/no/such/file.csv", "OUT"},
                    "",
                    2,
                    "norvan-report: cannot open \"/no/such/file.csv\": No such file or "
                    "directory\n"},
        RefusalCase{"BadLine",
                    {"--category", "low", "IN", "OUT"},
                    "1;3;1;10;сталь;25\n",
                    2,
                    "norvan-report: line 1, field 2 (end node): expected 2 (section 1 ends at "
                    "node 2), got \"3\"\n"},
        RefusalCase{"NoCategory",
                    {"IN", "OUT"},
                    kSmall,
                    2,
                    "norvan-report: no network category: give --category, or a file with one\n"},
        RefusalCase{"TieInOverTheLimit",
                    {"--category", "low", "--tie-in", "6000", "IN", "OUT"},
                    kSmall,
                    2,
                    "norvan-report: " + std::string(kTieInRejected) + "\n"},
        RefusalCase{"CalculationFails",
                    {"--category", "low", "--tie-in", "3000", "IN", "OUT"},
                    "1;2;1;50;сталь;25\n1;3;" + kHuge + ";50;сталь;25\n",
                    1,
                    "norvan-report: section 2: Floating point overflow\n"},
        RefusalCase{"OutputFolderMissing",
                    {"--category", "low", "--tie-in", "3000", "IN", "/no/such/folder/out.pdf"},
                    kSmall,
                    1,
                    "norvan-report: cannot write \"/no/such/folder/out.pdf\": …"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(HelpTest, PrintsUsageAndOptions) {
  const ProgramResult result = RunReport({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1),
            kUsage.substr(0, kUsage.find('\n') + 1));
  EXPECT_NE(result.out.find("--date YYYY-MM-DD"), std::string::npos);
}

// --- the window's call --------------------------------------------------------------------------

TEST(WindowCallTest, WritesTheFileOrSaysWhyInRussian) {
  const TempFolder folder;
  const Calculation calculation = Computed("low", "2500", std::string(kSmallNetwork));
  const QString path = QString::fromStdString(folder.Path("report.pdf"));
  QString problem;
  ASSERT_TRUE(WriteReport(calculation, path, QDate(2024, 3, 15), &problem))
      << problem.toStdString();
  EXPECT_EQ(PageCount(path.toStdString()), 4);
  EXPECT_EQ(PdfInfo(path.toStdString(), "Title"), "Гидравлический расчет газопровода «Квартал 12»");

  const QString missing = QString::fromStdString(folder.Path("no/such/report.pdf"));
  EXPECT_FALSE(WriteReport(calculation, missing, QDate(2024, 3, 15), &problem));
  EXPECT_TRUE(problem.startsWith(QStringLiteral("Отчет не записан в файл «%1»: ").arg(missing)))
      << problem.toStdString();
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(WindowCallTest, NewCalculationWithoutCategoryOrSections) {
  const TempFolder folder;
  const std::string path = folder.Path("empty.pdf");
  QString problem;
  ASSERT_TRUE(
      WriteReport(Calculation(), QString::fromStdString(path), QDate(2024, 3, 15), &problem));
  const std::string first = Squeezed(PdfText(path, 1));
  EXPECT_NE(first.find("Система газораспределения не выбрана\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Давление газа в точке врезки не задано\n"), std::string::npos) << first;
  EXPECT_NE(Squeezed(PdfText(path, PageCount(path))).find("Профиль не построен"),
            std::string::npos);
}

}  // namespace
}  // namespace norvan::report::test
