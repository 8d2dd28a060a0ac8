#pragma once

// A shown window with an open table, for the tests of selecting, typing and choosing in the grid.
// Cells are set up directly; everything under test is driven as a user does: presses on the
// grid's viewport, keys to the widget that has the focus, picks in the popup menus.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace norvan::testing {

// A section row as cell texts of columns 1 to 8.
using RowTexts = std::vector<std::string>;

// Scrolls the cell into the grid's view with the scroll bar, as a user would, then returns its
// centre in the grid's viewport.
inline QPoint CellCentreInView(TForm1& form, int col, int row) {
  const QRect viewport = Ctl(form).StringGrid1->viewport()->rect();
  QRect cell = CellRect(form, col, row);
  QScrollBar* bar = Ctl(form).StringGrid1->verticalScrollBar();
  while (cell.bottom() >= viewport.bottom() && bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + 1);
    cell = CellRect(form, col, row);
  }
  while (cell.top() < 0 && bar->value() > bar->minimum()) {
    bar->setValue(bar->value() - 1);
    cell = CellRect(form, col, row);
  }
  return cell.center();
}

struct EditingWindow {
  TForm1 form;

  // Shows the window with the grid enabled, as after opening a calculation, and with these rows
  // (the row numbers and the node counter follow the table's rules). The grid keeps its size, as
  // it does while rows are appended: rows below are scrolled into view to be clicked.
  EditingWindow(std::initializer_list<RowTexts> rows = {}) {
    Ctl(form).StringGrid1->show();
    Ctl(form).StringGrid1->setEnabled(true);
    SetRows(std::vector<RowTexts>(rows));
    // A window that never shows fails the tests at their first key or press.
    static_cast<void>(ShowForm(form));
    form.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&form));
  }

  void SetRows(const std::vector<RowTexts>& rows) {
    if (rows.empty()) return;
    SectionTable& table = form.Document().Table();
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const RowTexts& texts : rows) {
      table.SetCell(kColNumber, row, std::to_string(row));
      for (int col = 1; col < kColCount && col - 1 < static_cast<int>(texts.size()); ++col)
        table.SetCell(col, row, texts[col - 1]);
      ++row;
    }
    table.SetNodeCounter(table.RowCount());
    form.GridRowCountChanged();
  }

  // Chooses the category as the selector's item index (the pressure hints follow it) and its code.
  void SetCategory(int index) {
    Ctl(form).ComboBox1->setCurrentIndex(index);
    if (const norvan::Category* category = norvan::CategoryOfItem(index))
      form.Document().ChooseCategory(*category);
  }

  QString Cell(int col, int row) const { return norvan::testing::Cell(form, col, row); }
  QString Hint() const { return Ctl(form).StatusBar1Panels[0]->text(); }

  QWidget* Viewport() const { return Ctl(form).StringGrid1->viewport(); }

  QPoint CellCentre(int col, int row) { return CellCentreInView(form, col, row); }

  void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Viewport(), button, Qt::NoModifier, CellCentre(col, row));
  }

  // What Qt's widgets get of a double click: press, release, then the double click in place of
  // the second press, and its release.
  void DoubleClick(int col, int row) {
    const QPoint at = CellCentre(col, row);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, Viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &doubleClick);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // A press on one cell, the mouse moved with the button held onto another, the release there.
  void Drag(int fromCol, int fromRow, int toCol, int toRow) {
    const QPoint from = CellCentre(fromCol, fromRow);
    const QPoint to = CellCentre(toCol, toRow);
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
  }

  // A key from the keyboard: to whatever has the focus.
  // The press may close the widget it went to (the editor): the release goes to the focus then.
  void Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QPointer<QWidget> target = QApplication::focusWidget();
    if (target == nullptr) target = Ctl(form).StringGrid1;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (target == nullptr || target->isHidden()) target = QApplication::focusWidget();
    if (target == nullptr) return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
  }
  void Type(const QString& text) {
    for (QChar c : text) Key(KeyOf(c), QString(c));
  }

  QLineEdit* Editor() const { return form.StringGrid1Editor(); }
  QPoint Outer() const { return form.frameGeometry().topLeft(); }
};

}  // namespace norvan::testing
