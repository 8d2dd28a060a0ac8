// The batch tool's work on networks of growing size: reading the sections, the two passes, and
// writing the table, in process (no start-up, no disk).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "calculation/calculation_file.h"
#include "cli/network_run.h"

namespace {

using namespace norvan;
using namespace norvan::cli;

// A low-pressure network: section k hangs below one of the 50 nodes before its end node, with
// every material and a spread of flows and lengths, so all flow regimes occur.
std::string NetworkText(int sections) {
  std::mt19937 random(7);
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь"};
  const char* const diameters[] = {"38,89", "25", "40"};
  std::string text = "Начало;Конец;Q;L;Материал;Dy\n";
  for (int k = 1; k <= sections; ++k) {
    const int first = k > 50 ? k - 50 : 1;
    const int start = k == 1 ? 1 : first + static_cast<int>(random() % (k - first + 1));
    const int kind = static_cast<int>(random() % 3);
    text += std::to_string(start) + ";" + std::to_string(k + 1) + ";" +
            std::to_string(random() % 30) + "," + std::to_string(random() % 10) + ";" +
            std::to_string(5 + random() % 200) + ";" + materials[kind] + ";" + diameters[kind] +
            "\n";
  }
  return text;
}

void BM_ReadComputeWrite(benchmark::State& state) {
  std::string text = NetworkText(static_cast<int>(state.range(0)));
  const Category& low = kCategories[2];
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    LineReader reader(in);
    Calculation calculation = ReadCalculation(reader);
    calculation.ChooseCategory(low);
    RunNetwork(calculation, "3000");
    benchmark::DoNotOptimize(WriteCalculation(calculation, [sink](std::string_view piece) {
      return std::fwrite(piece.data(), 1, piece.size(), sink) == piece.size();
    }));
    std::fclose(in);
  }
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadComputeWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
