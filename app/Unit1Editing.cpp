// Selecting, typing and choosing in the table: the selection handler with its hints and popup
// menus, the key filter that every typed key passes, the node menu's entries and the in-place
// editor of the flow and length cells.

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "app/GridDelegate.h"
#include "app/GridMetrics.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "calc/categories.h"

using norvan::kColDiameter;
using norvan::kColEndNode;
using norvan::kColEndPressure;
using norvan::kColFlow;
using norvan::kColLength;
using norvan::kColMaterial;
using norvan::kColStartNode;
using norvan::kColStartPressure;
using norvan::app::ColWidth;

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kTab(9);
constexpr QChar kEnter(13);

// Hints of the columns 1 to 6; those of the pressure columns follow the category. L and Dy are
// Latin letters.
const char* const kColumnHints[] = {
    "",
    "Номер узла начала участка",
    "Номер узла конца участка",
    "Расход газа на участке, м3/ч",
    "Протяженность участка L, м",
    "Материал трубы (полиэтилен, б/у сталь, сталь)",
    "Условный (внутренний) диаметр газопровода Dy,мм",
};

using norvan::app::Text;

// The character a key types, as the filter sees it: Tab and Shift+Tab type a tab; a key without
// text, and Delete, type nothing (the editor deletes by itself, the filter never sees it).
QChar TypedChar(const QKeyEvent* key) {
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return kTab;
  if (key->key() == Qt::Key_Delete || key->text().isEmpty()) return {};
  return key->text().at(0);
}

// Keys the editor would act on without typing a character through the filter.
bool BypassesFilter(const QKeyEvent* key) {
  return key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
         key->matches(QKeySequence::Redo);
}

bool Consumed(QEvent* event) {
  event->accept();  // so it does not go on to the grid's parents as well
  return true;
}

}  // namespace

// --- wiring -------------------------------------------------------------------------------------

void TForm1::ConnectEditingControls() {
  // One source for the selection: a left press on a cell (the view emits no press for the second
  // press of a double click); keyboard moves are seen where the keys arrive.
  connect(StringGrid1, &QAbstractItemView::pressed, this,
          [this](const QModelIndex&) { RunHandler([this] { StringGrid1Click(); }); });
  connect(StringGrid1->Delegate(), &norvan::app::GridDelegate::EditorCreated, this,
          &TForm1::StringGrid1EditorCreated);
  WatchEvents(StringGrid1);
  WatchEvents(StringGrid1->viewport());
}

bool TForm1::FilterEditingEvent(QObject* watched, QEvent* event) {
  if (event == passingEvent_ && watched == passingTarget_) return false;
  const QEvent::Type type = event->type();
  const bool grid = watched == StringGrid1;
  const bool editor = watched != nullptr && watched == editor_;
  if ((grid || editor) && type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().size() <= 1)
      return grid ? FilterGridKeyEvent(event) : FilterEditorKeyEvent(event);
    TypeOneByOne(static_cast<QWidget*>(watched), key->text(), key->key(), key->modifiers());
    return Consumed(event);
  }
  if ((grid || editor) && type == QEvent::InputMethod) {
    // The text an input method commits is typed too (the grid would search its cells for it).
    TypeOneByOne(static_cast<QWidget*>(watched),
                 static_cast<QInputMethodEvent*>(event)->commitString(), 0, Qt::NoModifier);
    return true;
  }
  if (watched == StringGrid1->viewport()) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // Only the left button selects; the grid has no menu of its own.
        return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
        return DragKeepingCurrentCell(event);
      case QEvent::MouseMove:
        if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) return false;
        return DragKeepingCurrentCell(event);
      default:
        return false;
    }
  }
  if (editor) {
    // The middle button would paste the selection.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick)
      return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    return type == QEvent::ContextMenu;
  }
  return false;
}

void TForm1::PassEvent(QWidget* target, QEvent* event) {
  const QEvent* outerEvent = passingEvent_;
  const QObject* outerTarget = passingTarget_;
  passingEvent_ = event;
  passingTarget_ = target;
  QApplication::sendEvent(target, event);
  passingEvent_ = outerEvent;
  passingTarget_ = outerTarget;
}

// Text that comes at once (a composed sequence, an input method) is typed one character at a time,
// so the filter sees each of them.
void TForm1::TypeOneByOne(QWidget* target, const QString& text, int key,
                          Qt::KeyboardModifiers modifiers) {
  const QPointer<QWidget> receiver(target);
  for (const QChar c : text) {
    if (receiver.isNull() || receiver->isHidden()) return;
    QKeyEvent one(QEvent::KeyPress, key, modifiers, QString(c));
    QApplication::sendEvent(receiver, &one);
  }
}

