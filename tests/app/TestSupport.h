#pragma once

// Helpers for driving the real window from Qt Test: answering modal dialogs and popup menus that a
// handler opens, typing keys (Cyrillic too), clicking cells, rendering the grid.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "app/Application.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "tests/app/FormControls.h"

namespace norvan::testing {

// Prepares the application as the program's entry does. Call from initTestCase.
inline void SetUpApplication() {
  // The settings a test writes (the recent files) go to a test folder, not the user's.
  QStandardPaths::setTestModeEnabled(true);
  norvan::app::SetUpApplication();
}

// The text a dialog shows: a message box's text, an input dialog's prompt.
inline QString DialogText(QWidget* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->text();
  if (auto* input = qobject_cast<QInputDialog*>(dialog)) return input->labelText();
  if (qobject_cast<QFileDialog*>(dialog) != nullptr) return dialog->windowTitle();
  return {};
}

// --- answers for DialogScript --------------------------------------------------------------------

// Presses a message box's button (QMessageBox::question needs a click, not done()).
inline std::function<void(QWidget*)> Press(QMessageBox::StandardButton button) {
  return [button](QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      if (QAbstractButton* b = box->button(button)) return b->click();
    dialog->close();
  };
}

// Types a text into an input dialog's field and presses OK.
inline std::function<void(QWidget*)> EnterText(const QString& text) {
  return [text](QWidget* dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
      if (auto* field = input->findChild<QLineEdit*>()) field->setText(text);
      input->accept();
    }
  };
}

// Chooses a path in a file dialog and accepts it.
inline std::function<void(QWidget*)> ChooseFile(const QString& path) {
  return [path](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      // Typed into the name field, as the user does: selectFile leaves a focused field alone.
      if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
      else
        files->selectFile(path);
      static_cast<QDialog*>(files)->accept();  // public in QDialog, runs the file dialog's own
    }
  };
}

// Cancels an input dialog (or closes any dialog).
inline std::function<void(QWidget*)> Cancel() {
  return [](QWidget* dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(dialog)) return input->reject();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      if (QAbstractButton* escape = box->escapeButton()) return escape->click();
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) return ok->click();
    }
    dialog->close();
  };
}

// Answers the modal dialogs that open from now on, in order, one answer each; a dialog beyond the
// given answers is closed with its default answer (OK / Cancel). Records every dialog's text.
// It polls from a timer and applies each answer deferred, because a dialog opened from inside a
// timer's own handler would otherwise never be answered.
class DialogScript : public QObject {
 public:
  explicit DialogScript(int pollMs = 5) {
    timer_.setInterval(pollMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }

  DialogScript& Then(std::function<void(QWidget*)> answer) {
    answers_.push_back(std::move(answer));
    return *this;
  }

  // How many dialogs were seen, and their texts and captions, in order.
  int Count() const { return static_cast<int>(texts_.size()); }
  const QStringList& Texts() const { return texts_; }
  const QStringList& Captions() const { return captions_; }
  // Whether every scripted answer was used.
  bool Done() const { return answers_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || seen_.contains(modal)) return;
    seen_.append(modal);
    texts_.append(DialogText(modal));
    captions_.append(modal->windowTitle());
    std::function<void(QWidget*)> answer = Cancel();
    if (!answers_.empty()) {
      answer = std::move(answers_.front());
      answers_.pop_front();
    }
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, modal, [target, answer] {
      if (target) answer(target);
    });
  }

  QTimer timer_;
  std::deque<std::function<void(QWidget*)>> answers_;
  QList<QPointer<QWidget>> seen_;
  QStringList texts_;
  QStringList captions_;
};

// Answers the popup menus that open from now on: picks the item with the given text, or closes
// the menu for an empty text. Records each menu's name, position and item texts.
class PopupScript : public QObject {
 public:
  struct Seen {
    QString name;
    QPoint position;
    QStringList items;
  };

  explicit PopupScript(int pollMs = 5) {
    timer_.setInterval(pollMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }

  PopupScript& Then(const QString& itemText) {
    picks_.push_back(itemText);
    return *this;
  }

  const std::vector<Seen>& Menus() const { return seen_; }

 private:
  void Poll() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || pending_) return;
    pending_ = true;
    Seen seen{menu->objectName(), menu->pos(), {}};
    for (QAction* action : menu->actions()) seen.items.append(action->text());
    seen_.push_back(seen);
    QString pick;
    if (!picks_.empty()) {
      pick = picks_.front();
      picks_.pop_front();
    }
    QPointer<QMenu> target(menu);
    QTimer::singleShot(0, menu, [this, target, pick] {
      pending_ = false;
      if (!target) return;
      for (QAction* action : target->actions())
        if (!pick.isEmpty() && action->text() == pick) {
          // As a user picks: the item active, then Return.
          target->setActiveAction(action);
          QTest::keyClick(target, Qt::Key_Return);
          return;
        }
      target->close();
    });
  }

  QTimer timer_;
  std::deque<QString> picks_;
  std::vector<Seen> seen_;
  bool pending_ = false;
};

