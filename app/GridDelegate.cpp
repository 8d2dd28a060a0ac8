#include "app/GridDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>

#include "app/CellText.h"
#include "app/Colors.h"
#include "app/GridModel.h"

namespace norvan::app {

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  const bool current = view != nullptr && index == view->currentIndex();
  // The in-place editor covers its cell; the grid does not paint it.
  if (EditorOpenAt(index)) return;

  const bool highlighted = (option.state & QStyle::State_Selected) && !current;
  const QPalette& palette = option.palette;

  painter->save();
  painter->fillRect(option.rect,
                    highlighted ? palette.color(QPalette::Active, QPalette::Highlight) : kWindow);
  painter->setFont(option.font);
  painter->setPen(highlighted ? palette.color(QPalette::Active, QPalette::HighlightedText)
                              : kWindowText);
  painter->save();
  painter->setClipRect(option.rect, Qt::IntersectClip);
  DrawCellText(*painter, option.rect, index.data(Qt::DisplayRole).toString());
  painter->restore();

  const QVariant state = index.data(Qt::BackgroundRole);
  if (state.isValid()) {
    painter->fillRect(option.rect, state.value<QColor>());
    DrawCellText(*painter, option.rect, index.data(Qt::DisplayRole).toString());
  }

  if (current && (option.state & QStyle::State_HasFocus)) {
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(kWindowText, 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QStringLiteral("StringGrid1Editor"));
  editor->setFrame(false);
  editor->setFont(option.font);
  editor->setContextMenuPolicy(Qt::NoContextMenu);
  openEditor_ = index;
  emit EditorCreated(editor, GridModel::TableCol(index), GridModel::TableRow(index));
  return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (openEditor_ == index) openEditor_ = QPersistentModelIndex();
  QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) return;
  // Setting an equal text would move the caret to the end while the user types.
  const QString text = index.data(Qt::EditRole).toString();
  if (line->text() != text) line->setText(text);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) model->setData(index, line->text());
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

}  // namespace norvan::app
