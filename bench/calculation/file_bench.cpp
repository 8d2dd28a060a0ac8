// Saving and opening a calculation file: writing every row to disk, and reading it back with the
// passes that compute it again, on random tree networks of growing size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/support/tree_calculation.h"
#include "calculation/calculation_file.h"

namespace norvan {
namespace {

using bench::TreeCalculation;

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
