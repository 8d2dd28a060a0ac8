// The report printed: PaintReport on a printer, as the window's print hands it one, gives the
// sheets norvan-report writes, page for page and word for word.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

#include "report/report.h"
#include "tests/report/calculations.h"
#include "tests/report/pdf_reading.h"

namespace norvan::report::test {
namespace {

TEST(PrintTest, APrinterInFullPageModeGetsTheSheetsOfTheReportFile) {
  const TempFolder folder;
  const QDate date(2024, 3, 15);
  ReportFields fields;
  fields.code = "ГП-12-ГСН";
  fields.developer = "Иванов";
  const struct {
    const char* name;
    Calculation calculation;
  } cases[] = {
      {"small", Computed("low", "2500", std::string(kSmallNetwork))},
      // Scheme sheets, an index of nodes, several sheets of the table.
      {"tree", Computed("low", "3000", RandomTree(300, 9, 300, true))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = folder.Path(std::string(c.name) + "-file.pdf");
    const std::string printed = folder.Path(std::string(c.name) + "-printed.pdf");
    QString problem;
    ASSERT_TRUE(WriteReport(c.calculation, fields, QString::fromStdString(written), date, &problem))
        << problem.toStdString();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printed));
    printer.setFullPage(true);
    const int sheets = PaintReport(c.calculation, fields, printer, date);
    ASSERT_GT(sheets, 0);

    const int pages = PageCount(written);
    EXPECT_EQ(sheets, pages);
    EXPECT_EQ(PageCount(printed), pages);
    EXPECT_EQ(PdfInfo(printed, "Page size"), PdfInfo(written, "Page size"));
    const std::vector<std::string> expected = PdfPages(written);
    const std::vector<std::string> got = PdfPages(printed);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t page = 0; page < got.size(); ++page)
      EXPECT_EQ(got[page], expected[page]) << "page " << page + 1;
  }
}

}  // namespace
}  // namespace norvan::report::test