// Dragging with the left button selects a range of cells as the grid does, but the current cell
// stays the one the press selected: only a selection moves it.
bool TForm1::DragKeepingCurrentCell(QEvent* event) {
  const QPersistentModelIndex current = StringGrid1->currentIndex();
  PassEvent(StringGrid1->viewport(), event);
  if (current.isValid() && StringGrid1->currentIndex() != current) {
    // Not scrolled back to it: the range may reach past the rows in view.
    const bool autoScroll = StringGrid1->hasAutoScroll();
    StringGrid1->setAutoScroll(false);
    StringGrid1->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    StringGrid1->setAutoScroll(autoScroll);
  }
  return true;
}

void TForm1::NavigateGrid(QEvent* event) {
  const QModelIndex before = StringGrid1->currentIndex();
  PassEvent(StringGrid1, event);
  if (StringGrid1->currentIndex() != before) RunHandler([this] { StringGrid1Click(); });
}

bool TForm1::TypeGridKey(QChar& key) {
  bool taken = false;
  RunHandler([&] {
    StringGrid1KeyPress(key);
    taken = true;
  });
  return taken;
}

// A key for the grid itself (its editor closed): navigation moves the current cell, a typed
// character goes through the key handler, or opens the editor in a flow or length cell and
// reaches the handler from there.
bool TForm1::FilterGridKeyEvent(QEvent* event) {
  // A character the editor passed up was filtered there already.
  if (keyToEditor_) return Consumed(event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const QChar typed = TypedChar(keyEvent);
  if (typed == kTab) {
    NavigateGrid(event);
    QChar tab = kTab;
    TypeGridKey(tab);
    return Consumed(event);
  }
  if (typed.isNull()) {
    if (keyEvent->key() == Qt::Key_F2)
      ShowEditor();
    else
      NavigateGrid(event);
    return Consumed(event);
  }
  if ((typed == kBackspace || typed.unicode() >= 32) && EditingAllowedHere()) {
    ShowEditor();
    if (QLineEdit* editor = StringGrid1Editor()) {
      QApplication::sendEvent(editor, event);
      return Consumed(event);
    }
  }
  QChar key = typed;
  if (TypeGridKey(key) && key == kEnter) ShowEditor();
  return Consumed(event);
}

// A key for the open editor: the filter sees each typed character before the editor takes it.
bool TForm1::FilterEditorKeyEvent(QEvent* event) {
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const QChar typed = TypedChar(keyEvent);
  const bool bypass = BypassesFilter(keyEvent);
  if (typed.isNull()) return bypass ? Consumed(event) : false;  // caret moves, Delete, Up/Down
  if (typed == kTab) {
    // The editor hands its text to the cell, then the grid moves on as for a Tab of its own.
    HideEditor();
    NavigateGrid(event);
    QChar tab = kTab;
    TypeGridKey(tab);
    return Consumed(event);
  }
  QChar key = typed;
  if (!TypeGridKey(key) || key.isNull() || bypass) return Consumed(event);
  if (key == kEnter) {
    HideEditor();
    return Consumed(event);
  }
  QLineEdit* editor = StringGrid1Editor();
  if (editor == nullptr) return Consumed(event);
  keyToEditor_ = true;
  if (key == typed) {
    PassEvent(editor, event);
  } else {
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_Comma, keyEvent->modifiers(), QString(key));
    PassEvent(editor, &replaced);
  }
  keyToEditor_ = false;
  return Consumed(event);
}

// --- the in-place editor ------------------------------------------------------------------------

bool TForm1::EditingAllowedHere() const {
  return gridEditing_ && (Col() == kColFlow || Col() == kColLength);
}

QLineEdit* TForm1::StringGrid1Editor() const {
  if (editor_ == nullptr || editor_->isHidden()) return nullptr;
  return StringGrid1->EditorOpenAt(StringGrid1->currentIndex()) ? editor_ : nullptr;
}

void TForm1::StringGrid1EditorCreated(QLineEdit* editor, int ACol, int ARow) {
  editor_ = editor;
  // Nothing reaches the cell but through the filter: no drops, no composed input.
  editor->setAcceptDrops(false);
  editor->setAttribute(Qt::WA_InputMethodEnabled, false);
  WatchEvents(editor);
  connect(editor, &QObject::destroyed, this, [this, editor] {
    if (editor_ == editor) editor_ = nullptr;
  });
  // This runs inside the editor's own key handling: an error box opened here would close and
  // delete the editor under it, so its message waits until the key has been handled.
  connect(editor, &QLineEdit::textEdited, this, [this, ACol, ARow](const QString& text) {
    norvan::app::RunGuardedShowLater([&] {
      if (ARow >= calculation_.Table().RowCount()) return;
      calculation_.Table().SetCell(ACol, ARow, text.toStdString());
      StringGrid1SetEditText(ACol, ARow, text);
    });
    AfterHandler();
  });
}

void TForm1::ShowEditor() {
  if (!EditingAllowedHere() || StringGrid1Editor() != nullptr) return;
  StringGrid1->edit(StringGrid1->currentIndex());
  // The view puts its delegate's filter in front when it opens the editor; the form's goes
  // first again, so that it sees Tab, Enter and every character before anyone else.
  if (editor_ != nullptr) WatchEvents(editor_);
}

