// The network category selector and the tie-in pressure box.

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStatusBar>

#include "app/Colors.h"
#include "app/Dialogs.h"
#include "app/GridView.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "calc/categories.h"
#include "calc/errors.h"
#include "calc/number.h"

using norvan::app::kCream;
using norvan::app::kSilver;

namespace {

using norvan::app::Text;

long double ReadNumber(const QLineEdit* box) {
  return norvan::StrToFloat(box->text().toStdString());
}

bool ReadsAsNumber(const QLineEdit* box) {
  try {
    ReadNumber(box);
    return true;
  } catch (const norvan::ConversionError&) {
    return false;
  }
}

// Whether a key press types a character. Tab moves the focus, Delete deletes forward and keys
// held with Ctrl are commands (copy, paste, undo): none of them is a typed character, and the key
// filters never see them.
bool TypesCharacter(const QKeyEvent& event) {
  if (event.text().isEmpty()) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const int key = event.key();
  return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Delete;
}

// Runs a key filter over the characters a key press types into the field. Returns whether the
// event is swallowed: a swallowed key changes nothing, and a replaced key (a point turned into a
// comma) is typed into the field as its replacement.
template <class KeyFilter>
bool TypeFiltered(QLineEdit* field, const QString& typed, KeyFilter&& filter) {
  if (typed.size() == 1) {
    QChar filtered = typed.front();
    filter(filtered);
    if (filtered == typed.front()) return false;  // the field takes the key as it is
    if (!filtered.isNull()) field->insert(QString(filtered));
    return true;
  }
  for (QChar c : typed) {
    QChar filtered = c;
    filter(filtered);
    if (filtered.isPrint()) field->insert(QString(filtered));
  }
  return true;
}

}  // namespace

// --- wiring ------------------------------------------------------------------------------------

void TForm1::ConnectCategoryControls() {
  QLineEdit* selectorField = ComboBox1->lineEdit();
  // A pick from the list (mouse, arrow keys, wheel) is a change; a text set from code is not.
  connect(ComboBox1, &QComboBox::activated, this,
          [this](int) { RunHandler([this] { ComboBox1Change(); }); });
  connect(selectorField, &QLineEdit::textEdited, this, [this] { ComboBox1TextTyped(); });
  // A typed text stays as typed: no inline completion, and no item taken over when editing ends
  // on a text equal to an item's.
  ComboBox1->setCompleter(nullptr);
  QObject::disconnect(selectorField, &QLineEdit::editingFinished, ComboBox1, nullptr);
  WatchEvents(ComboBox1);

  // User edits only (typing, pasting, deleting, undoing); a text set from code runs the handler
  // itself. The box's text is the calculation's tie-in text from the moment it changes.
  connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    calculation_.SetTieInText(text.toStdString());
    RunHandler([this] { Edit1Change(); });
  });
  // Every typed character arrives as a key press, so the key filter sees it.
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  WatchEvents(Edit1);
}

bool TForm1::FilterCategoryEvent(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  if (!TypesCharacter(*keyEvent)) return false;
  if (watched == Edit1 && Edit1->isEnabled())
    return TypeFiltered(Edit1, keyEvent->text(), [this](QChar& Key) { Edit1KeyPress(Key); });
  // The selector's field takes the keys that reach the selector.
  if (watched == ComboBox1 && ComboBox1->isEnabled())
    return TypeFiltered(ComboBox1->lineEdit(), keyEvent->text(),
                        [this](QChar& Key) { ComboBox1KeyPress(Key); });
  return false;
}

void TForm1::ComboBox1TextTyped() {
  // Qt keeps the item index while a text is typed; here a typed text selects no item. Clearing
  // the index empties the field, so the typed text and the caret are put back.
  if (ComboBox1->currentIndex() != -1) {
    QLineEdit* field = ComboBox1->lineEdit();
    const QString typed = field->text();
    const int caret = field->cursorPosition();
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    field->setText(typed);
    field->setCursorPosition(caret);
  }
  RunHandler([this] { ComboBox1Change(); });
}

