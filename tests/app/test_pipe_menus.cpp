// The diameter menus as a selection of the diameter cell opens them: which menu for which
// material, where it opens, what each item writes and that the row is recalculated.

#include <QMenu>
#include <QTest>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;

namespace {
const QString kSdr9 = QStringLiteral("для трубы SDR 9 ...");
const QString kSdr11 = QStringLiteral("для трубы SDR 11 ...");
const QString kSdr17 = QStringLiteral("для трубы SDR 17,6 ...");
}  // namespace

class PipeMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  // Picks answer the menus in the order they open; an empty pick closes a menu unpicked.
  void diameterByMaterial_data() {
    QTest::addColumn<QString>("material");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<double>("sdr");
    const QStringList steel{"PopupMenu2"}, pe{"PopupMenu3", "PopupMenu4"}, none;
    // clang-format off
    QTest::newRow("steel 25")            << "сталь" << QStringList{"25"} << steel << "25" << 0.0;
    QTest::newRow("steel 32")            << "сталь" << QStringList{"32"} << steel << "32" << 0.0;
    QTest::newRow("used steel 40")       << "б/у сталь" << QStringList{"40"} << steel << "40" << 0.0;
    QTest::newRow("steel, closed")       << "сталь" << QStringList{""} << steel << "old" << 0.0;
    QTest::newRow("SDR 9, outer 50")     << "полиэтилен" << QStringList{kSdr9, "50"} << pe << "38,89" << 9.0;
    QTest::newRow("SDR 9, outer 63")     << "полиэтилен" << QStringList{kSdr9, "63"} << pe << "49,00" << 9.0;
    QTest::newRow("SDR 11, outer 50")    << "полиэтилен" << QStringList{kSdr11, "50"} << pe << "40,91" << 11.0;
    QTest::newRow("SDR 11, outer 63")    << "полиэтилен" << QStringList{kSdr11, "63"} << pe << "51,55" << 11.0;
    QTest::newRow("SDR 17,6, outer 50")  << "полиэтилен" << QStringList{kSdr17, "50"} << pe << "44,32" << 17.6;
    QTest::newRow("SDR 17,6, outer 63")  << "полиэтилен" << QStringList{kSdr17, "63"} << pe << "55,84" << 17.6;
    QTest::newRow("SDR, outer closed")   << "полиэтилен" << QStringList{kSdr11, ""} << pe << "old" << 11.0;
    QTest::newRow("SDR menu closed")     << "полиэтилен" << QStringList{""} << QStringList{"PopupMenu3"} << "old" << 0.0;
    QTest::newRow("no material")         << "" << QStringList{} << none << "old" << 0.0;
    QTest::newRow("capital letter")      << "Сталь" << QStringList{} << none << "old" << 0.0;
    QTest::newRow("trailing blank")      << "полиэтилен " << QStringList{} << none << "old" << 0.0;
    // clang-format on
  }

  void diameterByMaterial() {
    QFETCH(QString, material);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, menus);
    QFETCH(QString, diameter);
    QFETCH(double, sdr);
    EditingWindow window({{"1", "2"}, {"1", "3", "", "", "", "old"}});
    window.form.Document().Table().SetCell(kColMaterial, 2, material.toStdString());
    PopupScript script;
    for (const QString& pick : picks) script.Then(pick);
    window.Click(kColDiameter, 2);

    QStringList opened;
    for (const PopupScript::Seen& seen : script.Menus()) {
      opened << seen.name;
      QCOMPARE(seen.position, window.Outer() + QPoint(439, 144 + 24 * 2));
    }
    QCOMPARE(opened, menus);
    QCOMPARE(window.Cell(kColDiameter, 2), diameter);
    QCOMPARE(static_cast<double>(window.form.Document().SdrRatio()), sdr);
    QCOMPARE(window.Cell(kColEndPressure, 2), QString());  // the row is not complete
  }

  void menuItems() {
    EditingWindow window({{"1", "2", "", "", "полиэтилен"}, {"1", "3", "", "", "сталь"}});
    PopupScript script;
    script.Then(kSdr9).Then(QString()).Then(QString());
    window.Click(kColDiameter, 1);
    window.Click(kColDiameter, 2);
    QCOMPARE(script.Menus().size(), size_t(3));
    QCOMPARE(script.Menus()[0].items, (QStringList{kSdr9, kSdr11, kSdr17}));
    QCOMPARE(script.Menus()[1].items, (QStringList{"50", "63"}));
    QCOMPARE(script.Menus()[2].items, (QStringList{"25", "32", "40"}));
  }

  // A diameter picked for a complete row recomputes it at once (the worked examples of the
  // section calculation give the end pressures), overwriting the diameter it had.
  void pickRecalculates_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("endPressure");
    QTest::newRow("steel 32 -> 25, low pressure")
        << 2 << QStringList{"0,3", "100", "сталь", "32", "3000"} << QStringList{"25"} << "2998,21";
    QTest::newRow("used steel, low pressure")
        << 2 << QStringList{"5", "100", "б/у сталь", "40", "3000"} << QStringList{"25"}
        << "2317,87";
    QTest::newRow("SDR 9 and 50, high pressure")
        << 0 << QStringList{"100", "500", "полиэтилен", "", "0,6"} << QStringList{kSdr9, "50"}
        << "0,59";
    QTest::newRow("SDR 17,6 and 63, medium pressure")
        << 1 << QStringList{"30", "1000", "полиэтилен", "25", "0,3"} << QStringList{kSdr17, "63"}
        << "0,30";
  }

  void pickRecalculates() {
    QFETCH(int, category);
    QFETCH(QStringList, row);
    QFETCH(QStringList, picks);
    QFETCH(QString, endPressure);
    EditingWindow window;
    norvan::testing::RowTexts texts{"1", "2"};
    for (const QString& text : row) texts.push_back(text.toStdString());
    window.SetRows({texts});
    window.SetCategory(category);
    PopupScript script;
    for (const QString& pick : picks) script.Then(pick);
    window.Click(kColDiameter, 1);
    QCOMPARE(window.Cell(kColEndPressure, 1), endPressure);
  }
};

QTEST_MAIN(PipeMenusTest)
#include "test_pipe_menus.moc"
