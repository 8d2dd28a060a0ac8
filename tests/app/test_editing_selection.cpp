// Selecting a cell of the grid: one selection per press or keyboard move, the typing option and
// hint of each column, the node menu with its entries and place, the material stepping through
// the three texts with one counter for all rows.

#include <QHeaderView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;

namespace {

// Runs a script of user actions, separated by blanks: "c5,1" a press and release on cell (5, 1),
// "d5,1" a double click, "r5,1" a right click, "s5,1" the program making (5, 1) current, "h" a
// press on the header row, "b" a press below the last row, "k" and a key name a key.
void RunScript(EditingWindow& window, const QString& script) {
  for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QChar kind = step.at(0);
    const QStringList cell = step.mid(1).split(QLatin1Char(','));
    const int col = cell.value(0).toInt();
    const int row = cell.value(1).toInt();
    if (kind == QLatin1Char('c')) window.Click(col, row);
    if (kind == QLatin1Char('d')) window.DoubleClick(col, row);
    if (kind == QLatin1Char('r')) window.Click(col, row, Qt::RightButton);
    if (kind == QLatin1Char('s')) window.form.SetCurrentCell(col, row);
    if (kind == QLatin1Char('h')) {
      QHeaderView* header = Ctl(window.form).StringGrid1->horizontalHeader();
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(header->sectionViewportPosition(kColMaterial - 1) + 20, 10));
    }
    if (kind == QLatin1Char('b')) {
      const QRect last = norvan::testing::CellRect(window.form, kColMaterial,
                                                   window.form.Document().Table().RowCount() - 1);
      QTest::mouseClick(window.Viewport(), Qt::LeftButton, Qt::NoModifier,
                        last.center() + QPoint(0, 25));
    }
    if (kind == QLatin1Char('k')) {
      const QString name = step.mid(1);
      if (name == QLatin1String("Right")) window.Key(Qt::Key_Right);
      if (name == QLatin1String("Left")) window.Key(Qt::Key_Left);
      if (name == QLatin1String("Up")) window.Key(Qt::Key_Up);
      if (name == QLatin1String("Down")) window.Key(Qt::Key_Down);
      if (name == QLatin1String("Tab")) window.Key(Qt::Key_Tab, QStringLiteral("\t"));
      if (name == QLatin1String("Backtab"))
        window.Key(Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
    }
  }
}

}  // namespace

class EditingSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  // A selection in the material column is seen by its step of the material, so these count the
  // selections: exactly one per press on a cell (the current one too) and per keyboard move,
  // none for the second press of a double click, a right click, a move made by the program, a
  // press outside the cells, a key that cannot move.
  void oneSelectionPerPressOrMove_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("material1");
    QTest::addColumn<QString>("material2");
    QTest::addColumn<int>("clicks");
    const QString pe = QStringLiteral("полиэтилен"), st = QStringLiteral("сталь"),
                  used = QStringLiteral("б/у сталь");
    // clang-format off
    QTest::newRow("press")                        << "c5,1" << pe << "" << 1;
    QTest::newRow("press on the current cell")    << "c5,1 c5,1" << st << "" << 2;
    QTest::newRow("three presses")                << "c5,1 c5,1 c5,1" << used << "" << 0;
    QTest::newRow("four presses")                 << "c5,1 c5,1 c5,1 c5,1" << pe << "" << 1;
    QTest::newRow("double click")                 << "d5,1" << pe << "" << 1;
    QTest::newRow("double click on current cell") << "c5,1 d5,1" << st << "" << 2;
    QTest::newRow("right click")                  << "r5,1" << "" << "" << 0;
    QTest::newRow("arrow into the column")        << "c4,1 kRight" << pe << "" << 1;
    QTest::newRow("Tab into the column")          << "c4,1 kTab" << pe << "" << 1;
    QTest::newRow("Shift+Tab into the column")    << "c6,1 kBacktab" << pe << "" << 1;
    QTest::newRow("arrow that cannot move")       << "c5,1 kUp" << pe << "" << 1;
    QTest::newRow("arrow down the column")        << "c5,1 kDown" << pe << st << 2;
    QTest::newRow("arrow out of the column")      << "c5,1 kLeft" << pe << "" << 1;
    QTest::newRow("moved by the program")         << "s5,1" << "" << "" << 0;
    QTest::newRow("press on the header")          << "c4,1 h" << "" << "" << 0;
    QTest::newRow("press below the last row")     << "c5,2 b" << "" << pe << 1;
    QTest::newRow("counter shared by the rows")   << "c5,1 c5,2" << pe << st << 2;
    QTest::newRow("other columns step nothing")   << "c5,1 c3,2 c4,2 c6,2" << pe << "" << 1;
    // clang-format on
  }

  void oneSelectionPerPressOrMove() {
    QFETCH(QString, script);
    QFETCH(QString, material1);
    QFETCH(QString, material2);
    QFETCH(int, clicks);
    EditingWindow window({{"1", "2"}, {"1", "3"}});
    RunScript(window, script);
    QCOMPARE(window.Cell(kColMaterial, 1), material1);
    QCOMPARE(window.Cell(kColMaterial, 2), material2);
    QCOMPARE(window.form.Document().MaterialClicks(), clicks);
  }

  // Every step of the material empties the row's diameter, and that row's only; selecting
  // another column leaves the diameter.
  void materialStepEmptiesDiameter() {
    EditingWindow window({{"1", "2", "", "", "сталь", "25"}, {"1", "3", "", "", "сталь", "32"}});
    PopupScript menus;
    window.Click(kColDiameter, 1);  // the steel menu opens; closed unpicked
    window.Click(kColFlow, 1);
    QCOMPARE(window.Cell(kColDiameter, 1), QStringLiteral("25"));
    window.Click(kColMaterial, 1);
    QCOMPARE(window.Cell(kColDiameter, 1), QString());
    QCOMPARE(window.Cell(kColDiameter, 2), QStringLiteral("32"));
    QCOMPARE(window.Cell(kColMaterial, 2), QStringLiteral("сталь"));
  }

  // Every selection ends with the recalculation and then the carrying pass. Stepping the
  // material of row 1 makes it incomplete: it loses its end pressure, while row 2 is still
  // computed from the start pressure it held and only then loses that; the next selection
  // empties row 2's end pressure too.
  void selectionRecalculatesThenCarries() {
    EditingWindow window(
        {{"1", "2", "0,3", "100", "сталь", "25", "3000"}, {"2", "3", "0,1", "100", "сталь", "25"}});
    window.SetCategory(2);
    window.Click(kColFlow, 1);
    QCOMPARE(window.Cell(kColEndPressure, 1), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColStartPressure, 2), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColEndPressure, 2), QStringLiteral("2997,86"));
    window.Click(kColMaterial, 1);
    QCOMPARE(window.Cell(kColEndPressure, 1), QString());
    QCOMPARE(window.Cell(kColStartPressure, 2), QString());
    QCOMPARE(window.Cell(kColEndPressure, 2), QStringLiteral("2997,86"));
    window.Click(kColFlow, 2);
    QCOMPARE(window.Cell(kColEndPressure, 2), QString());
  }

  // Typing in place is on in the flow and length columns only; each column shows its hint, the
  // pressure columns by the selected category, and leave the panel as it was without one.
  void hintsAndTyping_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("typing");
    const QString unchanged = QStringLiteral("before");
    // clang-format off
    QTest::newRow("start node")           << 1 << -1 << "Номер узла начала участка" << false;
    QTest::newRow("end node")             << 2 << -1 << "Номер узла конца участка" << false;
    QTest::newRow("flow")                 << 3 << -1 << "Расход газа на участке, м3/ч" << true;
    QTest::newRow("length")               << 4 << 2 << "Протяженность участка L, м" << true;
    QTest::newRow("material")             << 5 << 0 << "Материал трубы (полиэтилен, б/у сталь, сталь)" << false;
    QTest::newRow("diameter")             << 6 << -1 << "Условный (внутренний) диаметр газопровода Dy,мм" << false;
    QTest::newRow("start pressure, high") << 7 << 0 << "Давление газа в начале участка Рн, МПа" << false;
    QTest::newRow("start pressure, med")  << 7 << 1 << "Давление газа в начале участка Рн, МПа" << false;
    QTest::newRow("start pressure, low")  << 7 << 2 << "Давление газа в начале участка Рн, Па" << false;
    QTest::newRow("start pressure, none") << 7 << -1 << unchanged << false;
    QTest::newRow("end pressure, high")   << 8 << 0 << "Давление газа в конце участка Рк, МПа" << false;
    QTest::newRow("end pressure, medium") << 8 << 1 << "Давление газа в конце участка Рк, МПа" << false;
    QTest::newRow("end pressure, low, Pa") << 8 << 2 << "Давление газа в конце участка Рк, Па" << false;
    QTest::newRow("end pressure, none")   << 8 << -1 << unchanged << false;
    // clang-format on
  }

  void hintsAndTyping() {
    QFETCH(int, col);
    QFETCH(int, category);
    QFETCH(QString, hint);
    QFETCH(bool, typing);
    EditingWindow window({{"1", "2"}});
    window.SetCategory(category);
    PopupScript menus;
    for (int first : {kColFlow, kColMaterial}) {
      window.Click(first, 1);  // the other setting of the typing option before
      Ctl(window.form).StatusBar1Panels[0]->setText(QStringLiteral("before"));
      window.Click(col, 1);
      QCOMPARE(window.Hint(), hint);
      QCOMPARE(window.form.GridEditing(), typing);
      // A digit typed there opens the editor only where typing is on.
      window.Type(QStringLiteral("7"));
      QCOMPARE(window.Editor() != nullptr, typing);
      window.Key(Qt::Key_Return, QStringLiteral("\r"));
    }
  }

  // The node menu offers node 1 and the end nodes of the rows above, as plain numbers, at a place
  // reckoned from the window's outer corner, the grid's top in the client area (which moves up as
  // the window scrolls) and the row's index (row 12 is scrolled into view: the place does not
  // follow the grid's own scrolling); the pick becomes the row's start node and is recalculated
  // and carried at once.
  void nodeMenu_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("startPressure");
    QTest::addColumn<int>("windowScroll");
    QTest::newRow("row 2") << 2 << "1" << QStringList{"1", "2"} << "3000" << 0;
    QTest::newRow("row 3, node 2") << 3 << "2" << QStringList{"1", "2", "3"} << "2998,21" << 0;
    QTest::newRow("row 3, window scrolled")
        << 3 << "2" << QStringList{"1", "2", "3"} << "2998,21" << 30;
    QStringList twelve;
    for (int node = 1; node <= 12; ++node) twelve << QString::number(node);
    QTest::newRow("row 12, node 12") << 12 << "12" << twelve << "2999,65" << 0;
  }

  void nodeMenu() {
    QFETCH(int, row);
    QFETCH(QString, pick);
    QFETCH(QStringList, entries);
    QFETCH(QString, startPressure);
    QFETCH(int, windowScroll);
    // Row k ends at node k + 1; row 1 and row 11 start at the tie-in point and are computed.
    std::vector<norvan::testing::RowTexts> rows;
    for (int r = 1; r <= 12; ++r) rows.push_back({"", std::to_string(r + 1)});
    rows[0] = {"1", "2", "0,3", "100", "сталь", "25", "3000"};
    rows[10] = {"1", "12", "0,1", "100", "сталь", "25"};
    EditingWindow window;
    window.SetRows(rows);
    window.SetCategory(2);
    if (windowScroll > 0) {
      // A grid reaching below the client area makes the window scroll.
      Ctl(window.form).StringGrid1->resize(Ctl(window.form).StringGrid1->width(), 500);
      window.form.UpdateClientLayout();
      QScrollBar* bar = Ctl(window.form).ClientScroll->verticalScrollBar();
      QVERIFY(bar->maximum() >= windowScroll);
      bar->setValue(windowScroll);
    }

    PopupScript menus;
    menus.Then(pick);
    window.Click(kColStartNode, row);
    QCOMPARE(menus.Menus().size(), size_t(1));
    QCOMPARE(menus.Menus()[0].name, QStringLiteral("PopupMenu1"));
    QCOMPARE(menus.Menus()[0].items, entries);
    QCOMPARE(Ctl(window.form).PopupMenu1->actions().size(), entries.size());
    QCOMPARE(menus.Menus()[0].position, window.Outer() + QPoint(74, 144 - windowScroll + 24 * row));
    QCOMPARE(window.Cell(kColStartNode, row), pick);
    QCOMPARE(window.Cell(kColStartPressure, row), startPressure);

    // The next selection empties the menu, in any column.
    window.Click(kColFlow, row);
    QVERIFY(Ctl(window.form).PopupMenu1->actions().isEmpty());
  }

  // A desktop that marks accelerators in every menu as it opens (KDE does) changes the entries'
  // texts; the node picked still reaches the cell as its plain number.
  void nodeMenuWithAcceleratorMarks() {
    std::vector<norvan::testing::RowTexts> rows;
    for (int r = 1; r <= 12; ++r) rows.push_back({"1", std::to_string(r + 1)});
    EditingWindow window;
    window.SetRows(rows);
    QMenu* menu = Ctl(window.form).PopupMenu1;
    connect(menu, &QMenu::aboutToShow, menu, [menu] {
      for (QAction* entry : menu->actions()) {
        const QString text = entry->text();
        entry->setText(text.left(text.size() - 1) + u'&' + text.right(1));
      }
    });
    PopupScript menus;
    menus.Then(QStringLiteral("1&2"));
    window.Click(kColStartNode, 12);
    QCOMPARE(menus.Menus().at(0).items.at(0), QStringLiteral("&1"));
    QCOMPARE(window.Cell(kColStartNode, 12), QStringLiteral("12"));
  }

  // Dragging across cells selects the range, but the current cell stays where the press selected
  // it: a key typed afterwards goes to that cell, as its column allows.
  void dragKeepsTheCurrentCell_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("fromAfterKey");
    QTest::newRow("from a material onto a flow cell")
        << QPoint(kColMaterial, 1) << QPoint(kColFlow, 2) << "полиэтилен";
    QTest::newRow("from a flow onto a length cell")
        << QPoint(kColFlow, 1) << QPoint(kColLength, 2) << "7";
  }

  void dragKeepsTheCurrentCell() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, fromAfterKey);
    EditingWindow window({{"1", "2"}, {"1", "3"}});
    window.Drag(from.x(), from.y(), to.x(), to.y());
    QCOMPARE(window.form.Col(), from.x());
    QCOMPARE(window.form.Row(), from.y());
    const int cells = (std::abs(to.x() - from.x()) + 1) * (std::abs(to.y() - from.y()) + 1);
    QCOMPARE(Ctl(window.form).StringGrid1->selectionModel()->selectedIndexes().size(), cells);
    window.Type(QStringLiteral("7"));
    QCOMPARE(window.Cell(from.x(), from.y()), fromAfterKey);
    QCOMPARE(window.Cell(to.x(), to.y()), QString());
  }

  // An error in a pass ends the handler that ran it and shows its message once; what the handler
  // wrote before the pass stays, and so does what the pass wrote into the rows above the failing
  // row 2. A pick from a menu is a handler of its own, followed by the rest of the selection that
  // opened the menu: two messages.
  void errorInASelectionOrPick_data() {
    QTest::addColumn<QPoint>("clicked");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QPoint>("written");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::newRow("flow selected")
        << QPoint(kColFlow, 3) << "" << QPoint(kColFlow, 3) << "0,1" << 1;
    QTest::newRow("material stepped")
        << QPoint(kColMaterial, 3) << "" << QPoint(kColMaterial, 3) << "полиэтилен" << 1;
    QTest::newRow("steel diameter picked")
        << QPoint(kColDiameter, 3) << "32" << QPoint(kColDiameter, 3) << "32" << 2;
    QTest::newRow("start node picked")
        << QPoint(kColStartNode, 3) << "2" << QPoint(kColStartNode, 3) << "2" << 2;
  }

  void errorInASelectionOrPick() {
    QFETCH(QPoint, clicked);
    QFETCH(QString, pick);
    QFETCH(QPoint, written);
    QFETCH(QString, text);
    QFETCH(int, messages);
    const std::string overflowingFlow = "1" + std::string(400, '0');
    EditingWindow window({{"1", "2", "0,3", "100", "сталь", "25", "3000"},
                          {"2", "3", overflowingFlow, "100", "сталь", "25"},
                          {"3", "4", "0,1", "100", "сталь", "25", "", "old"}});
    window.SetCategory(2);
    PopupScript menus;
    menus.Then(pick);
    norvan::testing::DialogScript boxes;
    window.Click(clicked.x(), clicked.y());
    QTRY_COMPARE(boxes.Count(), messages);
    norvan::testing::SettlePostedEvents();
    QCOMPARE(boxes.Count(), messages);
    QCOMPARE(boxes.Texts().front(), QStringLiteral("Floating point overflow"));
    QCOMPARE(window.Cell(written.x(), written.y()), text);
    QCOMPARE(window.Cell(kColEndPressure, 1), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColStartPressure, 2), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColEndPressure, 3), QStringLiteral("old"));
  }
};

QTEST_MAIN(EditingSelectionTest)
#include "test_editing_selection.moc"
