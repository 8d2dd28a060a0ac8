// The Qt model over the core's table: consistent with Qt's rules through growth after handlers
// and clearing, and safe for any index.

#include <QAbstractItemModelTester>
#include <QTest>

#include "TestSupport.h"


class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void followsTheTable() {
    TForm1 form;
    QAbstractItemModel* model = Ctl(form).StringGrid1->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Ctl(form).StringGrid1->show();
    QVERIFY(ShowForm(form));

    // Table (col, row) is model (row - 1, col - 1); row 0 and column 0 are the headers.
    form.Document().Table().SetCell(norvan::kColFlow, 1, "12");
    QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("12"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Q,м3/ч"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));

    // Rows appended after a handler reach the model at once, one at a time.
    for (int row = 1; row <= 4; ++row) {
      form.Document().Table().SetCell(norvan::kColEndPressure, row, "2900,00");
      form.RunHandler([] {});
      QCOMPARE(model->rowCount(), row + 1);
      QCOMPARE(model->headerData(row, Qt::Vertical).toString(), QString::number(row + 1));
    }
    form.RefreshGrid();

    // The clearing tells the model at once.
    form.ClearTable();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(form.Document().Table().RowCount(), 2);
  }

  void safeForAnyIndex() {
    TForm1 form;
    QAbstractItemModel* model = Ctl(form).StringGrid1->model();
    form.Document().Table().SetRowCount(12);
    form.GridRowCountChanged();
    QCOMPARE(model->rowCount(), 11);
    form.Document().Table().SetRowCount(2);  // the model is not told: it must still answer safely
    QCOMPARE(model->data(model->index(8, 3)), QVariant(QString()));
    QCOMPARE(model->headerData(8, Qt::Vertical), QVariant(QString()));
    QCOMPARE(model->data(QModelIndex()), QVariant());
    QCOMPARE(model->headerData(99, Qt::Horizontal), QVariant());
    QCOMPARE(model->headerData(-1, Qt::Vertical), QVariant());
    form.GridRowCountChanged();
    QCOMPARE(model->rowCount(), 1);
  }

  // The in-place editor writes through the model into the table.
  void setDataWritesTheCell() {
    TForm1 form;
    QAbstractItemModel* model = Ctl(form).StringGrid1->model();
    QVERIFY(model->setData(model->index(0, 3), QStringLiteral("150")));
    QCOMPARE(form.Document().Table().Cell(norvan::kColLength, 1), std::string("150"));
    QVERIFY(!model->setData(model->index(0, 3), QStringLiteral("1"), Qt::DisplayRole + 100));
  }
};

QTEST_MAIN(ModelTest)
#include "test_model.moc"
