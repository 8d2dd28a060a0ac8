#pragma once

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <functional>
#include <string_view>

#include "table/section_table.h"

namespace norvan::app {

// Qt's view of the core's table of sections; it holds no cells of its own. Model (row, column) is
// the table's cell (column + 1, row + 1): the table's header row and number column are shown by
// the view's header views, so they stay fixed while the body scrolls. Each cell's state (input
// missing, pressure to come, current) is served as its background colour.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // A row's pipe designation, shown as the diameter cell's tip.
  using PipeOf = std::function<std::string_view(int row)>;

  explicit GridModel(SectionTable& table, PipeOf pipeOf = {}, QObject* parent = nullptr);

  // Table coordinates of a model index, and back.
  static int TableCol(const QModelIndex& index) { return index.column() + 1; }
  static int TableRow(const QModelIndex& index) { return index.row() + 1; }
  QModelIndex IndexOf(int col, int row) const { return index(row - 1, col - 1); }

  // The text of a table cell, fixed cells included, or an empty text for a cell the table does
  // not have (yet).
  QString CellText(int col, int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Writes the cell (an in-place edit handed over), then emits CellEdited, also for an unchanged
  // text: handing the text over is an edit event of its own.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Brings the rows the view knows of in line with the table's row count, inserting or removing
  // rows at the end.
  void SyncRowCount();
  // Tells the views that any cell or header text may have changed.
  void CellsChanged();
  // The view's current cell, which shows as such whatever it holds.
  void SetCurrent(const QModelIndex& current);

 signals:
  // The in-place editor handed its text to the table cell (col, row).
  void CellEdited(int col, int row, const QString& text);

 private:
  SectionTable& table_;
  PipeOf pipeOf_;
  int shownRows_;  // section rows the views know of
  QPersistentModelIndex current_;
};

}  // namespace norvan::app
