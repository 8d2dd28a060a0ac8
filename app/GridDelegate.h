#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

namespace norvan::app {

// Paints over a cell after the grid's own drawing: table column and row, the cell's rectangle
// without its grid line.
using CellPainter = std::function<void(QPainter&, int col, int row, const QRect&)>;

// The grid's default cell drawing (fill, text, focus frame) around the cell painter, and the
// in-place editor: a QLineEdit announced when it is created, whose text is handed to the model
// when the editor commits.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridDelegate(QObject* parent = nullptr);

  void SetCellPainter(CellPainter painter) { cellPainter_ = std::move(painter); }
  // Runs the cell painter; its errors are shown, not thrown into Qt's painting.
  void PaintOver(QPainter& painter, int col, int row, const QRect& cell) const;

  // Whether the in-place editor is open on this cell.
  bool EditorOpenAt(const QModelIndex& index) const {
    return openEditor_.isValid() && openEditor_ == index;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 signals:
  // The in-place editor was just created for the table cell (col, row).
  void EditorCreated(QLineEdit* editor, int col, int row) const;

 private:
  CellPainter cellPainter_;
  mutable QPersistentModelIndex openEditor_;
};

}  // namespace norvan::app