// Writes a file for a test to open; false when it could not.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// --- keys ----------------------------------------------------------------------------------------

// The key code Qt gives a typed character, where it has one of its own.
inline int KeyOf(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return Qt::Key_0 + (c.unicode() - '0');
  if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return Qt::Key_A + (c.unicode() - 'a');
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return Qt::Key_A + (c.unicode() - 'A');
  switch (c.unicode()) {
    case ',':
      return Qt::Key_Comma;
    case '.':
      return Qt::Key_Period;
    case ' ':
      return Qt::Key_Space;
    case '-':
      return Qt::Key_Minus;
    case 8:
      return Qt::Key_Backspace;
    case 9:
      return Qt::Key_Tab;
    case 13:
      return Qt::Key_Return;
    case 27:
      return Qt::Key_Escape;
    default:
      return 0;
  }
}

// Sends a key press and release with its text. Works for any character, Cyrillic included
// (QTest::keyClicks asserts on non-Latin text). The release goes to the widget that got the press,
// or to the focus widget when the press deleted it (a press that closes the in-place editor).
inline void TypeKey(QWidget* target, int key, const QString& text,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointer<QWidget> pressed(target);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QWidget* releaseTarget = pressed ? pressed.data() : QApplication::focusWidget();
  if (releaseTarget == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(releaseTarget, &release);
}

// Types every character of the text as its own key.
inline void TypeText(QWidget* target, const QString& text) {
  for (QChar c : text) TypeKey(target, KeyOf(c), QString(c));
}

// --- the grid ------------------------------------------------------------------------------------

// Runs the event loop until nothing posted is left: queued messages, zero timers, repaints. A
// modal box that opens meanwhile is answered (by a DialogScript) before this returns, so what
// has not happened by then does not happen.
inline void SettlePostedEvents() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// The text of the core's cell (col, row) of the window's table.
inline QString Cell(const TForm1& form, int col, int row) {
  return norvan::app::Text(form.Document().Table().Cell(col, row));
}

// Picks a category from the selector's list, as the user does.
inline void PickCategory(TForm1& form, int item) {
  QComboBox* selector = Ctl(form).ComboBox1;
  selector->showPopup();
  QAbstractItemView* list = selector->view();
  list->setCurrentIndex(selector->model()->index(item, 0));
  QTest::keyClick(list, Qt::Key_Return);
}

// Replaces the tie-in box's whole text by pasting, one user edit.
inline void PasteIntoBox(TForm1& form, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Ctl(form).Edit1->selectAll();
  QTest::keyClick(Ctl(form).Edit1, Qt::Key_V, Qt::ControlModifier);
}

// Shows the window and waits until it can be painted.
inline bool ShowForm(TForm1& form) {
  form.show();
  return QTest::qWaitForWindowExposed(&form);
}

// The rectangle of the table's cell (col, row) in the grid's viewport; fixed cells are not there.
inline QRect CellRect(const TForm1& form, int col, int row) {
  return Ctl(form).StringGrid1->visualRect(Ctl(form).StringGrid1->Model()->IndexOf(col, row));
}

inline void ClickCell(TForm1& form, int col, int row) {
  QTest::mouseClick(Ctl(form).StringGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    CellRect(form, col, row).center());
}

// Paints the grid, with its headers, into an image (every painted cell runs the form's cell
// painting, the append rule included), then lets queued notifications arrive.
inline QImage RenderGrid(TForm1& form) {
  const QImage image = Ctl(form).StringGrid1->grab().toImage();
  QCoreApplication::processEvents();
  return image;
}

// A pixel of a body cell in an image from RenderGrid, at (dx, dy) from the cell's top-left corner.
inline QColor CellPixel(const TForm1& form, const QImage& image, int col, int row, int dx, int dy) {
  const QPoint origin = Ctl(form).StringGrid1->viewport()->geometry().topLeft();
  const QPoint at = origin + CellRect(form, col, row).topLeft() + QPoint(dx, dy);
  return image.pixelColor(at);
}

}  // namespace norvan::testing

// The names every window test uses, declared once.
using norvan::kColCount;
using norvan::kColDiameter;
using norvan::kColEndNode;
using norvan::kColEndPressure;
using norvan::kColFlow;
using norvan::kColLength;
using norvan::kColMaterial;
using norvan::kColNumber;
using norvan::kColStartNode;
using norvan::kColStartPressure;
using norvan::testing::Cancel;
using norvan::testing::Cell;
using norvan::testing::CellPixel;
using norvan::testing::CellRect;
using norvan::testing::ChooseFile;
using norvan::testing::ClickCell;
using norvan::testing::Ctl;
using norvan::testing::DialogScript;
using norvan::testing::EnterText;
using norvan::testing::KeyOf;
using norvan::testing::PasteIntoBox;
using norvan::testing::PickCategory;
using norvan::testing::PopupScript;
using norvan::testing::Press;
using norvan::testing::RenderGrid;
using norvan::testing::SettlePostedEvents;
using norvan::testing::ShowForm;
using norvan::testing::TypeKey;
using norvan::testing::TypeText;
using norvan::testing::WriteFile;
