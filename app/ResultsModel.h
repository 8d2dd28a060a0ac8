#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringMatcher>
#include <functional>
#include <string>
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
  // results or cells changed are worked out and repainted; sections added join the list and
  // sections gone leave it, each changed row takes its place in the sort order and in or out of
  // the filter, and the selection stays on its sections. A table replaced is shown anew.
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
  void AppendCellText(std::string& out, int tableRow, int column) const;
  QString CellText(int tableRow, int column) const;
  bool Keeps(int tableRow) const;
  // The sort column's number in a row; infinite for a text that is no number.
  double NumberKey(int tableRow) const;
  // Whether table row a stands before table row b in the order shown.
  bool Before(int a, int b) const;
  // Whether the changed rows shown still stand in order among their neighbours.
  bool InOrder(const std::vector<int>& changed) const;
  // Orders table rows by the sort column; equal keys, and every key without a sort column, in the
  // table's order.
  void SortRows(std::vector<int>& rows) const;
  // Every section the filter keeps, in order, shown anew (the views forget their selection).
  void Rebuild();
  // Shows these rows in this order, telling the views where every row they hold went: the
  // selection and the current row stay on their sections, those no longer shown drop out.
  void Show(std::vector<int> rows,
            QAbstractItemModel::LayoutChangeHint hint = QAbstractItemModel::NoLayoutChangeHint);

  const Calculation& calculation_;
  PipeOf pipeOf_;
  NetworkResults results_;
  std::vector<int> shown_;     // table rows, in the order shown
  std::vector<int> shownRow_;  // per table row, its shown row or -1
  QString filter_;
  QStringMatcher filterMatcher_{QString(), Qt::CaseInsensitive};
  std::string filterUtf8_;
  bool filterHasCase_ = false;  // whether the filter has a letter with another case
  bool onlyRemarks_ = false;
  SectionTable::Mark mark_;  // the table as last shown
  int sortColumn_ = -1;
  mutable std::string rowText_;  // a row's cells as the filter searches them
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace norvan::app
