// «Труба из каталога...»: a pipe picked for the current row through the real dialog, its
// designation kept with the diameter and shown as the cell's tip and in the status bar.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;

namespace {

// Answers the catalogue dialog: types into its filter, picks the first entry shown that
// contains a text (or «Другой внутренний диаметр» with a size), then OK.
class CatalogueAnswer : public QObject {
 public:
  CatalogueAnswer(QString filter, QString entry, QString other = {})
      : filter_(std::move(filter)), entry_(std::move(entry)), other_(std::move(other)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || dialog->objectName() != QLatin1String("PipeCatalogueDialog") ||
          seen_)
        return;
      seen_ = true;
      QTimer::singleShot(0, dialog, [this, dialog] { Answer(dialog); });
    });
    timer_.start(5);
  }
  QStringList shown;  // the entries the filter left
  bool Seen() const { return seen_; }

 private:
  void Answer(QDialog* dialog) {
    auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("CatalogueFilter"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("CatalogueList"));
    QTest::keyClicks(filter, filter_);
    for (int row = 0; row < list->count(); ++row)
      if (!list->item(row)->isHidden()) shown << list->item(row)->text();
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      if (!item->isHidden() && item->text().contains(entry_)) {
        list->setCurrentItem(item);
        break;
      }
    }
    if (!other_.isEmpty()) {
      auto* size = dialog->findChild<QLineEdit*>(QStringLiteral("CatalogueOtherDiameter"));
      QTest::keyClicks(size, other_);
    }
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }

  QString filter_, entry_, other_;
  QTimer timer_;
  bool seen_ = false;
};

}  // namespace

class CatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  // «110» narrows the polyethylene list to the 110 mm pipes; the pick writes the inner diameter,
  // computes the row and names the pipe in the tip and the status bar.
  void pickNarrowedByFilter() {
    EditingWindow window({{"1", "2", "12", "40", "полиэтилен", "", "3000"}});
    window.SetCategory(2);
    {
      PopupScript menus;  // the SDR menu opens: closed without a pick
      menus.Then(QString());
      window.Click(kColDiameter, 1);
      SettlePostedEvents();
    }
    CatalogueAnswer answer(QStringLiteral("110"), QStringLiteral("SDR 11 110×10,0"));
    window.Key(Qt::Key_T, QString(), Qt::ControlModifier);
    QTRY_VERIFY(answer.Seen());
    SettlePostedEvents();
    QCOMPARE(answer.shown.size(), 3);  // SDR 17, SDR 11, and the size of one's own
    QCOMPARE(window.Cell(kColDiameter, 1), QStringLiteral("90,00"));
    QVERIFY(!window.Cell(kColEndPressure, 1).isEmpty());
    QCOMPARE(window.form.Document().PipeDesignation(1),
             std::string_view("ПЭ 100 SDR 11 110×10,0 ГОСТ Р 58121.2-2018"));
    norvan::app::GridView* grid = Ctl(window.form).StringGrid1;
    QCOMPARE(
        grid->model()->data(grid->Model()->IndexOf(kColDiameter, 1), Qt::ToolTipRole).toString(),
        QStringLiteral("ПЭ 100 SDR 11 110×10,0 ГОСТ Р 58121.2-2018"));
    QVERIFY(window.Hint().endsWith(QStringLiteral("ПЭ 100 SDR 11 110×10,0 ГОСТ Р 58121.2-2018")));
  }

  // A row without a material takes the pipe's; a size of one's own has no designation.
  void materialTakenAndOtherSize() {
    EditingWindow window({{"1", "2", "12", "40", "", "", "3000"}});
    window.SetCategory(2);
    window.Click(kColFlow, 1);
    {
      CatalogueAnswer answer(QStringLiteral("57"), QStringLiteral("57×3,0"));
      window.Key(Qt::Key_T, QString(), Qt::ControlModifier);
      QTRY_VERIFY(answer.Seen());
    }
    SettlePostedEvents();
    QCOMPARE(window.Cell(kColMaterial, 1), QStringLiteral("сталь"));
    QCOMPARE(window.Cell(kColDiameter, 1), QStringLiteral("51,00"));
    QCOMPARE(window.form.Document().PipeDesignation(1),
             std::string_view("Ст 57×3,0 ГОСТ 10704-91"));
    {
      CatalogueAnswer answer(QString(), QStringLiteral("Другой"), QStringLiteral("48.5"));
      window.form.activateWindow();  // no window is active after a dialog closes offscreen
      QVERIFY(QTest::qWaitForWindowActive(&window.form));
      window.Key(Qt::Key_T, QString(), Qt::ControlModifier);
      QTRY_VERIFY(answer.Seen());
    }
    SettlePostedEvents();
    QCOMPARE(window.Cell(kColDiameter, 1), QStringLiteral("48,5"));
    QCOMPARE(window.form.Document().PipeDesignation(1), std::string_view());
  }
};

QTEST_MAIN(CatalogueTest)
#include "test_catalogue.moc"
