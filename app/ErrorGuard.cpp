#include "app/ErrorGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "app/Application.h"

namespace norvan::app {

namespace {
bool errorBoxOpen = false;
}

bool ErrorBoxOpen() {
  return errorBoxOpen;
}

void ShowError(const char* message) {
  // Handlers that run while the box is open (focus changes, editor commits) still do their work;
  // their errors are not stacked on top of the one the user is reading.
  if (errorBoxOpen) return;
  errorBoxOpen = true;
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromUtf8(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
  errorBoxOpen = false;
}

void ShowErrorLater(const char* message) {
  QTimer::singleShot(0, qApp, [text = std::string(message)] { ShowError(text.c_str()); });
}

}  // namespace norvan::app
