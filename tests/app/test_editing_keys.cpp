// Keys typed into the grid: the filter's steps in every kind of column, with the in-place editor
// open and closed; the pass after every key; Enter, Tab and the arrows around the editor; what the
// editor refuses (paste, its menu); an error in a key's pass.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;

namespace {

// A flow far beyond the range of a double: every pass over its row fails with an overflow.
const std::string kOverflowingFlow = "1" + std::string(400, '0');

// Opens the editor on the current cell with Enter and puts the caret at the end.
void OpenEditor(EditingWindow& window) {
  window.Key(Qt::Key_Return, QStringLiteral("\r"));
  window.Key(Qt::Key_End);
}

}  // namespace

class EditingKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  // Each step of the filter, in the columns that take typing (editor open or closed) and in those
  // that do not. A key typed into a closed flow or length cell opens the editor with the cell's
  // text selected, so a digit taken replaces the text.
  void filterSteps_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("openAfter");
    const QString bs(QChar(8));
    // clang-format off
    QTest::newRow("point becomes a comma")           << kColFlow << "5" << true << "." << "5," << true;
    QTest::newRow("point, closed cell")              << kColLength << "5" << false << "." << "," << true;
    QTest::newRow("second comma refused")            << kColFlow << "0,5" << true << "," << "0,5" << true;
    QTest::newRow("second comma as point refused")   << kColFlow << "0,5" << true << "." << "0,5" << true;
    QTest::newRow("comma refused over a selection")  << kColLength << "1,5" << false << "," << "1,5" << true;
    QTest::newRow("letter refused")                  << kColFlow << "12" << true << "a" << "12" << true;
    QTest::newRow("Cyrillic letter refused")         << kColFlow << "12" << true << "ж" << "12" << true;
    QTest::newRow("blank refused")                   << kColLength << "12" << true << " " << "12" << true;
    QTest::newRow("minus refused, closed cell")      << kColFlow << "" << false << "-" << "" << true;
    QTest::newRow("zero onto zero refused")          << kColFlow << "0" << true << "0" << "0" << true;
    QTest::newRow("zero after a comma")              << kColFlow << "0," << true << "0" << "0,0" << true;
    QTest::newRow("zero onto a closed zero refused") << kColLength << "0" << false << "0" << "0" << true;
    QTest::newRow("digit replaces a closed cell")    << kColFlow << "12" << false << "7" << "7" << true;
    QTest::newRow("digit appended in the editor")    << kColLength << "12" << true << "7" << "127" << true;
    QTest::newRow("digit in a material cell")        << kColMaterial << "сталь" << false << "7" << "сталь" << false;
    QTest::newRow("digit in a start node")           << kColStartNode << "1" << false << "3" << "1" << false;
    QTest::newRow("digit in an end pressure")        << kColEndPressure << "" << false << "3" << "" << false;
    QTest::newRow("Backspace empties a start node")  << kColStartNode << "5" << false << bs << "" << false;
    QTest::newRow("Backspace empties a diameter")    << kColDiameter << "5" << false << bs << "" << false;
    QTest::newRow("Backspace empties a pressure")    << kColStartPressure << "0" << false << bs << "" << false;
    QTest::newRow("Backspace, one digit, editor")    << kColFlow << "5" << true << bs << "" << true;
    QTest::newRow("Backspace, one digit, closed")    << kColLength << "5" << false << bs << "" << true;
    QTest::newRow("Backspace deletes one in editor") << kColFlow << "12" << true << bs << "1" << true;
    QTest::newRow("Backspace on a two-digit node")   << kColStartNode << "12" << false << bs << "12" << false;
    QTest::newRow("Backspace keeps an end node")     << kColEndNode << "3" << false << bs << "3" << false;
    QTest::newRow("Backspace keeps a long end node") << kColEndNode << "13" << false << bs << "13" << false;
    QTest::newRow("two characters in one key")       << kColFlow << "12" << true << "5a" << "125" << true;
    QTest::newRow("two digits in one key, closed")   << kColLength << "12" << false << "34" << "34" << true;
    QTest::newRow("two commas in one key")           << kColFlow << "1" << true << ",," << "1," << true;
    // clang-format on
  }

  void filterSteps() {
    QFETCH(int, col);
    QFETCH(QString, before);
    QFETCH(bool, open);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(bool, openAfter);
    // Row 2 so that the node menu of column 1 has entries; closing it picks nothing.
    EditingWindow window({{"1", "2"}, {"1", "3"}});
    norvan::testing::PopupScript menus;
    window.Click(col, 2);
    window.form.Document().Table().SetCell(col, 2, before.toStdString());
    if (open) OpenEditor(window);
    QCOMPARE(window.Editor() != nullptr, open);

    window.Key(KeyOf(key.at(0)), key);
    QCOMPARE(window.Cell(col, 2), after);
    QCOMPARE(window.Editor() != nullptr, openAfter);
    if (openAfter) QCOMPARE(window.Editor()->text(), after);
  }

  // Every key runs the pass, taken or swallowed, Tab, Esc and Enter included, in a closed cell and
  // in the editor: the stale end pressure of an incomplete row is emptied each time.
  void everyKeyRunsThePass_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("key");
    const QString keys[] = {"7", ",", "a", "\x1b", "\t", "\r", QString(QChar(8))};
    const char* names[] = {"digit", "comma", "letter", "Esc", "Tab", "Enter", "Backspace"};
    for (int i = 0; i < 7; ++i) {
      QTest::addRow("%s, editor", names[i]) << kColFlow << true << keys[i];
      QTest::addRow("%s, closed flow cell", names[i]) << kColFlow << false << keys[i];
      QTest::addRow("%s, material cell", names[i]) << kColMaterial << false << keys[i];
    }
  }

  void everyKeyRunsThePass() {
    QFETCH(int, col);
    QFETCH(bool, open);
    QFETCH(QString, key);
    EditingWindow window({{"1", "2", "12", "", "сталь", "25", "3000"}});
    norvan::testing::PopupScript menus;  // Tab from the material opens the diameter menu
    window.Click(col, 1);
    if (open) OpenEditor(window);
    window.form.Document().Table().SetCell(kColEndPressure, 1, "stale");
    window.Key(KeyOf(key.at(0)), key);
    QCOMPARE(window.Cell(kColEndPressure, 1), QString());
  }

  // The filter runs once per key, before the key is taken: with a row whose pass fails, each key
  // shows the message once and is not taken (a closed cell stays closed after Enter, a typed digit
  // does not reach the cell); the rows above keep what the pass wrote.
  void errorInAKeysPass_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("key");
    QTest::newRow("digit into a closed cell") << false << "7";
    QTest::newRow("digit into the editor") << true << "7";
    QTest::newRow("Backspace into the editor") << true << QString(QChar(8));
    QTest::newRow("Enter in a closed cell") << false << "\r";
    QTest::newRow("Enter in the editor") << true << "\r";
    QTest::newRow("letter") << true << "x";
    QTest::newRow("Esc") << false << "\x1b";
  }

  void errorInAKeysPass() {
    QFETCH(bool, open);
    QFETCH(QString, key);
    EditingWindow window({{"1", "2", "0,3", "100", "сталь", "25", "3000"},
                          {"2", "3", "12", "100", "сталь", "25", ""},
                          {"3", "4", "0,1", "100", "сталь", "25", ""}});
    window.SetCategory(2);
    window.Click(kColFlow, 2);
    if (open) OpenEditor(window);
    window.form.Document().Table().SetCell(kColFlow, 2, kOverflowingFlow);
    if (open) window.Editor()->setText(QString::fromStdString(kOverflowingFlow));
    window.form.Document().Table().SetCell(kColEndPressure, 1, "stale");
    window.form.Document().Table().SetCell(kColEndPressure, 3, "old");

    DialogScript boxes;
    window.Key(KeyOf(key.at(0)), key);
    QTRY_COMPARE(boxes.Count(), 1);
    norvan::testing::SettlePostedEvents();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Texts().front(), QStringLiteral("Floating point overflow"));
    QCOMPARE(window.Cell(kColFlow, 2), QString::fromStdString(kOverflowingFlow));
    if (!open) QVERIFY(window.Editor() == nullptr);
    QCOMPARE(window.Cell(kColEndPressure, 1), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColStartPressure, 2), QStringLiteral("2998,21"));
    QCOMPARE(window.Cell(kColEndPressure, 3), QStringLiteral("old"));
  }

  // A digit taken by the editor can make its row fail (the key's own pass still read the shorter
  // text): the message shows once, after the key, and the window goes on working.
  void errorAfterTheEditorTookTheKey() {
    const std::string nines(153, '9');  // one more digit and the pressure drop overflows
    EditingWindow window({{"1", "2", "0,3", "100", "сталь", "25", "3000"},
                          {"2", "3", nines, "100", "сталь", "25", ""}});
    window.SetCategory(2);
    window.Click(kColFlow, 2);
    OpenEditor(window);
    QVERIFY(window.Editor() != nullptr);

    DialogScript boxes;
    window.Type(QStringLiteral("9"));
    QTRY_COMPARE(boxes.Count(), 1);
    norvan::testing::SettlePostedEvents();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Texts().front(), QStringLiteral("Floating point overflow"));
    QCOMPARE(window.Cell(kColFlow, 2), QString::fromStdString(nines + "9"));
    QCOMPARE(window.Cell(kColEndPressure, 1), QStringLiteral("2998,21"));
    // Still alive and still editing: the next key goes through as usual.
    window.Click(kColLength, 1);
    QCOMPARE(window.Hint(), QStringLiteral("Протяженность участка L, м"));
  }

  // Enter opens the editor on a flow or length cell and closes it again; every change of the
  // editor's text is in the cell at once and recalculates, so the row is computed while typing.
  void typingRecalculatesAtEveryChange() {
    EditingWindow window({{"1", "2", "0,3", "", "сталь", "25", "3000"}});
    window.SetCategory(2);
    window.Click(kColLength, 1);
    window.Key(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(window.Editor() != nullptr);
    window.Type(QStringLiteral("1"));
    QCOMPARE(window.Cell(kColLength, 1), QStringLiteral("1"));
    const QString afterOneMetre = window.Cell(kColEndPressure, 1);
    QVERIFY2(!afterOneMetre.isEmpty(), "computed as soon as the length is there");
    window.Type(QStringLiteral("00"));
    QCOMPARE(window.Cell(kColLength, 1), QStringLiteral("100"));
    QCOMPARE(window.Cell(kColEndPressure, 1), QStringLiteral("2998,21"));
    window.Key(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(window.Editor() == nullptr);
    QCOMPARE(window.Cell(kColLength, 1), QStringLiteral("100"));
    QCOMPARE(QApplication::focusWidget(), Ctl(window.form).StringGrid1);
    // Enter where typing is off opens nothing.
    window.Click(kColMaterial, 1);
    window.Key(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(window.Editor() == nullptr);
  }

  // Tab from the length column into the material column is a selection there: the editor hands
  // its text to the cell and the material advances, as a click would.
  void tabIntoMaterial_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("from the editor") << true;
    QTest::newRow("from a closed cell") << false;
  }

  void tabIntoMaterial() {
    QFETCH(bool, open);
    EditingWindow window({{"1", "2", "0,3", "12", "", "25", "3000"}});
    window.Click(kColLength, 1);
    if (open) {
      OpenEditor(window);
      window.Type(QStringLiteral("5"));
    }
    window.Key(Qt::Key_Tab, QStringLiteral("\t"));
    QVERIFY(window.Editor() == nullptr);
    QCOMPARE(window.form.Col(), kColMaterial);
    QCOMPARE(window.Cell(kColLength, 1), open ? QStringLiteral("125") : QStringLiteral("12"));
    QCOMPARE(window.Cell(kColMaterial, 1), QStringLiteral("полиэтилен"));
    QCOMPARE(window.Cell(kColDiameter, 1), QString());
    QCOMPARE(window.form.Document().MaterialClicks(), 1);
    // Shift+Tab back into the length column: a selection again, typing is on there.
    window.Key(Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
    QCOMPARE(window.form.Col(), kColLength);
    QVERIFY(window.form.GridEditing());
  }

  // Up and Down leave the editor for the next row; Esc leaves it open, as any swallowed key.
  void arrowsAndEscInTheEditor() {
    EditingWindow window({{"1", "2", "12"}, {"1", "3", "4"}});
    window.Click(kColFlow, 1);
    OpenEditor(window);
    window.Type(QStringLiteral("3"));
    window.Key(Qt::Key_Escape, QStringLiteral("\x1b"));
    QVERIFY(window.Editor() != nullptr);
    window.Key(Qt::Key_Down);
    QVERIFY(window.Editor() == nullptr);
    QCOMPARE(window.form.Row(), 2);
    QCOMPARE(window.Cell(kColFlow, 1), QStringLiteral("123"));
    // Left and Right move the caret inside the editor, not the current cell.
    OpenEditor(window);
    window.Key(Qt::Key_Left);
    window.Type(QStringLiteral("9"));
    QCOMPARE(window.Cell(kColFlow, 2), QStringLiteral("94"));
    QCOMPARE(window.form.Col(), kColFlow);
  }

  // Nothing reaches the cell around the filter: no paste by keys or the middle button, no menu, no
  // composed input.
  void noWayAroundTheFilter() {
    EditingWindow window({{"1", "2", "12"}});
    window.Click(kColFlow, 1);
    OpenEditor(window);
    QLineEdit* editor = window.Editor();
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QApplication::clipboard()->setText(QStringLiteral("999"), QClipboard::Selection);
    window.Key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    window.Key(Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    window.Key(Qt::Key_Insert, QString(), Qt::ShiftModifier);
    QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, editor->rect().center());
    QCOMPARE(window.Cell(kColFlow, 1), QStringLiteral("12"));
    QCOMPARE(editor->text(), QStringLiteral("12"));

    QContextMenuEvent menu(QContextMenuEvent::Mouse, editor->rect().center(),
                           editor->mapToGlobal(editor->rect().center()));
    QApplication::sendEvent(editor, &menu);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(editor->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!editor->acceptDrops());

    // The text an input method commits is filtered as typed keys, in the editor and in a closed
    // cell, where the grid would otherwise search its cells for it and move to another one.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("9x"));
    QApplication::sendEvent(editor, &composed);
    QCOMPARE(window.Cell(kColFlow, 1), QStringLiteral("129"));
    window.Key(Qt::Key_Return, QStringLiteral("\r"));
    QVERIFY(window.Editor() == nullptr);
    composed.setCommitString(QStringLiteral("1"));
    QApplication::sendEvent(Ctl(window.form).StringGrid1, &composed);
    QCOMPARE(window.form.Col(), kColFlow);
    QCOMPARE(window.Cell(kColFlow, 1), QStringLiteral("1"));
  }
};

QTEST_MAIN(EditingKeysTest)
#include "test_editing_keys.moc"
