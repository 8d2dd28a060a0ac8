// The recalculation pass on a computed tree network, the fast pass against the plain loops.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/categories.h"
#include "calc/section.h"
#include "reference/literal_passes.h"
#include "table/passes.h"
#include "table/section_table.h"

namespace norvan {
namespace {

struct Network {
  SectionTable table;
  PressureFormula category;
};

// A random tree of complete sections: each hangs below node 1 or the end of an earlier section,
// so the network branches and stays a few dozen sections deep. Every material with the diameters
// offered for it; more small flows than large (log-uniform). The seed picks high pressure (tie-in
// 0,6 MPa, flows 0,5..200 m3/h, lengths 10..1000 m) or low pressure (3000 Pa, where a house
// service line carries 0,5..5 m3/h over 10..100 m); either way most sections keep a pressure.
Network TreeNetwork(int sections, unsigned seed) {
  static const std::vector<std::string> kSteel = {"25", "32", "40"};
  static const std::vector<std::string> kPolyethylene = {"38,89", "49,00", "40,91",
                                                         "51,55", "44,32", "55,84"};
  static const std::vector<std::string> kMaterials = {"полиэтилен", "сталь", "б/у сталь"};
  std::mt19937 rng(seed);
  auto between = [&rng](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  auto pick = [&](const std::vector<std::string>& items) {
    return items[between(0, static_cast<int>(items.size()) - 1)];
  };

  const bool lowPressure = seed % 2 == 1;
  const double flowRange = lowPressure ? 10 : 400;  // highest flow over the lowest, 0,5 m3/h
  const int longest = lowPressure ? 100 : 1000;
  Network network{SectionTable(),
                  lowPressure ? PressureFormula::kLow : PressureFormula::kHighMedium};
  SectionTable& table = network.table;
  table.WriteHeaders();
  table.ClearTable();
  table.SetCell(kColStartPressure, 1, lowPressure ? "3000" : "0,6");
  for (int row = 1; row <= sections; ++row) {
    if (row > 1) {
      // The window appends a row once the last one has an end pressure.
      table.SetCell(kColEndPressure, row - 1, "0,00");
      table.AppendRowIfDue();
      table.SetCell(kColStartNode, row, std::to_string(between(1, row)));
    }
    const double logUniform = std::uniform_real_distribution<double>(0, 1)(rng);
    const int flowTenths = static_cast<int>(5 * std::pow(flowRange, logUniform));
    table.SetCell(kColFlow, row,
                  std::to_string(flowTenths / 10) + "," + std::to_string(flowTenths % 10));
    table.SetCell(kColLength, row, std::to_string(between(10, longest)));
    const std::string material = pick(kMaterials);
    table.SetCell(kColMaterial, row, material);
    table.SetCell(kColDiameter, row, pick(material == "полиэтилен" ? kPolyethylene : kSteel));
  }
  // One pass carries every start pressure down; the benchmarks time the passes that follow.
  RunRecalculationPass(table, network.category);
  return network;
}

// Time per section row, and the share of rows whose end pressure came out as no pressure.
void SetCounters(benchmark::State& state, const SectionTable& table) {
  const int sections = table.RowCount() - 1;
  int noPressure = 0;
  for (int row = 1; row <= sections; ++row) {
    noPressure += table.Cell(kColEndPressure, row) == kNoPressure;
  }
  state.counters["time_per_row"] = benchmark::Counter(
      sections, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["no_pressure"] = static_cast<double>(noPressure) / sections;
}

// A new tie-in pressure, as the tie-in box sets it: every section is computed again.
void BM_RecalcTableFast(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  Network network = TreeNetwork(sections, static_cast<unsigned>(state.range(1)));
  const std::string tieIn(network.table.Cell(kColStartPressure, 1));
  const std::string other = network.category == PressureFormula::kLow ? "2999" : "0,59";
  bool flip = false;
  for (auto _ : state) {
    network.table.SetCell(kColStartPressure, 1, flip ? tieIn : other);
    RunRecalculationPass(network.table, network.category);
    RunCarryingPass(network.table);
    flip = !flip;
    benchmark::DoNotOptimize(network.table.Cell(kColEndPressure, sections));
  }
  SetCounters(state, network.table);
}

// A pass over a table in which nothing changed since the last one.
void BM_RecalcTableUnchanged(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  Network network = TreeNetwork(sections, static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    RunRecalculationPass(network.table, network.category);
    RunCarryingPass(network.table);
  }
}

// Other parameters of the method (here the decimals of MPa, 2 and 4 by turns): every section is
// computed again.
void BM_RecalcTableNewParameters(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  Network network = TreeNetwork(sections, static_cast<unsigned>(state.range(1)));
  MethodParameters parameters;
  for (auto _ : state) {
    parameters.pressureDecimals = parameters.pressureDecimals == 2 ? 4 : 2;
    RunRecalculationPass(network.table, network.category, parameters);
    RunCarryingPass(network.table);
    benchmark::DoNotOptimize(network.table.Cell(kColEndPressure, sections));
  }
  SetCounters(state, network.table);
}

void BM_RecalcTableLiteral(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  Network network = TreeNetwork(sections, static_cast<unsigned>(state.range(1)));
  for (auto _ : state) {
    literal::RecalcTable(network.table, network.category);
    benchmark::DoNotOptimize(network.table.Cell(kColEndPressure, sections));
  }
  SetCounters(state, network.table);
}

// Arguments: number of sections, seed (odd: low pressure, even: high pressure).
BENCHMARK(BM_RecalcTableFast)
    ->ArgNames({"rows", "seed"})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalcTableUnchanged)
    ->ArgNames({"rows", "seed"})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalcTableNewParameters)
    ->ArgNames({"rows", "seed"})
    ->Args({100000, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalcTableLiteral)
    ->ArgNames({"rows", "seed"})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvan

BENCHMARK_MAIN();
