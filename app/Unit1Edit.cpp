// The edit menu «Правка» and the list of the calculation files opened or saved last.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QUndoStack>

#include "app/CalculationFiles.h"
#include "app/Colors.h"
#include "app/CopiedCells.h"
#include "app/Dialogs.h"
#include "app/EditStep.h"
#include "app/FileDialogs.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/QtText.h"
#include "app/TieInBox.h"
#include "app/Unit1.h"
#include "calculation/pasted_sections.h"

void TForm1::EditCopyClick() {
  // The selected range (the grid selects one range at a time), or the current row.
  int firstRow = Row(), lastRow = Row(), firstCol = Col(), lastCol = Col();
  const QItemSelection selection = StringGrid1->selectionModel()->selection();
  if (!selection.isEmpty()) {
    const QItemSelectionRange& range = selection.first();
    firstRow = norvan::app::GridModel::TableRow(range.topLeft());
    lastRow = norvan::app::GridModel::TableRow(range.bottomRight());
    firstCol = norvan::app::GridModel::TableCol(range.topLeft());
    lastCol = norvan::app::GridModel::TableCol(range.bottomRight());
  }
  const norvan::app::CopiedRange copied =
      norvan::app::RangeToCopy(firstRow, lastRow, firstCol, lastCol, Row());
  QGuiApplication::clipboard()->setText(norvan::app::CopiedCells(
      calculation_.Table(), copied.firstRow, copied.lastRow, copied.firstCol, copied.lastCol));
}

void TForm1::EditPasteClick() {
  HideEditor();
  // Every line is checked before the table changes: a fault leaves it as it was.
  const norvan::PastedSections sections =
      norvan::ReadPastedSections(QGuiApplication::clipboard()->text().toStdString(), calculation_);
  norvan::PasteSections(calculation_, sections);
  GridRowCountChanged();
  const int last = sections.firstRow + static_cast<int>(sections.rows.size()) - 1;
  SetCurrentCell(norvan::kColStartNode, last);
  // The pasted rows stay selected, whole: «Копировать» takes them as they came.
  StringGrid1->selectionModel()->select(
      QItemSelection(gridModel_->IndexOf(norvan::kColStartNode, sections.firstRow),
                     gridModel_->IndexOf(norvan::kColEndPressure, last)),
      QItemSelectionModel::ClearAndSelect);
}

