#pragma once

// Calculations as the window's handlers leave them, for tests of what is kept of them.

#include <random>
#include <string>

#include "calc/errors.h"
#include "calculation/calculation.h"
#include "table/passes.h"

namespace norvan {

// Builds calculations the way the window's handlers change them: categories chosen, tie-in
// pressures within the limits, nodes from the node menu, typed flows and lengths (halfway texts
// such as "0," too), materials stepped, diameters from the menus, one-character cells emptied by
// Backspace, rows appended as painting appends them, and the passes in between as the handlers
// run them.
class WindowLikeStates {
 public:
  explicit WindowLikeStates(unsigned seed) : random_(seed) {}

  // One edit of a calculation, as one of the window's handlers makes it.
  void Edit(Calculation& calc) { Act(calc); }

  Calculation Next() {
    Calculation calc;
    calc.SetCalcName(Pick(kNames));
    const int steps = Uniform(0, 60);
    for (int step = 0; step < steps; ++step) Act(calc);
    return calc;
  }

 private:
  static constexpr const char* kNames[] = {
      "", "Сеть 7", "   ", "a;b\"c", "строка\nвторая", "C:\\сети\\1", "tab\there", "😀 №5"};
  static constexpr const char* kPasted[] = {"0,11.5", "abc", " 12", "1.5", "3000"};
  static constexpr const char* kNumbers[] = {"",   "0",  "0,",  ",",   "1",    "12",  "0,5",
                                             "00", "5,", "100", "0,0", "3,25", "1000"};

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <class T, std::size_t N>
  T Pick(const T (&items)[N]) {
    return items[Uniform(0, static_cast<int>(N) - 1)];
  }

  void Act(Calculation& calc) {
    SectionTable& table = calc.Table();
    const int row = Uniform(1, table.RowCount() - 1);
    switch (Uniform(0, 11)) {
      case 10:
        // A new calculation: the headers reset, the table cleared, "0" in the tie-in box; the
        // category's formula stays until one is chosen again.
        calc.ResetHeaders();
        table.ClearTable();
        calc.SetTieInText("0");
        table.SetCell(kColStartPressure, 1, "0");
        break;
      case 11: {
        // A text pasted into the tie-in box: with no category item selected it goes into the
        // table untested, and a pass stops at the first row that reads it.
        calc.SetTieInText(Pick(kPasted));
        if (Uniform(0, 1) == 0) Run([&] { calc.ApplyTieIn(); });
        break;
      }
      case 0:
        calc.ChooseCategory(kCategories[Uniform(0, 2)]);
        Run([&] { calc.Recalculate(); });
        break;
      case 1: {
        const Category* category = calc.ChosenCategory();
        if (category == nullptr) break;  // the box is disabled until a category is chosen
        const char* high[] = {"0", "0,6", "1,2", "0,3", "0,05", ","};
        const char* low[] = {"0", "3000", "5000", "2500,5", "100"};
        std::string text =
            category->kind != CategoryKind::kLow ? std::string(Pick(high)) : std::string(Pick(low));
        if (category->kind == CategoryKind::kMedium && text == "0,6") text = "0,3";
        calc.SetTieInText(text);
        Run([&] { calc.ApplyTieIn(); });
        break;
      }
      case 2:
        if (row > 1) table.SetCell(kColStartNode, row, std::to_string(Uniform(1, row)));
        Run([&] { calc.Recompute(); });
        break;
      case 3:
      case 4:
        table.SetCell(Uniform(0, 1) ? kColFlow : kColLength, row, Pick(kNumbers));
        Run([&] { calc.Recalculate(); });
        break;
      case 5:
        calc.StepMaterial(row);
        Run([&] { calc.Recompute(); });
        break;
      case 6:
        if (const auto choice = calc.DiameterChoiceOf(row)) {
          if (*choice == DiameterChoice::kSteel) {
            calc.WriteSteelDiameter(row, kSteelDiameterItems[Uniform(0, 2)]);
          } else {
            calc.ChooseSdr(kSdrItems[Uniform(0, 2)]);
            calc.WriteOuterDiameter(row, kOuterDiameterItems[Uniform(0, 1)]);
          }
        }
        Run([&] { calc.Recalculate(); });
        break;
      case 7: {
        // Backspace on a one-character cell of any column but the end node.
        const int col = Pick(kBackspaceColumns);
        if (table.Cell(col, row).size() == 1) table.SetCell(col, row, "");
        Run([&] { calc.Recalculate(); });
        break;
      }
      default:
        // The window's append rule after a handler's passes.
        table.AppendRowIfDue();
        break;
    }
  }

  template <class Pass>
  static void Run(Pass&& pass) {
    try {
      pass();
    } catch (const SectionError&) {
      // left where the pass stopped, as the window leaves it
    }
  }

  static constexpr int kBackspaceColumns[] = {kColStartNode, kColFlow, kColLength, kColDiameter};
  std::mt19937 random_;
};

}  // namespace norvan