void TForm1::HideEditor() {
  QLineEdit* editor = StringGrid1Editor();
  if (editor == nullptr) return;
  QAbstractItemDelegate* delegate = StringGrid1->itemDelegate();
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TForm1::SetCurrentCellText(const QString& text) {
  calculation_.Table().SetCell(Col(), Row(), text.toStdString());
  if (QLineEdit* editor = StringGrid1Editor()) editor->setText(text);
}

// --- handlers -----------------------------------------------------------------------------------

// The grid's top is where it stands in the client area now: it moves up when the window scrolls.
QPoint TForm1::NodeMenuPos(int row) const {
  const QPoint outer = frameGeometry().topLeft();
  const int gridTop = StringGrid1->mapTo(centralWidget(), QPoint(0, 0)).y();
  return {outer.x() + 10 + ColWidth(0),
          outer.y() + 40 + gridTop + norvan::app::kDefaultRowHeight * row};
}

// Column 2 is not counted: the menu opens over the end-pressure side of the row.
QPoint TForm1::DiameterMenuPos(int row) const {
  const QPoint node = NodeMenuPos(row);
  return {node.x() + ColWidth(kColDiameter) + ColWidth(kColMaterial) + ColWidth(kColLength) +
              ColWidth(kColFlow) + ColWidth(kColStartNode),
          node.y()};
}

void TForm1::StringGrid1Click() {
  const int col = Col();
  const int row = Row();

  gridEditing_ = col == kColFlow || col == kColLength;

  if (col < kColStartPressure) {
    StatusBar1Panels[0]->setText(Text(kColumnHints[col]));
  } else if (const norvan::Category* selected = norvan::CategoryOfItem(ComboBox1->currentIndex())) {
    StatusBar1Panels[0]->setText(
        Text(col == kColStartPressure ? selected->startColumnHint : selected->endColumnHint));
  }

  // The node menu offers node 1 and the end nodes of the rows above: 1 to Row.
  PopupMenu1->clear();
  if (col == kColStartNode && row > 1) {
    for (int node = 1; node <= row; ++node) {
      QAction* entry = PopupMenu1->addAction(QString::number(node));
      connect(entry, &QAction::triggered, this,
              [this, entry] { RunHandler([this, entry] { Vvod(entry); }); });
    }
  }
  if (col == kColStartNode) PopupMenu1->exec(NodeMenuPos(row));

  // The material steps through the three texts with a counter shared by all rows.
  if (col == kColMaterial) calculation_.StepMaterial(row);

  // The steel menu first; the material is read again before the polyethylene menu, since a pick
  // from the first has run its own handler by then.
  if (col == kColDiameter) {
    using norvan::DiameterChoice;
    if (calculation_.DiameterChoiceOf(row) == DiameterChoice::kSteel)
      PopupMenu2->exec(DiameterMenuPos(row));
    if (calculation_.DiameterChoiceOf(row) == DiameterChoice::kPolyethylene)
      PopupMenu3->exec(DiameterMenuPos(row));
  }

  RecalcTable();
  PropagatePressures();
}

void TForm1::StringGrid1KeyPress(QChar& Key) {
  FilterGridKey(Key, StringGrid1);
  RecalcTable();
}

void TForm1::FilterGridKey(QChar& Key, QTableView* Grid) {
  const QModelIndex current = Grid->currentIndex();
  const int col = current.isValid() ? norvan::app::GridModel::TableCol(current) : Col();
  const int row = current.isValid() ? norvan::app::GridModel::TableRow(current) : Row();
  const norvan::SectionTable& table = calculation_.Table();
  if (row >= table.RowCount()) return;
  auto cell = [&] { return Text(table.Cell(col, row)); };

  if (Key == QLatin1Char('.')) Key = QLatin1Char(',');
  if (Key == QLatin1Char(',') && cell().contains(QLatin1Char(','))) Key = QChar();
  const bool allowed = Key == kBackspace || Key == kEnter || Key == QLatin1Char(',') ||
                       (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
  if (!allowed) Key = QChar();
  // Nothing writes an end node again, so Backspace never empties one.
  if (Key == kBackspace && cell().size() == 1 && col != kColEndNode) {
    Key = QChar();
    SetCurrentCellText(QString());
  }
  if (Key == QLatin1Char('0') && cell() == QLatin1String("0")) Key = QChar();
}

void TForm1::Vvod(QAction* Sender) {
  // The entry's number as it was given: some desktops (KDE) mark an accelerator in the text of
  // every menu item as the menu opens, and that mark is no part of the number.
  QString node = Sender->text();
  node.remove(QLatin1Char('&'));
  calculation_.Table().SetCell(kColStartNode, Row(), node.toStdString());
  RecalcTable();
  PropagatePressures();
}

void TForm1::StringGrid1SetEditText(int, int, const QString&) {
  RecalcTable();
}
