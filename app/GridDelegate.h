#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

namespace norvan::app {

// Draws a cell's text as the grid does: 2 pixels right of and below the cell's top-left corner,
// in the painter's font and pen.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text);

// The grid's default cell drawing (fill, text, focus frame) around the view's cell painter, and
// the in-place editor: a QLineEdit announced when it is created, whose text is handed to the
// model when the editor commits.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 signals:
  // The in-place editor was just created for the table cell (col, row).
  void EditorCreated(QLineEdit* editor, int col, int row) const;
};

}  // namespace norvan::app
