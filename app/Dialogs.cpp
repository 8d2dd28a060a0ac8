#include "app/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "app/Application.h"

namespace norvan::app {

namespace {
QWidget* ParentOrActive(QWidget* parent) {
  return parent != nullptr ? parent : QApplication::activeWindow();
}
}  // namespace

void ShowMessage(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok,
                  ParentOrActive(parent));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool MessageDlgYes(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                  QMessageBox::Yes | QMessageBox::No, ParentOrActive(parent));
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent) {
  QInputDialog dialog(ParentOrActive(parent));
  dialog.setWindowTitle(caption);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    field->setMaxLength(kInputBoxMaxLength);
    field->selectAll();
  }
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  return dialog.textValue();
}

}  // namespace norvan::app
