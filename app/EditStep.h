#pragma once

#include <QUndoCommand>
#include <functional>

#include "calculation/calculation.h"
#include "calculation/calculation_change.h"

namespace norvan::app {

// One step of the window's history: what one user action changed in the calculation, undone and
// redone exactly (calculation/calculation_change.h); after either, `shown` brings the window in
// line with the calculation. The keys typed into one cell while its editor stays open are one
// step: a typed step takes in the next one of the same editor.
class EditStep : public QUndoCommand {
 public:
  static constexpr int kTypedId = 1;

  EditStep(Calculation& calculation, CalculationChange change, std::function<void()> shown,
           int typingSession);

  void undo() override;
  void redo() override;
  int id() const override { return typingSession_ != 0 ? kTypedId : -1; }
  bool mergeWith(const QUndoCommand* other) override;

  // Folds what followed (the passes' later writes, a row appended) into the step, which stays
  // done.
  void Extend(CalculationChange&& later) { change_.Append(std::move(later)); }
  std::size_t Bytes() const { return change_.Bytes(); }

 private:
  Calculation& calculation_;
  CalculationChange change_;
  std::function<void()> shown_;
  int typingSession_;     // the editor or box the keys were typed in; 0 for any other step
  bool pushed_ = false;   // pushing redoes a step: it is done already
};

}  // namespace norvan::app
