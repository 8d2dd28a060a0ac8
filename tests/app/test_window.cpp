// Sizing the grid to its rows and the window to the grid, the scrolled client area with its docked
// status bars and anchored legend, the clock, the help texts and the exit command.

#include <QAccessible>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QWindow>

#include "TestSupport.h"
#include "app/Clock.h"
#include "app/LegendPanel.h"

namespace {

// A calculation file of a chain of sections, all complete and all computed (low pressure, tie-in
// 3000 Pa).
bool WriteChain(const QString& path, int sections) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray text =
      "\xEF\xBB\xBF# Norvan: гидравлический расчет газопровода, формат 1\n"
      "# Расчет: Цепь\n"
      "# Система газораспределения: низкого давления\n"
      "# Давление газа в точке врезки: 3000\n"
      "№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, Па;Pк, Па\n";
  for (int k = 1; k <= sections; ++k)
    text += QByteArray::number(k) + ';' + QByteArray::number(k) + ';' + QByteArray::number(k + 1) +
            ";5;1;сталь;40;;\n";
  return file.write(text) == text.size();
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void fitGridSize_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("size");
    QTest::newRow("2 rows") << 2 << QSize(670, 57);
    QTest::newRow("3 rows") << 3 << QSize(670, 82);
    QTest::newRow("5 rows") << 5 << QSize(670, 132);
    QTest::newRow("40 rows") << 40 << QSize(670, 1007);
  }

  void fitGridSize() {
    QFETCH(int, rows);
    QFETCH(QSize, size);
    TForm1 form;
    form.Document().Table().SetRowCount(rows);
    form.FitGridSize();
    QCOMPARE(Ctl(form).StringGrid1->size(), size);
  }

  // The grid is refitted when the window's outer height exceeds its bottom by more than 210;
  // either way the window becomes as wide as the grid.
  void formResize_data() {
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("gridHeight");
    QTest::newRow("210 below the grid: kept") << 210 << 57;
    QTest::newRow("211 below the grid: refitted") << 211 << 132;
    QTest::newRow("400 below the grid: refitted") << 400 << 132;
    QTest::newRow("100 below the grid: kept") << 100 << 57;
  }

  void formResize() {
    QFETCH(int, margin);
    QFETCH(int, gridHeight);
    for (bool shown : {false, true}) {
      TForm1 form;
      if (shown) QVERIFY(ShowForm(form));
      form.Document().Table().SetRowCount(5);  // the grid still has the height of 2 rows
      QCOMPARE(Ctl(form).StringGrid1->height(), 57);
      form.SetOuterHeight(Ctl(form).StringGrid1->y() + 57 +
                          margin);  // a size change runs FormResize
      QCOMPARE(form.OuterHeight(), Ctl(form).StringGrid1->y() + 57 + margin);
      QCOMPARE(Ctl(form).StringGrid1->height(), gridHeight);
      QCOMPARE(form.OuterWidth(), Ctl(form).StringGrid1->width());
    }
  }

  void formResizeKeepsWindowAsWideAsGrid() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    form.SetOuterWidth(706);  // FormResize runs nested and sets it back
    QCOMPARE(form.OuterWidth(), 670);
    form.FormResize();
    QCOMPARE(form.OuterWidth(), 670);
  }

  // A window manager answers the program's size requests late: after the window has been made
  // narrower it can still report the width it had a moment ago. The window takes its own size
  // again, also after a calculation of 2,000 sections was opened at start as the program does.
  void lateReportedSizeIsTakenBack_data() {
    QTest::addColumn<bool>("openAtStart");
    QTest::newRow("empty window") << false;
    QTest::newRow("2,000 sections opened at start") << true;
  }

  void lateReportedSizeIsTakenBack() {
    QFETCH(bool, openAtStart);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("сеть.csv"));
    if (openAtStart) QVERIFY(WriteChain(path, 2000));
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (openAtStart) QVERIFY(form.OpenCalculationFile(path));
    const QSize own = form.size();
    QCOMPARE(form.OuterWidth(), Ctl(form).StringGrid1->width());
    // The width the window had before it was fitted to the grid, reported by the window system.
    form.windowHandle()->resize(form.InitialWidth(), own.height());
    QTRY_COMPARE(form.windowHandle()->size(), own);
    QCOMPARE(form.size(), own);
    QCOMPARE(form.OuterWidth(), Ctl(form).StringGrid1->width());
  }

  // Repeated starts as the program starts with a file: the window shown and centred, the file
  // opened once the window is exposed, with accessibility on and a screen reader's walk over the
  // accessible tree while it opens, then the window manager's late answer.
  void repeatedStartsWithAFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("сеть.csv"));
    QVERIFY(WriteChain(path, 2000));
    QAccessible::setActive(true);
    for (int start = 0; start < 10; ++start) {
      TForm1 form;
      form.CentreOnScreen();
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.RunHandler([&] { form.OpenCalculationFile(path); });
      int visited = 0;
      std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                                 int depth) {
        if (node == nullptr || depth > 6 || ++visited > 400) return;
        static_cast<void>(node->text(QAccessible::Name));
        static_cast<void>(node->rect());
        for (int child = 0; child < node->childCount(); ++child)
          walk(node->child(child), depth + 1);
      };
      walk(QAccessible::queryAccessibleInterface(&form), 0);
      const QSize own = form.size();
      form.windowHandle()->resize(form.InitialWidth(), own.height());
      QTRY_COMPARE(form.size(), own);
      QCOMPARE(form.Document().Table().RowCount(), 2001);
    }
    QAccessible::setActive(false);
  }

  // The client area is narrower than the legend after FormResize: it scrolls across. The status
  // bars stay at the bottom; the legend keeps its distance to the bottom edge.
  void clientAreaScrollsAndDocks() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    QVERIFY(Ctl(form).ClientScroll->horizontalScrollBar()->isVisible());
    QVERIFY(!Ctl(form).ClientScroll->verticalScrollBar()->isVisible());
    QVERIFY(Ctl(form).ClientScroll->widget()->width() >= 697);

    const int legendTop = Ctl(form).ControlBar1->y();
    const int height = form.OuterHeight();
    form.SetOuterHeight(height + 100);
    const QWidget* client = form.centralWidget();
    QCOMPARE(Ctl(form).StatusBar2->geometry().bottom(), client->height() - 1);
    QCOMPARE(Ctl(form).StatusBar1->geometry().bottom() + 1, Ctl(form).StatusBar2->y());
    QCOMPARE(Ctl(form).StatusBar1->width(), client->width());
    QCOMPARE(Ctl(form).ControlBar1->y(), legendTop + 100);
    form.SetOuterHeight(height);
    QCOMPARE(Ctl(form).ControlBar1->y(), legendTop);
  }

  void clockTexts_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::newRow("leading zeros") << QDateTime(QDate(2024, 1, 5), QTime(9, 5, 3)) << "9:05:03"
                                   << "05.01.2024";
    QTest::newRow("two digits") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)) << "23:59:59"
                                << "31.12.2023";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 10, 1), QTime(0, 0, 0)) << "0:00:00"
                              << "01.10.2025";
  }

  void clockTexts() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QCOMPARE(norvan::app::ClockTimeText(moment.time()), time);
    QCOMPARE(norvan::app::ClockDateText(moment.date()), date);
  }

  void clockTicks() {
    TForm1 form;
    QCOMPARE(Ctl(form).StatusBar2Panels[2]->text(), QStringLiteral("Время"));
    QCOMPARE(Ctl(form).StatusBar2Panels[3]->text(), QStringLiteral("Дата"));
    form.Timer1Timer();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"))
                 .match(Ctl(form).StatusBar2Panels[2]->text())
                 .hasMatch(),
             qPrintable(Ctl(form).StatusBar2Panels[2]->text()));
    QCOMPARE(Ctl(form).StatusBar2Panels[3]->text(), QDate::currentDate().toString("dd.MM.yyyy"));
  }

  // The clock keeps running while a modal message box is open.
  void clockRunsDuringDialog() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    DialogScript script;
    script.Then([](QWidget* dialog) {
      QTimer::singleShot(1300, dialog, [dialog] {
        qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
      });
    });
    form.N9Click();
    QCOMPARE(script.Count(), 1);
    QVERIFY(Ctl(form).StatusBar2Panels[2]->text() != QStringLiteral("Время"));
  }

  void helpTexts() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    DialogScript script;
    Ctl(form).N9->trigger();
    Ctl(form).N6->trigger();
    QCOMPARE(script.Count(), 2);
    QCOMPARE(script.Texts()[0],
             QStringLiteral("При разработке программы  в качестве основы была принята методика "
                            "гидравлического расчета из СП 42-101-2003."));
    QVERIFY(script.Texts()[1].contains(QStringLiteral("СП 42-101-2003")));
    QCOMPARE(script.Captions(), (QStringList{"Norvan", "Norvan"}));
  }

  // Exit: no question, nothing saved, also with a filled table.
  void exitAtOnce() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    form.Document().Table().SetCell(norvan::kColFlow, 1, "12");
    DialogScript script;
    Ctl(form).N8->trigger();
    norvan::testing::SettlePostedEvents();
    QVERIFY(!form.isVisible());
    QCOMPARE(script.Count(), 0);
  }
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
