#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace norvan::app {

class GridView;

// The road every key and mouse event of the grid and its in-place editor takes, as the design's
// table behaves: a move of the current cell (arrow keys, Tab, a left press) is a selection; every
// typed character passes the form's key handler before the cell or the editor takes it (a
// refused key changes nothing); only the flow and length cells open the in-place editor, which
// hands its text to the cell at every change; composed text is typed one character at a time.
// Events it passes on to the grid itself are let through its own filter once.
class GridKeys : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void()> select;         // a cell was selected (StringGrid1Click), an entry
    std::function<bool(QChar&)> typeKey;  // a typed key (StringGrid1KeyPress), an entry; false
                                          // when an error ended it
    std::function<void(int col, int row, const QString& text)> editorEdited;  // user edits
  };

  GridKeys(GridView* grid, Handlers handlers, QObject* parent = nullptr);

  // The in-place editing option, set by every selection.
  bool Editing() const { return editing_; }
  void SetEditing(bool on) { editing_ = on; }

  // The in-place editor while it is open on the current cell, else null; each editor opened has
  // a number of its own (1 and up).
  QLineEdit* Editor() const;
  int EditorSession() const { return session_; }
  // Opens the editor on the current cell when editing is on there; closes it, handing its text
  // to the cell (what Enter does).
  void ShowEditor();
  void HideEditor();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditorCreated(QLineEdit* editor, int col, int row);
  bool GridKeyPressed(QKeyEvent* event);
  bool EditorKeyPressed(QKeyEvent* event);
  bool ViewportEvent(QEvent* event);
  // Delivers a key event to the grid as its own keys move the current cell; a move is a
  // selection.
  void Navigate(QEvent* event);
  // Delivers an event to a widget past this filter.
  void Pass(QWidget* target, QEvent* event);
  void TypeOneByOne(QWidget* target, const QString& text, int key, Qt::KeyboardModifiers modifiers);
  bool DragKeepingCurrentCell(QEvent* event);
  bool EditingAllowedHere() const;

  GridView* grid_;
  Handlers handlers_;
  bool editing_ = false;
  QLineEdit* editor_ = nullptr;
  int session_ = 0;
  const QEvent* passingEvent_ = nullptr;    // the event let through,
  const QObject* passingTarget_ = nullptr;  // to this widget
  bool keyToEditor_ = false;                // a key is being handed to the editor
};

}  // namespace norvan::app