void TForm1::FillRecentMenu() {
  RecentMenu->clear();
  const QStringList files = recentFiles_.Files();
  if (files.isEmpty()) {
    QAction* none = RecentMenu->addAction(QStringLiteral("(нет)"));
    none->setEnabled(false);
    return;
  }
  int number = 0;
  for (const QString& path : files) {
    // "1 Квартал 12.csv", the folder in the tip.
    QAction* entry = RecentMenu->addAction(
        QStringLiteral("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()));
    entry->setToolTip(QDir::toNativeSeparators(path));
    entry->setData(path);
    connect(entry, &QAction::triggered, this,
            [this, path] { RunHandler([this, path] { OpenRecentClick(path); }); });
  }
  RecentMenu->setToolTipsVisible(true);
}

void TForm1::OpenRecentClick(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    recentFiles_.Remove(path);
    norvan::app::ShowFileProblem(
        QStringLiteral("Файла «%1» больше нет; он убран из списка последних расчетов.")
            .arg(QDir::toNativeSeparators(path)),
        this);
    return;
  }
  const bool mayGo = files_->MaySetAside();
  UpdateWindowCaption();
  if (mayGo) OpenCalculationFile(path);
}

void TForm1::RememberFile() {
  if (!FilePath().isEmpty()) recentFiles_.Add(FilePath());
}

// --- the history -------------------------------------------------------------------------------

bool TForm1::BeginStep() {
  const bool outermost = handlerDepth_++ == 0 && !replaying_;
  if (!outermost) return false;
  step_ = std::make_unique<norvan::CalculationChange>();
  calculation_.BeginRecording(step_.get());
  return true;
}

void TForm1::EndStep(bool outermost, int typing) {
  --handlerDepth_;
  if (!outermost) return;
  calculation_.EndRecording();
  std::unique_ptr<norvan::CalculationChange> change = std::move(step_);
  if (historyStarts_) {
    historyStarts_ = false;
    ClearHistory();
    return;
  }
  if (change->ChangedInputs()) {
    history_->push(new norvan::app::EditStep(
        calculation_, std::move(*change), [this] { ShowDocument(shownCategory_); }, typing));
  } else if (change->Changed() && history_->index() > 0) {
    // What the passes or the append rule did on their own belongs to the step before: undoing
    // it goes back to the state before that step, every computed cell as it was shown.
    auto* done =
        static_cast<const norvan::app::EditStep*>(history_->command(history_->index() - 1));
    const_cast<norvan::app::EditStep*>(done)->Extend(std::move(*change));
  }
}

void TForm1::StartHistory() {
  historyStarts_ = handlerDepth_ > 0;
  if (!historyStarts_) ClearHistory();
}

void TForm1::ClearHistory() {
  {
    // A fresh history says nothing of the file: its being clean must not mark the calculation
    // saved. One that is not as its file (a tie-in pressure over its limit refused as it opened)
    // has no saved state at all.
    const QSignalBlocker quiet(history_);
    history_->clear();
    if (files_->Modified()) history_->resetClean();
  }
  ShowHistorySteps();
}

void TForm1::ShowHistorySteps() {
  EditUndo->setEnabled(history_->canUndo());
  EditUndo->setText(history_->canUndo() ? QStringLiteral("Отменить: ") + history_->undoText()
                                        : QStringLiteral("Отменить"));
  EditRedo->setEnabled(history_->canRedo());
  EditRedo->setText(history_->canRedo() ? QStringLiteral("Повторить: ") + history_->redoText()
                                        : QStringLiteral("Повторить"));
}

void TForm1::EditUndoClick() {
  StepThroughHistory(&QUndoStack::canUndo, &QUndoStack::undo);
}

void TForm1::EditRedoClick() {
  StepThroughHistory(&QUndoStack::canRedo, &QUndoStack::redo);
}

void TForm1::StepThroughHistory(bool (QUndoStack::*can)() const, void (QUndoStack::*step)()) {
  RunHandler([this] { HideEditor(); });  // what was typed is a step of its own first
  if (!(history_->*can)()) return;
  shownCategory_ = calculation_.ChosenCategory();
  replaying_ = true;
  (history_->*step)();
  replaying_ = false;
  AfterHandler();
}

// The window as the calculation stands after an undo or a redo: the category, the tie-in box,
// the name, the grid's rows.
void TForm1::ShowDocument(const norvan::Category* shownCategory) {
  const norvan::Category* category = calculation_.ChosenCategory();
  // The selector is left as it is when the category stays (it may hold a text being typed).
  if (category != shownCategory && category != nullptr) {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(norvan::ItemOf(*category));
    Label5->setText(norvan::app::Text(category->tieInLabel));
    norvan::app::TieInBox::SetColor(ComboBox1, norvan::app::kCream);
  } else if (category != shownCategory) {
    tieInBox_->ShowPrompt();
  }
  {
    const QSignalBlocker blocker(Edit1);
    Edit1->setText(norvan::app::Text(calculation_.TieInText()));
  }
  Edit1->setEnabled(category != nullptr && !calculation_.CalcName().empty());
  const QString name = norvan::app::Text(calculation_.CalcName());
  if (!name.isEmpty()) {
    Label1->setText(QStringLiteral("Гидравлический расчет - №") + name);
    StatusBar2Panels[1]->setText(name);
  }
  GridRowCountChanged();
  if (Col() == norvan::kColDiameter) ShowDiameterHint();
}
