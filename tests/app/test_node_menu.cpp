// The node menu beyond a dozen rows: row 1's menu has no entries and is not shown (an empty popup
// would take the next click); a menu taller than the screen is one column that scrolls, every
// entry reachable on the screen; digits typed while it is open move to that node.

#include <QScreen>
#include <QTest>

#include "test_editing_fixture.h"

using norvan::testing::EditingWindow;
using norvan::testing::RowTexts;

namespace {

// Rows 1 .. count, each starting at the node before it; none complete (no pass changes them).
std::vector<RowTexts> Chain(int count) {
  std::vector<RowTexts> rows;
  for (int r = 1; r <= count; ++r) rows.push_back({std::to_string(r), std::to_string(r + 1)});
  return rows;
}

// Runs `check` on the node menu once it is open, then closes it or lets it be (keys decide).
class OpenMenu : public QObject {
 public:
  explicit OpenMenu(std::function<void(QMenu*)> check) : check_(std::move(check)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || seen_) return;
      seen_ = true;
      QPointer<QMenu> target(menu);
      QTimer::singleShot(0, menu, [this, target] {
        if (target) check_(target);
      });
    });
    timer_.start();
  }
  bool Seen() const { return seen_; }

 private:
  std::function<void(QMenu*)> check_;
  QTimer timer_;
  bool seen_ = false;
};

}  // namespace

class NodeMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  // No menu for row 1; the click after it reaches its cell and the arrow keys move on.
  void rowOneShowsNoMenu() {
    EditingWindow window({{"1", "2"}});
    bool popupSeen = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch,
            [&] { popupSeen = popupSeen || QApplication::activePopupWidget() != nullptr; });
    watch.start(1);
    window.Click(kColStartNode, 1);
    SettlePostedEvents();
    QVERIFY(!popupSeen);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    window.Click(kColFlow, 1);
    QCOMPARE(window.form.Col(), kColFlow);
    window.Key(Qt::Key_Right);
    QCOMPARE(window.form.Col(), kColLength);
  }

  // Rows 500 and 2,000 of 2,000: the menu stays on the screen in one column, and every entry can
  // be brought into it.
  void longMenuEveryEntryReachable_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("row 500") << 500;
    QTest::newRow("row 2000") << 2000;
  }

  void longMenuEveryEntryReachable() {
    QFETCH(int, row);
    EditingWindow window;
    window.SetRows(Chain(2000));
    QStringList problems;
    int checked = 0;
    OpenMenu open([&](QMenu* menu) {
      const QRect screen = menu->screen()->availableGeometry();
      const QList<QAction*> entries = menu->actions();
      int column = -1;
      for (QAction* entry : entries) {
        menu->setActiveAction(entry);
        const QRect place = menu->actionGeometry(entry);
        const QRect onScreen(menu->mapToGlobal(place.topLeft()), place.size());
        if (!menu->rect().contains(place) || !screen.contains(onScreen))
          problems << QStringLiteral("entry %1 at %2, the menu %3 on the screen %4")
                          .arg(entry->text(), QDebug::toString(onScreen),
                               QDebug::toString(menu->geometry()), QDebug::toString(screen));
        if (column >= 0 && place.x() != column)
          problems << QStringLiteral("entry %1 in another column").arg(entry->text());
        column = place.x();
        ++checked;
        if (problems.size() > 5) break;
      }
      menu->close();
    });
    window.Click(kColStartNode, row);
    QTRY_VERIFY(open.Seen());
    SettlePostedEvents();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(checked, row);
  }

  // «1500» and Enter pick node 1,500; Backspace takes a digit back.
  void typedNumberPicksItsNode() {
    EditingWindow window;
    window.SetRows(Chain(2000));
    QString active;
    OpenMenu open([&](QMenu* menu) {
      for (const char* key : {"1", "5", "0", "9"}) TypeKey(menu, KeyOf(QLatin1Char(*key)), key);
      TypeKey(menu, Qt::Key_Backspace, QStringLiteral("\b"));
      TypeKey(menu, Qt::Key_0, QStringLiteral("0"));
      active = menu->activeAction() != nullptr ? menu->activeAction()->text() : QString();
      TypeKey(menu, Qt::Key_Return, QStringLiteral("\r"));
    });
    window.Click(kColStartNode, 1800);
    QTRY_VERIFY(open.Seen());
    SettlePostedEvents();
    QCOMPARE(active, QStringLiteral("1500"));
    QCOMPARE(window.Cell(kColStartNode, 1800), QStringLiteral("1500"));
  }
};

QTEST_MAIN(NodeMenuTest)
#include "test_node_menu.moc"
