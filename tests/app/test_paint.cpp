// The cell colours as painted, the row appended after a handler once the last row has an end
// pressure, the window lengthened when the grid reaches below the legend; and the legend itself
// with its menu entry. Cells are checked by rendering the real grid and sampling pixels.

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>

#include "TestSupport.h"
#include "app/Colors.h"
#include "app/LegendPanel.h"

namespace {

// A window with the grid shown, as after opening a calculation.
struct ShownGrid {
  TForm1 form;
  ShownGrid() {
    Ctl(form).StringGrid1->show();
    Ctl(form).StringGrid1->setEnabled(true);
  }
  bool Show() { return ShowForm(form); }
  void Set(int col, int row, const char* text) { form.Document().Table().SetCell(col, row, text); }
  // A section row with every cell filled and an end pressure.
  void FillRow(int row, const char* endPressure) {
    if (form.Document().Table().RowCount() <= row) form.Document().Table().SetRowCount(row + 1);
    const char* cells[] = {"", "1", "", "2", "100", "сталь", "25", "3000", endPressure};
    for (int col = 0; col < norvan::kColCount; ++col)
      if (*cells[col] != '\0') Set(col, row, cells[col]);
    Set(norvan::kColNumber, row, std::to_string(row).c_str());
    Set(norvan::kColEndNode, row, std::to_string(row + 1).c_str());
  }
};

// The colour of a cell below its text (which starts 2 pixels below the top, 13 pixels high).
QColor CellColour(const TForm1& form, const QImage& image, int col, int row) {
  const QRect cell = norvan::testing::CellRect(form, col, row);
  return CellPixel(form, image, col, row, 6, cell.height() - 3);
}

}  // namespace

class PaintTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void cellColours_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    const QColor silver = norvan::app::kSilver, red = norvan::app::kRed,
                 white = norvan::app::kWindow;
    QTest::newRow("empty start node") << 1 << "" << silver;
    QTest::newRow("empty flow") << 3 << "" << silver;
    QTest::newRow("empty diameter") << 6 << "" << silver;
    QTest::newRow("empty start pressure") << 7 << "" << red;
    QTest::newRow("empty end pressure") << 8 << "" << red;
    QTest::newRow("one blank, flow") << 3 << " " << silver;
    QTest::newRow("one blank, diameter") << 6 << " " << silver;
    QTest::newRow("one blank, start pressure") << 7 << " " << white;
    QTest::newRow("one blank, end pressure") << 8 << " " << white;
    QTest::newRow("two blanks, flow") << 3 << "  " << white;
    QTest::newRow("filled flow") << 3 << "12" << white;
    QTest::newRow("filled material") << 5 << "сталь" << white;
    QTest::newRow("filled start pressure") << 7 << "0,3" << white;
    QTest::newRow("no pressure") << 8 << "нет давления" << white;
  }

  // Row 2 holds the cell under test; the current cell is elsewhere.
  void cellColours() {
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ShownGrid grid;
    grid.FillRow(1, "2900,00");
    grid.FillRow(2, "2800,00");
    grid.FillRow(3, "");
    grid.form.GridRowCountChanged();
    grid.form.FitGridSize();
    grid.Set(col, 2, text.toUtf8().constData());
    grid.form.SetCurrentCell(4, 3);
    QVERIFY(grid.Show());
    const QImage image = RenderGrid(grid.form);
    QCOMPARE(CellColour(grid.form, image, col, 2), colour);
  }

  // The current cell is yellow whatever it holds; the table's headers are pale green.
  void currentCellAndFixedCells() {
    ShownGrid grid;
    QVERIFY(grid.Show());
    for (const char* text : {"", " ", "12"}) {
      grid.Set(norvan::kColFlow, 1, text);
      grid.form.SetCurrentCell(norvan::kColFlow, 1);
      const QImage image = RenderGrid(grid.form);
      QCOMPARE(CellColour(grid.form, image, norvan::kColFlow, 1), norvan::app::kYellow);
      QCOMPARE(CellColour(grid.form, image, norvan::kColEndPressure, 1), norvan::app::kRed);
    }
    const QImage image = RenderGrid(grid.form);
    const QHeaderView* top = Ctl(grid.form).StringGrid1->horizontalHeader();
    const QHeaderView* left = Ctl(grid.form).StringGrid1->verticalHeader();
    const QPoint inHeader = top->geometry().topLeft() + QPoint(top->sectionPosition(2) + 70, 20);
    const QPoint inNumbers = left->geometry().topLeft() + QPoint(55, 20);
    QCOMPARE(image.pixelColor(inHeader), norvan::app::kPaleGreen);
    QCOMPARE(image.pixelColor(inNumbers), norvan::app::kPaleGreen);
  }

  // The grid highlights the cells of a selected range before the steps run: a filled cell keeps
  // the highlight, an empty one turns silver or red, the current cell yellow.
  void selectedRange() {
    ShownGrid grid;
    grid.Set(norvan::kColFlow, 1, "5");
    grid.Set(norvan::kColMaterial, 1, "сталь");
    QVERIFY(grid.Show());
    norvan::app::GridView* view = Ctl(grid.form).StringGrid1;
    grid.form.SetCurrentCell(norvan::kColStartNode, 1);
    view->selectionModel()->select(
        QItemSelection(view->Model()->IndexOf(norvan::kColStartNode, 1),
                       view->Model()->IndexOf(norvan::kColEndPressure, 1)),
        QItemSelectionModel::ClearAndSelect);
    const QImage image = RenderGrid(grid.form);
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    const std::pair<int, QColor> cells[] = {
        {norvan::kColStartNode, norvan::app::kYellow},  // current
        {norvan::kColEndNode, highlight},
        {norvan::kColFlow, highlight},
        {norvan::kColLength, norvan::app::kSilver},
        {norvan::kColMaterial, highlight},
        {norvan::kColEndPressure, norvan::app::kRed},
    };
    for (const auto& [col, colour] : cells) QCOMPARE(CellColour(grid.form, image, col, 1), colour);
  }

  // One row per computed last row, with its number and next end node; never twice.
  void appendAfterHandler_data() {
    QTest::addColumn<int>("rows");  // section rows, each computed but the last as given
    QTest::addColumn<QString>("lastEndPressure");
    QTest::addColumn<int>("appended");
    QTest::newRow("row 1 computed") << 1 << "2929,10" << 1;
    QTest::newRow("row 1 without pressure") << 1 << "нет давления" << 1;
    QTest::newRow("row 3 of 3 computed") << 3 << "0,25" << 1;
    QTest::newRow("last row not computed") << 3 << "" << 0;
  }

  void appendAfterHandler() {
    QFETCH(int, rows);
    QFETCH(QString, lastEndPressure);
    QFETCH(int, appended);
    ShownGrid grid;
    QAbstractItemModelTester tester(Ctl(grid.form).StringGrid1->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row = 1; row < rows; ++row) grid.FillRow(row, "2900,00");
    grid.FillRow(rows, lastEndPressure.toUtf8().constData());
    grid.form.Document().Table().SetNodeCounter(rows + 1);
    grid.form.GridRowCountChanged();
    grid.form.FitGridSize();
    QVERIFY(grid.Show());

    grid.form.RunHandler([] {});
    grid.form.RunHandler([] {});  // a second handler appends nothing more
    grid.form.RunHandler([] {});
    const int rowCount = rows + 1 + appended;
    QCOMPARE(grid.form.Document().Table().RowCount(), rowCount);
    QCOMPARE(grid.form.Document().Table().NodeCounter(), rowCount);
    QCOMPARE(Ctl(grid.form).StringGrid1->model()->rowCount(), rowCount - 1);
    if (appended == 0) return;
    const int added = rowCount - 1;
    for (int col = 0; col < norvan::kColCount; ++col) {
      const std::string expected = col == norvan::kColNumber    ? std::to_string(added)
                                   : col == norvan::kColEndNode ? std::to_string(added + 1)
                                                                : std::string();
      QCOMPARE(grid.form.Document().Table().Cell(col, added), expected);
    }
    // The new row shows its state: silver inputs, red pressures.
    grid.form.SetCurrentCell(1, 1);
    grid.form.FitGridSize();
    const QImage image = RenderGrid(grid.form);
    QCOMPARE(CellColour(grid.form, image, norvan::kColFlow, added), norvan::app::kSilver);
    QCOMPARE(CellColour(grid.form, image, norvan::kColEndPressure, added), norvan::app::kRed);
  }

  // An end pressure in a row above the last appends nothing.
  void noAppendForEarlierRows() {
    ShownGrid grid;
    grid.FillRow(1, "2900,00");
    grid.FillRow(2, "");
    grid.form.Document().Table().SetNodeCounter(3);
    grid.form.GridRowCountChanged();
    grid.form.FitGridSize();
    QVERIFY(grid.Show());
    grid.form.RunHandler([] {});
    grid.form.RunHandler([] {});
    QCOMPARE(grid.form.Document().Table().RowCount(), 3);
  }

  // The rule follows the handler, not the painting: a computed last row scrolled out of view
  // gets its next row all the same, and painting appends nothing.
  void appendDoesNotWaitForPainting() {
    ShownGrid grid;
    QVERIFY(grid.Show());  // the grid has room for one section row
    for (int row = 1; row <= 12; ++row) grid.FillRow(row, "2900,00");
    grid.form.Document().Table().SetNodeCounter(13);
    grid.form.GridRowCountChanged();
    RenderGrid(grid.form);
    QCOMPARE(grid.form.Document().Table().RowCount(), 13);
    grid.form.RunHandler([] {});
    QCOMPARE(grid.form.Document().Table().RowCount(), 14);
    QCOMPARE(Ctl(grid.form).StringGrid1->model()->rowCount(), 13);
  }

  // When the window is tall enough, the append refits the grid to its rows at once.
  void appendRefitsGridInTallWindow() {
    ShownGrid grid;
    QVERIFY(grid.Show());
    grid.form.SetOuterHeight(grid.form.InitialHeight() + 300);
    grid.FillRow(1, "2900,00");
    grid.form.RunHandler([] {});
    QCOMPARE(grid.form.Document().Table().RowCount(), 3);
    QCOMPARE(Ctl(grid.form).StringGrid1->height(), 25 * 3 + 7);
  }

  // The window grows by as much as the grid reaches below the legend's top, once; the legend then
  // starts at the grid's bottom edge.
  void windowHeightStep_data() {
    QTest::addColumn<int>("below");  // grid bottom minus legend top before the paint
    QTest::newRow("bottom at the legend's top") << 0;
    QTest::newRow("one pixel lower") << 1;
    QTest::newRow("above the legend") << -30;
    QTest::newRow("far below") << 150;
  }

  void windowHeightStep() {
    QFETCH(int, below);
    ShownGrid grid;
    QVERIFY(grid.Show());
    TForm1& form = grid.form;
    Ctl(form).StringGrid1->resize(Ctl(form).StringGrid1->width(),
                                  Ctl(form).ControlBar1->y() - Ctl(form).StringGrid1->y() + below);
    const int height = form.OuterHeight();
    form.RunHandler([] {});
    QCOMPARE(form.OuterHeight(), height + std::max(below, 0));
    if (below >= 0)
      QCOMPARE(Ctl(form).ControlBar1->y(),
               Ctl(form).StringGrid1->y() + Ctl(form).StringGrid1->height());
    form.RunHandler([] {});
    QCOMPARE(form.OuterHeight(), height + std::max(below, 0));
  }

  // A grid fitted to many rows lengthens the window in the paint, and its appended row does not
  // lengthen it a second time.
  void tallGridLengthensWindowOnce() {
    ShownGrid grid;
    QVERIFY(grid.Show());
    TForm1& form = grid.form;
    for (int row = 1; row <= 7; ++row) grid.FillRow(row, "2900,00");
    form.Document().Table().SetNodeCounter(8);
    form.GridRowCountChanged();
    form.FitGridSize();
    const int gridBottom = Ctl(form).StringGrid1->y() + Ctl(form).StringGrid1->height();
    const int expected = form.OuterHeight() + gridBottom - Ctl(form).ControlBar1->y();
    QVERIFY(gridBottom > Ctl(form).ControlBar1->y());
    form.RunHandler([] {});
    form.RunHandler([] {});
    QCOMPARE(form.Document().Table().RowCount(), 9);
    QCOMPARE(form.OuterHeight(), expected);
    QCOMPARE(Ctl(form).ControlBar1->y(), gridBottom);
  }

  // Across, the grid scrolls by whole columns: after Ctrl+End no column is cut by the fixed
  // number column, and the numbers of the fixed column stand whole on pale green.
  void scrolledColumnsAreWhole() {
    ShownGrid grid;
    for (int row = 1; row <= 30; ++row) grid.FillRow(row, "2900,00");
    grid.form.Document().Table().SetNodeCounter(31);
    grid.form.GridRowCountChanged();
    QVERIFY(grid.Show());
    norvan::app::GridView* view = Ctl(grid.form).StringGrid1;
    view->setFocus();
    grid.form.SetCurrentCell(kColFlow, 1);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    const int last = grid.form.Document().Table().RowCount() - 1;
    QCOMPARE(grid.form.Col(), kColEndPressure);
    QCOMPARE(grid.form.Row(), last);
    const QRect viewport = view->viewport()->rect();
    for (int col = kColStartNode; col <= kColEndPressure; ++col) {
      const QRect cell = CellRect(grid.form, col, last);
      QVERIFY2(cell.right() < 0 || cell.left() >= 0,
               qPrintable(QStringLiteral("column %1 cut at %2").arg(col).arg(cell.left())));
    }
    QVERIFY(viewport.contains(CellRect(grid.form, kColEndPressure, last)));
    // The first column shown starts right at the fixed column's edge.
    int firstShown = kColStartNode;
    while (CellRect(grid.form, firstShown, last).right() < 0) ++firstShown;
    QCOMPARE(CellRect(grid.form, firstShown, last).left(), 0);
  }

  void legend() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    const QImage image = Ctl(form).ControlBar1->grab().toImage();
    const QPoint origin = Ctl(form).ControlBar1->contentsRect().topLeft();
    auto at = [&](int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };
    struct Swatch {
      QColor colour;
      QRect rect;  // left, top, right and bottom exclusive
    };
    const Swatch swatches[] = {{norvan::app::kYellow, QRect(QPoint(5, 8), QPoint(44, 22))},
                               {norvan::app::kSilver, QRect(QPoint(280, 8), QPoint(319, 22))},
                               {norvan::app::kRed, QRect(QPoint(5, 32), QPoint(44, 46))},
                               {norvan::app::kWhite, QRect(QPoint(280, 32), QPoint(319, 46))}};
    for (const Swatch& swatch : swatches) {
      const QRect r = swatch.rect;
      for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
        QCOMPARE(at(corner.x(), corner.y()), swatch.colour);
      QCOMPARE(at(r.left() - 1, r.top()), norvan::app::kPaleGreen);
      QCOMPARE(at(r.right() + 1, r.bottom()), norvan::app::kPaleGreen);
      QCOMPARE(at(r.left(), r.bottom() + 1), norvan::app::kPaleGreen);
    }
    // Each text on white, beginning with its blank; the left column ends before x = 280.
    for (QPoint text : {QPoint(50, 10), QPoint(325, 10), QPoint(50, 34), QPoint(325, 34)})
      QCOMPARE(at(text.x() + 1, text.y() + 1), norvan::app::kWhite);
    const QFontMetrics metrics(Ctl(form).ControlBar1->font());
    for (const char* text :
         {" - Выделенная ячейка расчетной таблицы", " - Данные рассчитываются программой"})
      QVERIFY2(50 + metrics.horizontalAdvance(QString::fromUtf8(text)) <= 280, text);
    QCOMPARE(at(200, 52), norvan::app::kPaleGreen);
  }

  void legendEntry() {
    TForm1 form;
    QVERIFY(ShowForm(form));
    struct Step {
      bool shown;
      const char* caption;
      int toggle;
    };
    const Step steps[] = {{false, "Показать Легенду", 1},
                          {true, "Убрать Легенду", 0},
                          {false, "Показать Легенду", 1}};
    for (const Step& step : steps) {
      Ctl(form).N4->trigger();
      QCOMPARE(Ctl(form).ControlBar1->isVisible(), step.shown);
      QCOMPARE(Ctl(form).N4->text(), QString::fromUtf8(step.caption));
      QCOMPARE(form.LegendToggle(), step.toggle);
    }
  }
};

QTEST_MAIN(PaintTest)
#include "test_paint.moc"
