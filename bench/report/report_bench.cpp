// The whole report of a computed calculation written into memory, for networks of growing size.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <algorithm>
#include <random>
#include <string>

#include "report/report.h"

namespace norvan::report {
namespace {

// A low-pressure tree: section k hangs below one of the 40 nodes before its end node, every
// material with its diameters; computed once.
Calculation TreeCalculation(int sections) {
  std::mt19937 random(11);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь"};
  const char* const diameters[] = {"51,4", "50", "80"};
  Calculation calculation;
  calculation.SetCalcName("Поселок Заречный");
  calculation.ChooseCategory(kCategories[2]);
  SectionTable& table = calculation.Table();
  table.SetRowCount(sections + 1);
  for (int row = 1; row <= sections; ++row) {
    const int kind = uniform(0, 2);
    table.SetCell(kColNumber, row, std::to_string(row));
    table.SetCell(kColStartNode, row,
                  std::to_string(row == 1 ? 1 : uniform(std::max(1, row - 40), row)));
    table.SetCell(kColEndNode, row, std::to_string(row + 1));
    table.SetCell(kColFlow, row, "0," + std::to_string(uniform(1, 9)));
    table.SetCell(kColLength, row, std::to_string(uniform(5, 120)));
    table.SetCell(kColMaterial, row, materials[kind]);
    table.SetCell(kColDiameter, row, diameters[kind]);
  }
  table.SetNodeCounter(table.RowCount());
  calculation.SetTieInText("3000");
  calculation.ApplyTieIn();
  return calculation;
}

void BM_Report(benchmark::State& state) {
  const Calculation calculation = TreeCalculation(static_cast<int>(state.range(0)));
  const QDate date(2024, 3, 15);
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteReport(calculation, buffer, date)) state.SkipWithError("the report failed");
    bytes = buffer.size();
  }
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Report)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvan::report

int main(int argc, char** argv) {
  // Fonts need a GUI application; no display is needed for a PDF.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
