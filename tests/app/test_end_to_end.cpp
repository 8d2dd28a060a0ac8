// A whole calculation through the window only, as a user makes it with mouse and keyboard: a new
// calculation from the menu, a category from the selector, the tie-in pressure typed, and a
// low-pressure network of six sections (a chain with two branches, all three materials,
// polyethylene through SDR and outer diameter, a flow below 1 typed as "0,5") filled in by
// selecting cells, typing and picking from the popup menus. Nothing is written into the table
// from here.
//
// Expected end pressures, worked out by hand from the section formulas, independently of the
// program. In a low-pressure network Pк = Pн − ΔP with ΔP = 688.71 · λ · Q² · 0.78 · L / d⁵:
//   row 1  1→2  Q 0,3  L 100  steel 25         Re 3034 critical,  ΔP 1.78706  3000 → "2998,21"
//   row 2  2→3  Q 0,5  L 100  steel 32         Re 3951 critical,  ΔP 1.57747  → "2996,63"
//   row 3  3→4  Q 1    L 50   PE SDR 11/63 (d 51,55) Re 4905 smooth, ΔP 0.27895 → "2996,35"
//   row 4  1→5  Q 5    L 100  used steel 25    Re 50571 rough,    ΔP 682.132  3000 → "2317,87"
//   row 5  5→6  Q 0,1  L 100  steel 25         Re 1011 laminar,   ΔP 0.34808  → "2317,52"
//   row 6  3→7  Q 2    L 80   PE SDR 9/50 (d 38,89)  Re 13004 smooth, ΔP 5.72547 → "2990,90"
// Rows 1, 4 and 5 are the worked examples of the section calculation.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QTest>

#include "app/Colors.h"
#include "test_editing_fixture.h"


namespace {

struct Section {
  const char* startNode;
  const char* flow;
  const char* length;
  const char* material;
  QStringList diameterPicks;
  const char* startPressure;
  const char* endPressure;
};

const QString kSdr9 = QStringLiteral("для трубы SDR 9 ...");
const QString kSdr11 = QStringLiteral("для трубы SDR 11 ...");

// The user's side: the window as it starts, and the menus and dialogs answered as they open.
struct User {
  TForm1 form;
  PopupScript menus;
  DialogScript dialogs;

  QString Cell(int col, int row) const { return norvan::testing::Cell(form, col, row); }

  void Click(int col, int row) {
    QTest::mouseClick(Ctl(form).StringGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      norvan::testing::CellCentreInView(form, col, row));
  }

  void Type(const QString& text) {
    for (QChar c : text) {
      QWidget* target = QApplication::focusWidget();
      QTest::keyClick(target, static_cast<Qt::Key>(norvan::testing::KeyOf(c)), Qt::NoModifier);
    }
  }

  void TypeInto(int col, int row, const QString& text) {
    Click(col, row);
    Type(text);
  }

  // The material steps with every click; click until it shows the one wanted.
  void ChooseMaterial(int row, const QString& material) {
    for (int clicks = 0; clicks < 3 && Cell(kColMaterial, row) != material; ++clicks)
      Click(kColMaterial, row);
  }

