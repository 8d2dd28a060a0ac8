#include "app/TieInBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/Colors.h"
#include "app/HistoryKeys.h"

namespace norvan::app {

namespace {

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
bool TypeFiltered(QLineEdit* field, const QString& typed,
                  const std::function<void(QChar&)>& filter) {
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

TieInBox::TieInBox(QLineEdit* box, QComboBox* selector, Handlers handlers, QObject* parent)
    : QObject(parent), box_(box), selector_(selector), handlers_(std::move(handlers)) {
  QLineEdit* selectorField = selector_->lineEdit();
  // A pick from the list (mouse, arrow keys, wheel) is a change; a text set from code is not.
  connect(selector_, &QComboBox::activated, this, [this](int) { handlers_.selectorChanged(); });
  connect(selectorField, &QLineEdit::textEdited, this, [this] { SelectorTextTyped(); });
  // A typed text stays as typed: no inline completion, and no item taken over when editing ends
  // on a text equal to an item's.
  selector_->setCompleter(nullptr);
  QObject::disconnect(selectorField, &QLineEdit::editingFinished, selector_, nullptr);
  selector_->installEventFilter(this);

  // User edits only (typing, pasting, deleting, undoing); a text set from code runs the handler
  // through SetText.
  connect(box_, &QLineEdit::textEdited, this,
          [this](const QString& text) { handlers_.boxChanged(text, true); });
  // Every typed character arrives as a key press, so the key filter sees it.
  box_->setAttribute(Qt::WA_InputMethodEnabled, false);
  box_->installEventFilter(this);
}

bool TieInBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == box_) --typingSession_;
  if (watched == box_ && LeaveHistoryKeyToWindow(event)) return true;
  if (event->type() != QEvent::KeyPress) return false;
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  if (!TypesCharacter(*keyEvent)) return false;
  if (watched == box_ && box_->isEnabled())
    return TypeFiltered(box_, keyEvent->text(), handlers_.boxKey);
  // The selector's field takes the keys that reach the selector.
  if (watched == selector_ && selector_->isEnabled())
    return TypeFiltered(selector_->lineEdit(), keyEvent->text(), handlers_.selectorKey);
  return false;
}

void TieInBox::SelectorTextTyped() {
  // Qt keeps the item index while a text is typed; here a typed text selects no item. Clearing
  // the index empties the field, so the typed text and the caret are put back.
  if (selector_->currentIndex() != -1) {
    QLineEdit* field = selector_->lineEdit();
    const QString typed = field->text();
    const int caret = field->cursorPosition();
    const QSignalBlocker blocker(selector_);
    selector_->setCurrentIndex(-1);
    field->setText(typed);
    field->setCursorPosition(caret);
  }
  handlers_.selectorChanged();
}

void TieInBox::SetText(const QString& text) {
  if (box_->text() == text) return;
  {
    const QSignalBlocker blocker(box_);
    box_->setText(text);
  }
  // Synchronous re-entry: the handler runs before the setter returns.
  handlers_.boxChanged(text, false);
}

void TieInBox::ShowPrompt() {
  const QSignalBlocker blocker(selector_);
  selector_->setCurrentIndex(-1);
  selector_->setEditText(QStringLiteral("Выбирете категорию"));
}

void TieInBox::SetColor(QWidget* control, const QColor& color) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, color);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, kGrayText);
  control->setPalette(palette);
}

QColor TieInBox::ColorOf(const QWidget* control) {
  return control->palette().color(QPalette::Base);
}

}  // namespace norvan::app
