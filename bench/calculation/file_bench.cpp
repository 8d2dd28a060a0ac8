// Saving and opening a calculation file: writing every row to disk, and reading it back with the
// passes that compute it again, on random tree networks of growing size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "calculation/calculation_file.h"

namespace norvan {
namespace {

// A low-pressure tree: section k hangs below one of the 50 nodes before its end node, every
// material with its diameters, so all flow regimes occur; computed once.
Calculation TreeCalculation(int sections) {
  std::mt19937 random(7);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь"};
  const char* const diameters[] = {"38,89", "25", "40"};
  Calculation calculation;
  calculation.SetCalcName("Квартал 12");
  calculation.ChooseCategory(kCategories[2]);
  SectionTable& table = calculation.Table();
  table.SetRowCount(sections + 1);
  for (int row = 1; row <= sections; ++row) {
    const int kind = uniform(0, 2);
    table.SetCell(kColNumber, row, std::to_string(row));
    table.SetCell(kColStartNode, row,
                  std::to_string(row == 1 ? 1 : uniform(std::max(1, row - 50), row)));
    table.SetCell(kColEndNode, row, std::to_string(row + 1));
    table.SetCell(kColFlow, row,
                  std::to_string(uniform(0, 4)) + "," + std::to_string(uniform(1, 9)));
    table.SetCell(kColLength, row, std::to_string(uniform(5, 100)));
    table.SetCell(kColMaterial, row, materials[kind]);
    table.SetCell(kColDiameter, row, diameters[kind]);
  }
  table.SetNodeCounter(table.RowCount());
  calculation.SetTieInText("3000");
  calculation.ApplyTieIn();
  return calculation;
}

std::string TempPath() {
  return "/tmp/norvan-file-bench-" + std::to_string(getpid()) + ".csv";
}

void Save(const Calculation& calculation, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  WriteCalculation(calculation, [file](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  });
  std::fflush(file);
  fsync(fileno(file));
  std::fclose(file);
}

void BM_SaveCalculation(benchmark::State& state) {
  const Calculation calculation = TreeCalculation(static_cast<int>(state.range(0)));
  const std::string path = TempPath();
  for (auto _ : state) Save(calculation, path);
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveCalculation)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading the whole file, then both passes over every row.
void BM_OpenCalculation(benchmark::State& state) {
  const std::string path = TempPath();
  Save(TreeCalculation(static_cast<int>(state.range(0))), path);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    LineReader reader(file);
    Calculation calculation = ReadCalculation(reader);
    std::fclose(file);
    calculation.Recompute();
    benchmark::DoNotOptimize(calculation.Table().Cell(kColEndPressure, 1));
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenCalculation)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvan

BENCHMARK_MAIN();
