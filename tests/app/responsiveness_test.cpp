// The window answers while a module runs a round that takes minutes: the
// event loop stays free, menus open, the status says a long round is running,
// Stop stops it within a generous bound, and the window closes at once.

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "app/main_window.h"
#include "engine/factory_commands.h"
#include "state/module.h"
#include "support/endless_round.h"
#include "test_window.h"

namespace vm {
namespace {

// Generous: the window is meant to answer within 100 ms, but a loaded test
// machine may stall it for a while; without the runner each of these waits
// would be the minutes the round takes.
constexpr int kAnswerBoundMs = 1000;

// A factory whose round is minutes of work.
void MakeEndlessRound(Module& m) { test::MakeRoundEndless(AddFactory(m, 538, 396)); }

// How long the event loop takes to run a timer that is due at once.
qint64 EventLoopLatencyMs() {
  QElapsedTimer clock;
  clock.start();
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  while (!ran && clock.elapsed() < 10 * kAnswerBoundMs) QTest::qWait(1);
  return clock.elapsed();
}

}  // namespace

class ResponsivenessTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

 private slots:
  void init() {
    QVERIFY(test::OpenTestWindow(window));
    window->Runner().Call(MakeEndlessRound);
    window->Execute(Command::Run);
  }
  void cleanup() { window.reset(); }

  void theWindowAnswersAndStopStopsDuringALongRound() {
    QTRY_VERIFY_WITH_TIMEOUT(window->BusyLabel()->isVisible(), 5000);
    QVERIFY(window->BusyLabel()->text().contains(QStringLiteral("factory 1 of 1")));
    QVERIFY(EventLoopLatencyMs() < kAnswerBoundMs);

    QMenu* moduleMenu = window->Menus()[2];
    QElapsedTimer clock;
    clock.start();
    moduleMenu->popup(window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(moduleMenu->isVisible(), kAnswerBoundMs);
    QVERIFY(window->ActionFor(Command::Stop)->isEnabled());
    moduleMenu->hide();

    clock.restart();
    window->Execute(Command::Stop);
    QTRY_VERIFY_WITH_TIMEOUT(window->View().Running == 0, 2 * kAnswerBoundMs);
    qInfo("Stop took effect after %lld ms", static_cast<long long>(clock.elapsed()));
    QVERIFY(!window->BusyLabel()->isVisible());
    QVERIFY(window->ActionFor(Command::Run)->isEnabled());
  }

  void closingDuringALongRoundEndsAtOnce() {
    QTest::qWait(200);
    QElapsedTimer clock;
    clock.start();
    window->close();
    window.reset();
    QVERIFY(clock.elapsed() < 2 * kAnswerBoundMs);
  }
};

}  // namespace vm

QTEST_MAIN(vm::ResponsivenessTest)
#include "responsiveness_test.moc"