void TForm1::SetEdit1Text(const QString& text) {
  if (Edit1->text() == text) return;
  {
    const QSignalBlocker blocker(Edit1);
    Edit1->setText(text);
  }
  calculation_.SetTieInText(text.toStdString());
  // Synchronous re-entry: the handler runs before the setter returns, and its errors travel on
  // to whoever set the text.
  Edit1Change();
}

void TForm1::SetComboBox1Prompt() {
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QStringLiteral("Выбирете категорию"));
}

void TForm1::SetControlColor(QWidget* control, const QColor& color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, color);
  // A disabled control keeps its text legible on silver, in the system's grey for such text.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, norvan::app::kGrayText);
  control->setPalette(palette);
}

QColor TForm1::ControlColor(const QWidget* control) {
  return control->palette().color(QPalette::Base);
}

// --- handlers ----------------------------------------------------------------------------------

void TForm1::ComboBox1Change() {
  if (const norvan::Category* category = norvan::CategoryOfItem(ComboBox1->currentIndex())) {
    // The pressure unit: MPa for high and medium, Pa for low pressure. The calculation takes the
    // headers and CategoryCode together.
    Label5->setText(Text(category->tieInLabel));
    Edit1->setEnabled(true);
    SetControlColor(ComboBox1, kCream);
    StatusBar1Panels[0]->setText(Text(category->hint));
    calculation_.ChooseCategory(*category);
  }
  // The box and cell (7,1) keep their number, now read in the new unit; no carrying pass.
  RecalcTable();
}

void TForm1::ComboBox1KeyPress(QChar&) {}

void TForm1::Edit1Change() {
  // An emptied box becomes "0" (a nested run), selected so that the next digit replaces it.
  if (Edit1->text().isEmpty()) {
    SetEdit1Text(QStringLiteral("0"));
    Edit1->setSelection(0, 1);
  }

  // With a text typed into the selector no item is selected; the category chosen last still
  // bounds the value then, so that an over-limit pressure is never computed unnoticed. Only a
  // readable value is tested that way, and the box keeps its colour.
  const norvan::Category* selected = norvan::CategoryOfItem(ComboBox1->currentIndex());
  const bool itemSelected = selected != nullptr;
  const norvan::Category* tested = itemSelected           ? selected
                                   : ReadsAsNumber(Edit1) ? norvan::CategoryOfCode(calculation_.CategoryCode())
                                                          : nullptr;

  // The category's tests in order (medium pressure: 1,2 MPa, then 0,3 MPa, which leaves the box's
  // colour alone). Each reads the box afresh: after a rejection it holds the "0" of the nested
  // runs, which passes every later test.
  if (tested != nullptr) {
    for (const norvan::TieInTest& test : tested->tieInTests) {
      const bool colours = itemSelected && test.coloursBox;
      if (ReadNumber(Edit1) <= test.limit) {
        StringGrid1->setEnabled(true);
        if (colours) SetControlColor(Edit1, kCream);
      } else {
        RejectTieIn(colours);
      }
    }
  }
  StringGrid1->setEnabled(true);

  // Cell (7,1) := the box's text, then both passes.
  RefreshGrid();
  calculation_.ApplyTieIn();
}

void TForm1::RejectTieIn(bool silverBox) {
  if (silverBox) SetControlColor(Edit1, kSilver);
  StringGrid1->setEnabled(false);
  norvan::app::ShowMessage(Text(norvan::kTieInRejected), this);
  SetEdit1Text(QString());
}

void TForm1::Edit1KeyPress(QChar& Key) {
  FilterEditKey(Key, Edit1);
}

void TForm1::FilterEditKey(QChar& Key, QLineEdit* Edit) {
  const QChar comma = QLatin1Char(',');
  if (Key == QLatin1Char('.')) Key = comma;
  // One decimal comma: a second one is refused, even where typing would replace a selected one.
  if (Key == comma && Edit->text().contains(comma)) Key = QChar();
  const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
  const bool backspace = Key == QChar(8);
  const bool enter = Key == QChar(13);
  if (!digit && !backspace && !enter && Key != comma) Key = QChar();
}
