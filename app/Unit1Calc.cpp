// The menu «Расчет»: the method's parameters and the results window.

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/ParametersDialog.h"
#include "app/ResultsWindow.h"
#include "app/Unit1.h"

void TForm1::CalcParametersClick() {
  const std::optional<norvan::MethodParameters> chosen = norvan::app::ParametersDialog::Ask(
      calculation_.Parameters(), calculation_.ChosenCategory(), this);
  if (!chosen || *chosen == calculation_.Parameters()) return;
  // Every end pressure may change: the whole table is computed again.
  calculation_.SetParameters(*chosen);
  RecalcTable();
  PropagatePressures();
}

void TForm1::CalcResultsClick() {
  if (resultsWindow_ == nullptr) {
    resultsWindow_ = new norvan::app::ResultsWindow(
        calculation_, [this](int row) { return std::string(calculation_.PipeDesignation(row)); },
        [this](int row) {
          if (row < 1 || row >= calculation_.Table().RowCount()) return;
          SetCurrentCell(Col(), row);
          StringGrid1->scrollTo(StringGrid1->currentIndex());
        },
        this);
    // The section selected follows the main table's current row.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, resultsWindow_,
            [this] { resultsWindow_->FollowRow(Row()); });
  } else {
    resultsWindow_->Refresh();
  }
  resultsWindow_->FollowRow(Row());
  resultsWindow_->show();
  resultsWindow_->raise();
  resultsWindow_->activateWindow();
}
