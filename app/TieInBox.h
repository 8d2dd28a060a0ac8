#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QColor;
class QComboBox;
class QLineEdit;
class QWidget;

namespace norvan::app {

// The plumbing behind the tie-in pressure box and the category selector: every typed character
// goes through the form's key filter first (a refused key changes nothing, a point is typed as
// a comma); a text set from code runs the box's change handler at once, nested, as a user's edit
// runs it as an entry of its own; the selector's typed text selects no item. The form's handlers
// decide what the changes mean.
class TieInBox : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    // The box's text changed: by the user (an entry from the event loop) or by SetText (nested).
    std::function<void(const QString& text, bool byUser)> boxChanged;
    std::function<void(QChar& key)> boxKey;  // Edit1KeyPress
    // A pick from the selector's list, or a typed text (no item selected then).
    std::function<void()> selectorChanged;
    std::function<void(QChar& key)> selectorKey;  // ComboBox1KeyPress
  };

  TieInBox(QLineEdit* box, QComboBox* selector, Handlers handlers, QObject* parent = nullptr);

  // Sets the box's text from code: when it differs, the change handler runs at once, nested, and
  // its errors travel on to the caller.
  void SetText(const QString& text);
  // Puts the prompt into the selector with no item selected, running none of its handlers.
  void ShowPrompt();

  // The colour of an input control (its field's background); a disabled control keeps its text
  // legible on silver.
  static void SetColor(QWidget* control, const QColor& color);
  static QColor ColorOf(const QWidget* control);

  // The keys typed into the box while it keeps the focus are one step of the history: each stay
  // of the focus has a number of its own (-1 and down, apart from the grid editor's).
  int TypingSession() const { return typingSession_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectorTextTyped();

  QLineEdit* box_;
  QComboBox* selector_;
  Handlers handlers_;
  int typingSession_ = 0;
};

}  // namespace norvan::app
