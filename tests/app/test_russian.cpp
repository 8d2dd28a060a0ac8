// Every dialog the program shows speaks Russian, Qt's own buttons and file dialogs included
// (Qt's Russian catalogue is loaded at start, whatever the system's locale).

#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "TestSupport.h"

namespace {

// The words a user reads on a dialog's buttons, its tool buttons' tips and its lists' headers,
// with any of them in Latin letters listed.
QStringList LatinWords(QWidget* dialog) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
  QStringList texts;
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    texts << button->text().remove(QLatin1Char('&')) << button->toolTip();
  }
  for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
    if (!header->isVisible() || header->model() == nullptr) continue;
    for (int section = 0; section < header->count(); ++section)
      if (!header->isSectionHidden(section))
        texts << header->model()->headerData(section, header->orientation()).toString();
  }
  QStringList found;
  for (const QString& text : texts)
    if (text.contains(latin)) found << text;
  return found;
}

// Answers the dialogs that open, recording the Latin words of each and the buttons' texts.
class Reader : public QObject {
 public:
  explicit Reader(std::function<void(QWidget*)> answer = {}) : answer_(std::move(answer)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || seen_.contains(modal)) return;
      seen_ << modal;
      QTimer::singleShot(50, modal, [this, target = QPointer<QWidget>(modal)] {
        if (!target) return;
        latin_ << LatinWords(target);
        for (QAbstractButton* button : target->findChildren<QAbstractButton*>())
          if (button->isVisible() && !button->text().isEmpty())
            buttons_ << button->text().remove(QLatin1Char('&'));
        if (answer_)
          answer_(target);
        else
          norvan::testing::Cancel()(target);
      });
    });
    timer_.start(5);
  }
  int Count() const { return static_cast<int>(seen_.size()); }
  const QStringList& Latin() const { return latin_; }
  const QStringList& Buttons() const { return buttons_; }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  QList<QPointer<QWidget>> seen_;
  QStringList latin_;
  QStringList buttons_;
};

}  // namespace

class RussianTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { norvan::testing::SetUpApplication(); }

  void everyDialog_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("name of a new calculation") << "N3" << QStringList{"Отмена"};
    QTest::newRow("new calculation over an open one") << "N3 again" << QStringList{"Да", "Нет"};
    QTest::newRow("open") << "FileOpen" << QStringList{"Открыть", "Отмена"};
    QTest::newRow("save as") << "FileSaveAs" << QStringList{"Сохранить", "Отмена"};
    QTest::newRow("report") << "FileReport" << QStringList{"Сохранить", "Отмена"};
    QTest::newRow("about") << "N6" << QStringList{};
    QTest::newRow("help") << "N9" << QStringList{};
    QTest::newRow("print without a printer") << "N10" << QStringList{};
  }

  // Each dialog's buttons, tips and list headers read in Russian.
  void everyDialog() {
    QFETCH(QString, action);
    QFETCH(QStringList, buttons);
    TForm1 form;
    QVERIFY(ShowForm(form));
    if (action == QStringLiteral("N3 again")) {
      DialogScript names;
      names.Then(EnterText(QStringLiteral("Сеть")));
      Ctl(form).N3->trigger();
      action = QStringLiteral("N3");
    }
    Reader reader;
    form.findChild<QAction*>(action)->trigger();
    QTRY_VERIFY(reader.Count() >= 1);
    SettlePostedEvents();
    QVERIFY2(reader.Latin().isEmpty(), qPrintable(reader.Latin().join(QStringLiteral(" | "))));
    for (const QString& button : buttons)
      QVERIFY2(reader.Buttons().contains(button),
               qPrintable(reader.Buttons().join(QLatin1Char(','))));
  }

  // The box that shows an error.
  void errorBox() {
    Reader reader;
    QTimer::singleShot(0,
                       [] { norvan::app::ShowError("'x' is not a valid floating point value"); });
    QTRY_COMPARE(reader.Count(), 1);
    SettlePostedEvents();
    QVERIFY2(reader.Latin().isEmpty(), qPrintable(reader.Latin().join(QStringLiteral(" | "))));
  }
};

QTEST_MAIN(RussianTest)
#include "test_russian.moc"
