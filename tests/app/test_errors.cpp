// Errors raised by a handler entered from the event loop: the exact message, shown once, in a
// message box captioned with the application title, as plain text.

#include <QMessageBox>
#include <QTest>

#include "TestSupport.h"
#include "app/ErrorGuard.h"
#include "calc/categories.h"
#include "calc/errors.h"


namespace {

// Row 1 complete, with a length that cannot be read: the section calculation fails on it.
void MakeFailingRow(TForm1& form) {
  const char* cells[] = {"1", "1", "2", "5", "1,,5", "сталь", "25", "3000", ""};
  for (int col = 0; col < norvan::kColCount; ++col)
    form.Document().Table().SetCell(col, 1, cells[col]);
  form.Document().ChooseCategory(norvan::CategoryOf(norvan::CategoryKind::kLow));
}

}  // namespace

class ErrorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void passErrorShownOnce() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    MakeFailingRow(form);
    bool after = false;
    DialogScript script;
    form.RunHandler([&] {
      form.RecalcTable();
      after = true;  // never reached: the error ends the handler
    });
    QVERIFY(!after);
    QCOMPARE(script.Texts(), QStringList{"'1,,5' is not a valid floating point value"});
    QCOMPARE(script.Captions(), QStringList{"Norvan"});
  }

  // A handler that fails while an error box is open does its work, but its error is not shown
  // on top; once the box is closed, the next error shows again.
  void oneErrorBoxAtATime() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    int nestedRuns = 0;
    DialogScript script;
    script.Then([&](QWidget* box) {
      QVERIFY(norvan::app::ErrorBoxOpen());
      form.RunHandler([&] {
        ++nestedRuns;
        throw norvan::OverflowError();
      });
      norvan::testing::Press(QMessageBox::Ok)(box);
    });
    form.RunHandler([] { throw norvan::ConversionError("1,,2"); });
    QCOMPARE(nestedRuns, 1);
    QCOMPARE(script.Texts(), QStringList{"'1,,2' is not a valid floating point value"});
    QVERIFY(!norvan::app::ErrorBoxOpen());

    form.RunHandler([] { throw norvan::OverflowError(); });
    QCOMPARE(script.Texts(), (QStringList{"'1,,2' is not a valid floating point value",
                                          "Floating point overflow"}));
  }

  // A message naming a text the user typed shows that text as typed, never as markup.
  void messageIsPlainText() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    Qt::TextFormat format = Qt::RichText;
    DialogScript script;
    script.Then([&](QWidget* box) {
      format = qobject_cast<QMessageBox*>(box)->textFormat();
      norvan::testing::Press(QMessageBox::Ok)(box);
    });
    form.RunHandler([] { throw norvan::ConversionError("<b>5</b>"); });
    QCOMPARE(script.Texts(), QStringList{"'<b>5</b>' is not a valid floating point value"});
    QCOMPARE(format, Qt::PlainText);
  }
};

QTEST_MAIN(ErrorTest)
#include "test_errors.moc"
