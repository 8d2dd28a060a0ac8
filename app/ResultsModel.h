#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/network_results.h"

namespace norvan::app {

// The results of every section as a table for the results window: the nine columns of the
// calculation, the pipe's designation, and the results (ΔP, ΔP/L, v, Re, the regime, λ, the loss
// from the tie-in point, the state). It holds no texts of its own: the cells come from the
// calculation, the results from NetworkResults. Which sections are shown, and in which order, is
// a list of rows: sorting orders it by one column (numbers as numbers), filtering keeps the rows
// with a cell containing a text, or only those with a remark.
class ResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kNumber,
    kStartNode,
    kEndNode,
    kFlow,
    kLength,
    kMaterial,
    kDiameter,
    kStartPressure,
    kEndPressure,
    kPipe,
    kDrop,
    kDropPerLength,
    kVelocity,
    kReynolds,
    kRegime,
    kFriction,
    kLossFromTieIn,
    kState,
    kColumns
  };

  // The designation of a row's pipe (empty when none).
  using PipeOf = std::function<std::string(int row)>;

  ResultsModel(const Calculation& calculation, PipeOf pipeOf, QObject* parent = nullptr);

  // Brings the results up to date with the calculation after an edit: only the rows whose
  // results or cells changed are worked out and repainted; rows added join the list (when the
  // filter keeps them), a table replaced or shrunk is shown anew.
  void Refresh();

  // The table row of a shown row, and back (-1 when it is not shown).
  int TableRow(int shownRow) const { return shown_[shownRow]; }
  int ShownRow(int tableRow) const;

  void SetFilter(const QString& text, bool onlyRemarks);
  const NetworkResults& Results() const { return results_; }
  // Whether the section's results carry a remark (anything but «норма»).
  bool HasRemark(int tableRow) const;

  // The shown rows as tab-separated text with a header line, for a spreadsheet.
  QString RowsAsText(const std::vector<int>& shownRows) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  QString CellText(int tableRow, int column) const;
  bool Keeps(int tableRow) const;
  void Rebuild();
  void Reorder();

  const Calculation& calculation_;
  PipeOf pipeOf_;
  NetworkResults results_;
  std::vector<int> shown_;     // table rows, in the order shown
  std::vector<int> shownRow_;  // per table row, its shown row or -1
  QString filter_;
  bool onlyRemarks_ = false;
  SectionTable::Mark mark_;  // the table as last shown
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace norvan::app
