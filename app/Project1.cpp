// The program entry: sets the application title, creates the main window (whose creation handler
// puts it into the state without a calculation) and runs the message loop until it closes.

#include <QApplication>
#include <cstdio>

#include "app/Application.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
  if (!norvan::app::HasDisplay()) {
    // Qt would abort without a display; say so in one line instead.
    std::fputs(
        "norvan: no display (set DISPLAY, or start it under Xvfb: Xvfb :99 & DISPLAY=:99 norvan)\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  norvan::app::SetUpApplication();

  TForm1 form;
  form.CentreOnScreen();
  form.show();
  return application.exec();
}
