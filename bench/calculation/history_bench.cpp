// The history on a large calculation: one cell edit undone and redone, a whole network pasted and
// the paste undone, and what ten thousand recorded edits hold.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/tree_calculation.h"
#include "calculation/calculation_change.h"
#include "calculation/pasted_sections.h"

namespace norvan {
namespace {

using bench::TreeCalculation;

// One recorded edit, as the window makes one: a cell typed, then the passes.
std::unique_ptr<CalculationChange> RecordedEdit(Calculation& calculation, int col, int row,
                                                const std::string& text) {
  auto change = std::make_unique<CalculationChange>();
  calculation.BeginRecording(change.get());
  calculation.Table().SetCell(col, row, text);
  calculation.Recompute();
  calculation.EndRecording();
  return change;
}

// A flow near the top of the tree: its new pressures reach far down.
void BM_UndoRedoCellEdit(benchmark::State& state) {
  Calculation calculation = TreeCalculation(static_cast<int>(state.range(0)));
  const std::unique_ptr<CalculationChange> change = RecordedEdit(calculation, kColFlow, 2, "9,5");
  for (auto _ : state) {
    change->Undo(calculation);
    change->Redo(calculation);
  }
  state.counters["cells"] = static_cast<double>(change->Bytes());
}
BENCHMARK(BM_UndoRedoCellEdit)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole table as «Копировать» gives it, tab-separated.
std::string CopiedTable(const Calculation& calculation) {
  std::string text;
  const SectionTable& table = calculation.Table();
  for (int row = 1; row < table.RowCount(); ++row) {
    for (int col = 0; col < kColCount; ++col) {
      if (col > 0) text += '\t';
      text += table.Cell(col, row);
    }
    text += '\n';
  }
  return text;
}

void BM_PasteSections(benchmark::State& state) {
  const std::string text = CopiedTable(TreeCalculation(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    Calculation calculation = TreeCalculation(10);
    CalculationChange change;
    calculation.BeginRecording(&change);
    state.ResumeTiming();
    PasteSections(calculation, ReadPastedSections(text, calculation));
    calculation.EndRecording();
    state.PauseTiming();
    calculation = Calculation();  // its release is not the paste's
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PasteSections)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoPaste(benchmark::State& state) {
  const std::string text = CopiedTable(TreeCalculation(static_cast<int>(state.range(0))));
  Calculation calculation = TreeCalculation(10);
  CalculationChange change;
  calculation.BeginRecording(&change);
  PasteSections(calculation, ReadPastedSections(text, calculation));
  calculation.EndRecording();
  for (auto _ : state) {
    change.Undo(calculation);
    state.PauseTiming();
    change.Redo(calculation);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(change.Bytes());
}
BENCHMARK(BM_UndoPaste)->Arg(100000)->Unit(benchmark::kMillisecond);

// Ten thousand edits of single cells anywhere in a 100,000-section network, each a step with the
// passes' writes: the bytes the history holds.
void BM_HistoryOfEdits(benchmark::State& state) {
  for (auto _ : state) {
    Calculation calculation = TreeCalculation(100000);
    std::mt19937 random(11);
    std::vector<std::unique_ptr<CalculationChange>> history;
    std::size_t bytes = 0;
    for (int i = 0; i < state.range(0); ++i) {
      const int row = std::uniform_int_distribution<int>(1, 100000)(random);
      const int col = i % 2 == 0 ? kColFlow : kColLength;
      history.push_back(RecordedEdit(calculation, col, row, std::to_string(1 + i % 97) + ",5"));
      bytes += history.back()->Bytes();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  }
}
BENCHMARK(BM_HistoryOfEdits)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvan

BENCHMARK_MAIN();
