// The random drive: the real window driven by seeded random events (RandomDrive.h), its
// invariants checked after every event, and at the end every complete row held against the
// passes written as plain loops.
//
//   NORVAN_DRIVE_SEED=7           one seed instead of the fixed ones
//   NORVAN_DRIVE_SEEDS=1,2,3      several
//   NORVAN_DRIVE_EVENTS=100000    events per seed
//   NORVAN_DRIVE_LOG=1            every event printed as it is run (for a crash)
//   NORVAN_DRIVE_MINIMISE=1       on a finding, the shortest sub-sequence found that still gives it
//   NORVAN_DRIVE_SKIP=caption,headers,own-file
//                                 to look past a known finding: the caption's mark of unsaved
//                                 changes, the pressure headers of the category selected left
//                                 unchecked; the window's own file refused on reading it back
//                                 taken as known (the kinds of refusal are listed)
//
// A finding names the seed, the event and the events before it.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "RandomDrive.h"

using norvan::drive::Drive;
using norvan::drive::Event;
using norvan::drive::Kind;

namespace {

// Events per seed in the suite: a few thousand in all; fewer under the sanitizers, which run
// the window many times slower.
#ifdef NORVAN_DRIVE_SANITIZED
constexpr long long kSuiteEvents = 500;
#else
constexpr long long kSuiteEvents = 1000;
#endif
// Events between two runs of the passes in the window that are held against the plain loops.
constexpr long long kCheckpointEvents = 100;
const QList<quint64> kSuiteSeeds = {20240601, 7, 1931};

long long EventsPerSeed() {
  bool ok = false;
  const long long events = qEnvironmentVariable("NORVAN_DRIVE_EVENTS").toLongLong(&ok);
  return ok && events > 0 ? events : kSuiteEvents;
}

QList<quint64> Seeds() {
  QList<quint64> seeds;
  QString list = qEnvironmentVariable("NORVAN_DRIVE_SEEDS");
  if (list.isEmpty()) list = qEnvironmentVariable("NORVAN_DRIVE_SEED");
  for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const quint64 seed = item.trimmed().toULongLong(&ok);
    if (ok) seeds << seed;
  }
  return seeds.isEmpty() ? kSuiteSeeds : seeds;
}

// The offscreen platform notes every raise, keyboard grab and size hint of a popup or dialog;
// thousands of them would bury the drive's own report.
QtMessageHandler previousHandler = nullptr;
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
    return;
  previousHandler(type, context, message);
}

void SkipChecks(Drive& drive) {
  const QString skip = qEnvironmentVariable("NORVAN_DRIVE_SKIP");
  if (skip.contains(QLatin1String("caption"))) drive.SkipCaptionCheck();
  if (skip.contains(QLatin1String("own-file"))) drive.SkipOwnFileCheck();
  if (skip.contains(QLatin1String("headers"))) drive.SkipHeaderCheck();
}

// The checks after event i; now and then also the passes once more in the window, held against
// the plain loops as after the last event.
QString CheckAfter(Drive& drive, long long i) {
  QString failed = drive.Check(i);
  if (failed.isEmpty() && (i + 1) % kCheckpointEvents == 0) {
    failed = drive.FinalPass();
    if (!failed.isEmpty()) failed = QStringLiteral("at a checkpoint: ") + failed;
  }
  return failed;
}

struct Finding {
  long long event = -1;  // the event after which a check failed; -1 for none
  QString what;
};

// Runs the events on a fresh window, checking after each; the first finding, if any.
Finding Replay(const std::vector<Event>& events, quint64 seed) {
  // A folder of its own: the files an earlier run saved would change the dialogs' questions.
  QTemporaryDir folder;
  Drive drive(seed, folder.path());
  SkipChecks(drive);
  if (!drive.Start()) return {0, QStringLiteral("the window did not show")};
  for (std::size_t i = 0; i < events.size(); ++i) {
    drive.Run(events[i], static_cast<long long>(i));
    const QString failed = CheckAfter(drive, static_cast<long long>(i));
    if (!failed.isEmpty()) return {static_cast<long long>(i), failed};
  }
  const QString final = drive.FinalPass();
  if (!final.isEmpty()) return {static_cast<long long>(events.size()), final};
  return {};
}

// The kind of a finding, without the numbers that change from one sequence to another.
QString FindingKind(const QString& what) {
  QString kind = what;
  kind.remove(QRegularExpression(QStringLiteral("'[^']*'|[0-9]+")));
  return kind;
}

// Delta debugging over the events: drops chunks while the same kind of finding remains.
std::vector<Event> Minimise(std::vector<Event> events, quint64 seed, const QString& kind) {
  auto reproduces = [&](const std::vector<Event>& candidate) {
    const Finding finding = Replay(candidate, seed);
    return finding.event >= 0 && FindingKind(finding.what) == kind;
  };
  std::size_t chunks = 2;
  while (events.size() >= 2) {
    const std::size_t size = (events.size() + chunks - 1) / chunks;
    bool reduced = false;
    for (std::size_t start = 0; start < events.size(); start += size) {
      std::vector<Event> candidate(events.begin(), events.begin() + start);
      candidate.insert(candidate.end(), events.begin() + std::min(events.size(), start + size),
                       events.end());
      if (!candidate.empty() && reproduces(candidate)) {
        events = std::move(candidate);
        chunks = std::max<std::size_t>(chunks - 1, 2);
        reduced = true;
        break;
      }
    }
    if (!reduced) {
      if (size == 1) break;
      chunks = std::min(events.size(), chunks * 2);
    }
  }
  return events;
}

}  // namespace

class RandomDriveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    norvan::testing::SetUpApplication();
    previousHandler = qInstallMessageHandler(DropPlatformNotes);
  }

  void drive_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : Seeds()) QTest::addRow("seed %llu", seed) << seed;
  }

  void drive() {
    QFETCH(quint64, seed);
    const long long count = EventsPerSeed();
    const bool log = !qEnvironmentVariable("NORVAN_DRIVE_LOG").isEmpty();
    qInfo("random drive: seed %llu, %lld events (NORVAN_DRIVE_SEED=%llu NORVAN_DRIVE_EVENTS=%lld)",
          seed, count, seed, count);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QElapsedTimer clock;
    clock.start();

    std::vector<Event> events;
    Finding finding;
    {
      Drive drive(seed, folder.path());
      SkipChecks(drive);
      QVERIFY(drive.Start());
      for (long long i = 0; i < count; ++i) {
        const Event event = drive.Next();
        events.push_back(event);
        const QString done = drive.Run(event, i);
        if (log) qInfo("%s", qPrintable(done));
        const QString failed = CheckAfter(drive, i);
        if (!failed.isEmpty()) {
          finding = {i, failed};
          break;
        }
      }
      if (finding.event < 0) {
        const QString final = drive.FinalPass();
        if (!final.isEmpty()) finding = {count, QStringLiteral("after the final pass: ") + final};
      }
      if (finding.event < 0) {
        const QString left = drive.Leave();
        if (!left.isEmpty()) finding = {count, left};
      }

      const norvan::drive::Tally& tally = drive.Counts();
      QStringList kinds;
      for (int k = 0; k < static_cast<int>(Kind::kCount); ++k)
        kinds << QStringLiteral("%1 %2")
                     .arg(QLatin1String(norvan::drive::KindName(static_cast<Kind>(k))))
                     .arg(tally.byKind[k]);
      qInfo("seed %llu: %lld events in %.1f s (%lld with nothing to act on): %s", seed,
            tally.events, clock.elapsed() / 1000.0, tally.skipped, qPrintable(kinds.join(", ")));
      qInfo(
          "  %d dialogs and %d popups answered; rows appended %lld; at most %d rows, %d complete, "
          "%d branching; %lld comparisons with the plain loops (%lld with a complete row, %lld "
          "in an error state), %lld complete rows compared at the checkpoints and the end, %lld "
          "clicks on pressure cells compared",
          drive.Answers().Dialogs(), drive.Answers().Menus(), tally.appends, tally.mostRows,
          tally.mostCompleteRows, tally.mostBranches, tally.literalComparisons,
          tally.comparisonsWithComplete, tally.stateErrors, tally.completeRowsCompared,
          tally.clicksCompared);
      qInfo("  the calculation's file read back %lld times (%lld refused)", tally.filesRead,
            tally.ownFilesRefused);
      for (const auto& [kind, example] : tally.refusals)
        qInfo("    refused: %s", qPrintable(example));
      qInfo("  %lld states with a complete row one more pass changes; the first: %s",
            tally.oneEventBehind, qPrintable(tally.firstBehind));
      for (const auto& [text, times] : drive.Answers().BoxTexts())
        qInfo("  message box %dx: %s", times, qPrintable(text.left(90)));

      if (finding.event >= 0) {
        qWarning("FINDING with seed %llu after event #%lld: %s", seed, finding.event,
                 qPrintable(finding.what));
        qWarning("the events before it:");
        for (const QString& line : drive.Log()) qWarning("  %s", qPrintable(line));
        const norvan::SectionTable& table = drive.form.Document().Table();
        for (int row = 0; row < table.RowCount() && row < 40; ++row)
          qWarning("  table row %d: %s", row, qPrintable(norvan::drive::DescribeRow(table, row)));
      }
    }

    if (finding.event >= 0 && !qEnvironmentVariable("NORVAN_DRIVE_MINIMISE").isEmpty()) {
      if (finding.event < static_cast<long long>(events.size()))
        events.resize(static_cast<std::size_t>(finding.event) + 1);
      const std::vector<Event> shortest = Minimise(events, seed, FindingKind(finding.what));
      qWarning("shortest sequence found (%zu events):", shortest.size());
      QTemporaryDir replayFolder;
      Drive drive(seed, replayFolder.path());
      SkipChecks(drive);
      if (drive.Start()) {
        for (std::size_t i = 0; i < shortest.size(); ++i) {
          qWarning("  %s", qPrintable(drive.Run(shortest[i], static_cast<long long>(i))));
          const QString failed = CheckAfter(drive, static_cast<long long>(i));
          if (!failed.isEmpty()) {
            qWarning("  -> %s", qPrintable(failed));
            break;
          }
        }
      }
    }

    if (finding.event >= 0)
      QFAIL(qPrintable(
          QStringLiteral("seed %1, event #%2: %3").arg(seed).arg(finding.event).arg(finding.what)));
    qInfo("seed %llu: %lld random events without a finding", seed, count);
  }
};

// As QTEST_MAIN, but a long drive is given the time it needs: Qt Test ends a test function
// after five minutes unless QTEST_FUNCTION_TIMEOUT says otherwise.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    const long long events = static_cast<long long>(Seeds().size()) * EventsPerSeed();
    const long long milliseconds = std::max(300000LL, events * 100);  // 100 ms an event at most
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(milliseconds));
  }
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  RandomDriveTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  // Every line of a finding's log and of a logged drive is printed: no cap on messages.
  QStringList arguments = app.arguments();
  if (!arguments.contains(QLatin1String("-maxwarnings")))
    arguments << QStringLiteral("-maxwarnings") << QStringLiteral("0");
  return QTest::qExec(&test, arguments);
}

#include "test_random_drive.moc"