  void Pick(int col, int row, const QStringList& picks) {
    for (const QString& pick : picks) menus.Then(pick);
    Click(col, row);
  }
};

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void lowPressureNetwork() {
    User user;
    TForm1& form = user.form;
    QVERIFY(norvan::testing::ShowForm(form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // File, New calculation, named in the dialog.
    user.dialogs.Then(EnterText(QStringLiteral("Сеть 7")));
    user.menus.Then(QStringLiteral("Новый расчет"));
    QTest::mouseClick(Ctl(form).MainMenu1, Qt::LeftButton, Qt::NoModifier,
                      Ctl(form).MainMenu1->actionGeometry(Ctl(form).N1->menuAction()).center());
    QTRY_VERIFY(Ctl(form).StringGrid1->isVisible());
    QCOMPARE(QString::fromStdString(form.Document().CalcName()), QStringLiteral("Сеть 7"));

    // The category from the selector's list.
    QComboBox* selector = Ctl(form).ComboBox1;
    QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier,
                      QPoint(selector->width() - 6, selector->height() / 2));
    QTRY_VERIFY(selector->view()->isVisible());
    // The list ignores a release that comes too soon after it opened, as from the opening click;
    // it measures real time, so real time must pass.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QAbstractItemView* list = selector->view();
    const QRect low = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, low.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(selector->currentIndex(), 2);
    QCOMPARE(form.Document().CategoryCode(), 3.0L);

    // The tie-in pressure. A "0" in the box goes with Backspace (the box then selects its "0"
    // again, to be typed over).
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // The offscreen platform leaves the closed list active; a window manager would not.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(Ctl(form).Edit1, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), Ctl(form).Edit1);
    if (!Ctl(form).Edit1->text().isEmpty()) {
      QTest::keyClick(Ctl(form).Edit1, Qt::Key_End);
      QTest::keyClick(Ctl(form).Edit1, Qt::Key_Backspace);
    }
    user.Type(QStringLiteral("3000"));
    QCOMPARE(Ctl(form).Edit1->text(), QStringLiteral("3000"));
    QCOMPARE(user.Cell(kColStartPressure, 1), QStringLiteral("3000"));
    QVERIFY(Ctl(form).StringGrid1->isEnabled());

    const Section sections[] = {
        {"1", "0,3", "100", "сталь", {"25"}, "3000", "2998,21"},
        {"2", "0,5", "100", "сталь", {"32"}, "2998,21", "2996,63"},
        {"3", "1", "50", "полиэтилен", {kSdr11, "63"}, "2996,63", "2996,35"},
        {"1", "5", "100", "б/у сталь", {"25"}, "3000", "2317,87"},
        {"5", "0,1", "100", "сталь", {"25"}, "2317,87", "2317,52"},
        {"3", "2", "80", "полиэтилен", {kSdr9, "50"}, "2996,63", "2990,90"},
    };
    int row = 1;
    for (const Section& section : sections) {
      QCOMPARE(form.Document().Table().RowCount(),
               row + 1);  // this row is the last, appended when due
      QCOMPARE(user.Cell(kColNumber, row), QString::number(row));
      QCOMPARE(user.Cell(kColEndNode, row), QString::number(row + 1));
      if (row > 1) user.Pick(kColStartNode, row, {QString::fromUtf8(section.startNode)});
      QCOMPARE(user.Cell(kColStartNode, row), QString::fromUtf8(section.startNode));
      user.TypeInto(kColFlow, row, QString::fromUtf8(section.flow));
      user.TypeInto(kColLength, row, QString::fromUtf8(section.length));
      QCOMPARE(user.Cell(kColFlow, row), QString::fromUtf8(section.flow));
      user.ChooseMaterial(row, QString::fromUtf8(section.material));
      QCOMPARE(user.Cell(kColLength, row), QString::fromUtf8(section.length));
      QCOMPARE(user.Cell(kColMaterial, row), QString::fromUtf8(section.material));
      QCOMPARE(user.Cell(kColEndPressure, row), QString());
      user.Pick(kColDiameter, row, section.diameterPicks);
      QCOMPARE(user.Cell(kColStartPressure, row), QString::fromUtf8(section.startPressure));
      QCOMPARE(user.Cell(kColEndPressure, row), QString::fromUtf8(section.endPressure));
      // The next row comes when the computed row is painted, one row and no more.
      QTRY_COMPARE(form.Document().Table().RowCount(), row + 2);
      norvan::testing::SettlePostedEvents();
      QCOMPARE(form.Document().Table().RowCount(), row + 2);
      ++row;
    }

    // Every section keeps its result; the rows are numbered, each ending at its own node.
    row = 1;
    for (const Section& section : sections) {
      QCOMPARE(user.Cell(kColEndPressure, row), QString::fromUtf8(section.endPressure));
      QCOMPARE(user.Cell(kColStartPressure, row), QString::fromUtf8(section.startPressure));
      ++row;
    }
    QCOMPARE(form.Document().Table().NodeCounter(), 8);
    QCOMPARE(user.dialogs.Count(), 1);  // the name; no error on the way

    // The appended row 7 waits for its input: silver inputs, the end node it got, red pressures.
    const int last = 7;
    QCOMPARE(user.Cell(kColNumber, last), QStringLiteral("7"));
    QCOMPARE(user.Cell(kColEndNode, last), QStringLiteral("8"));
    Ctl(form).StringGrid1->scrollToBottom();
    const QImage image = norvan::testing::RenderGrid(form);
    auto colour = [&](int col) {
      const QRect cell = norvan::testing::CellRect(form, col, last);
      // Right of any text, and left of the scroll bar over the last column.
      return norvan::testing::CellPixel(form, image, col, last, 20, cell.height() - 4);
    };
    for (int col : {kColStartNode, kColFlow, kColLength, kColMaterial, kColDiameter})
      QCOMPARE(colour(col), norvan::app::kSilver);
    QCOMPARE(colour(kColEndNode), norvan::app::kWindow);
    QCOMPARE(colour(kColStartPressure), norvan::app::kRed);
    QCOMPARE(colour(kColEndPressure), norvan::app::kRed);
  }
};

QTEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
