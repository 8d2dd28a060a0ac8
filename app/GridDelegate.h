#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QLineEdit;

namespace norvan::app {

// The grid's cell drawing: the normal or highlight fill with the text, then the colour of the
// cell's state as the model serves it (the text drawn again on it, not clipped to the cell), then
// the focus frame; and the in-place editor: a QLineEdit announced when it is created, whose text is
// handed to the model when the editor commits. Painting only reads.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridDelegate(QObject* parent = nullptr);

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
  mutable QPersistentModelIndex openEditor_;
};

}  // namespace norvan::app
