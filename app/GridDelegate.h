#pragma once

#include <QStyledItemDelegate>

class TForm1;

namespace norvan::app {

// Draws a cell's text as the grid does: 2 pixels right of and below the cell's top-left corner,
// in the painter's font and pen.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text);

// The grid's default cell drawing (fill, text, focus frame) around the form's StringGrid1DrawCell,
// and the in-place editor, a QLineEdit the form gets to see when it is created.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridDelegate(TForm1* form, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 private:
  TForm1* form_;
};

}  // namespace norvan::app
