// The edit menu «Правка» and the file menu's additions: copying cells for a spreadsheet, the
// shortcuts of the file menu, the recent files.

#include <QClipboard>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;
using norvan::testing::RowTexts;

namespace {

const std::vector<RowTexts> kRows = {
    {"1", "2", "12", "40", "сталь", "40", "3000", "2919,76"},
    {"2", "3", "6", "35", "сталь", "32", "2919,76", "2862,10"},
    {"2", "4", "5,5", "60", "полиэтилен", "40,91", "2919,76", "2899,93"},
};

QString Clipboard() {
  return QGuiApplication::clipboard()->text();
}

void Select(TForm1& form, int firstCol, int firstRow, int lastCol, int lastRow) {
  norvan::app::GridView* grid = Ctl(form).StringGrid1;
  grid->selectionModel()->select(QItemSelection(grid->Model()->IndexOf(firstCol, firstRow),
                                                grid->Model()->IndexOf(lastCol, lastRow)),
                                 QItemSelectionModel::ClearAndSelect);
}

}  // namespace

class EditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }
  void init() { QSettings(QStringLiteral("Norvan"), QStringLiteral("Norvan")).clear(); }

  // A range as its cells, whole rows with their numbers, and the current row when no more than
  // one cell is selected: tab between cells, a line per row, the decimal comma kept.
  void copy_data() {
    QTest::addColumn<QRect>("range");  // columns x..right, rows y..bottom; empty: one cell
    QTest::addColumn<QString>("text");
    QTest::newRow("flow and length of rows 2 and 3")
        << QRect(QPoint(kColFlow, 2), QPoint(kColLength, 3)) << "6\t35\n5,5\t60\n";
    QTest::newRow("whole rows 1 and 2")
        << QRect(QPoint(kColStartNode, 1), QPoint(kColEndPressure, 2))
        << "1\t1\t2\t12\t40\tсталь\t40\t3000\t2919,76\n2\t2\t3\t6\t35\tсталь\t32\t2919,76\t2862,"
           "10\n";
    QTest::newRow("one cell: the current row")
        << QRect() << "3\t2\t4\t5,5\t60\tполиэтилен\t40,91\t2919,76\t2899,93\n";
  }

  void copy() {
    QFETCH(QRect, range);
    QFETCH(QString, text);
    EditingWindow window;
    window.SetRows(kRows);
    window.SetCategory(2);  // low pressure: the rows' pressures as computed
    window.Click(kColFlow, 3);
    if (!range.isNull())
      Select(window.form, range.left(), range.top(), range.right(), range.bottom());
    QGuiApplication::clipboard()->clear();
    window.Key(Qt::Key_C, QString(), Qt::ControlModifier);
    QCOMPARE(Clipboard(), text);
  }

  // Ctrl+N asks for a name, Ctrl+O for a file, Ctrl+Shift+S where to save.
  void fileShortcuts() {
    EditingWindow window;
    struct Shortcut {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* dialog;
    };
    const Shortcut shortcuts[] = {
        {Qt::Key_N, Qt::ControlModifier, "Введите название расчета"},
        {Qt::Key_O, Qt::ControlModifier, "Открыть расчет"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "Сохранить расчет"}};
    for (const auto& [key, modifiers, expected] : shortcuts) {
      DialogScript dialogs;
      window.form.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window.form));
      TypeKey(&window.form, key, QString(), modifiers);
      QTRY_COMPARE(dialogs.Count(), 1);
      QCOMPARE(dialogs.Texts().first(), QString::fromUtf8(expected));
    }
  }

  // Files opened and saved come first in «Последние расчеты», eight at most; one that is gone is
  // taken off with a message; a pick opens the file.
  void recentFiles() {
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 1; i <= 10; ++i) {
      paths << folder.filePath(QStringLiteral("сеть %1.csv").arg(i));
      QVERIFY(WriteFile(paths.last(), "1;2;" + QByteArray::number(i) + ";40;сталь;40\n"));
    }
    TForm1 form;
    QVERIFY(ShowForm(form));
    for (const QString& path : paths) QVERIFY(form.OpenCalculationFile(path));
    QMenu* recent = Ctl(form).RecentMenu;
    emit recent->aboutToShow();
    QStringList shown;
    for (QAction* entry : recent->actions()) shown << entry->data().toString();
    QStringList expected;
    for (int i = 10; i > 2; --i) expected << QFileInfo(paths[i - 1]).absoluteFilePath();
    QCOMPARE(shown, expected);

    QVERIFY(QFile::remove(paths[8]));  // «сеть 9», second in the list
    DialogScript messages;
    recent->actions()[1]->trigger();
    QTRY_COMPARE(messages.Count(), 1);
    QVERIFY(messages.Texts().first().contains(QStringLiteral("убран из списка")));
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 7);

    recent->actions()[3]->trigger();  // «сеть 6»
    QCOMPARE(QFileInfo(form.FilePath()).fileName(), QStringLiteral("сеть 6.csv"));
    QCOMPARE(Cell(form, kColFlow, 1), QStringLiteral("6"));
  }
};

QTEST_MAIN(EditTest)
#include "test_edit.moc"
