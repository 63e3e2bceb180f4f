// Record Session in the window, replay with the renderer: the replayed
// canvas is the window's canvas, byte for byte, with the same seed, also
// when the run was restarted while it was recorded.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/factory_marker.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/run_status_bar.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {

class SessionRecordingTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  QTemporaryDir dir;

  // Counts from the view of the moment: at cycle 5, a call with 3 waits for cycle 8 or later.
  void WaitForCycles(int more) {
    const int from = window->View().CycleCount;
    QTRY_VERIFY_WITH_TIMEOUT(window->View().CycleCount >= from + more, 20000);
  }

  void DragFirstMarker() {
    FactoryMarker* marker = window->MarkerOf(window->View().Factories[0].factory);
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 20), marker->mapToGlobal(QPointF(40, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(40, 20));
  }

  // Stops the module and the recording and replays the session with the
  // renderer: the replayed canvas must be the window's. The session's text
  // is left in `recorded`.
  void StopAndReplay(const QString& module, QByteArray& recorded) {
    window->Execute(Command::Stop);
    window->Settle();
    window->Execute(Command::StopRecording);
    window->Settle();
    const QString session = dir.filePath(QStringLiteral("session.vmr"));
    QFile text(session);
    QVERIFY(text.open(QIODevice::ReadOnly));
    recorded = text.readAll();
    const std::vector<std::uint8_t> shown = test::Read(*window, [](Module& m) { return m.canvas.Block(0); });

    const QString replayed = dir.filePath(QStringLiteral("replayed.bmp"));
    QProcess render;
    render.start(QStringLiteral(VISTAMILL_RENDER_EXE),
                 {module, QStringLiteral("--replay"), session, QStringLiteral("--out"), replayed});
    QVERIFY(render.waitForFinished(60000));
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    QFile file(replayed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == shown);
  }

  QString StartRecording() {
    const QString module = dir.filePath(QStringLiteral("session.vmd"));
    QFile::remove(module);
    if (!QFile::copy(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/play.vmd"), module)) return {};
    window->OpenModulePath(module);
    window->Settle();
    window->Execute(Command::RecordSession);
    window->Settle();
    return module;
  }

 private slots:
  void init() {
    StartOptions options;
    options.seed = 31;
    QVERIFY(test::OpenTestWindow(window, &dialogs, options));
  }
  void cleanup() { window.reset(); }

  void theRendererReplaysWhatTheWindowDrew() {
    const QString module = StartRecording();
    QVERIFY(!module.isEmpty());
    // The window says it records, and the menu offers to stop.
    QVERIFY(window->Status()->Recording()->isVisible());
    QVERIFY(!window->ActionFor(Command::RecordSession)->isVisible());
    QVERIFY(window->ActionFor(Command::StopRecording)->isVisible());
    WaitForCycles(3);
    // A drag of the first marker and a move of the first interactive bar.
    DragFirstMarker();
    WaitForCycles(3);
    window->Interactive()->Bar(0)->setValue(12345);
    WaitForCycles(3);
    QByteArray recorded;
    StopAndReplay(module, recorded);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!window->Status()->Recording()->isVisible());
    QVERIFY(window->ActionFor(Command::RecordSession)->isVisible());
    QVERIFY(!window->ActionFor(Command::StopRecording)->isVisible());
    QVERIFY(recorded.contains("seed 31"));
    QVERIFY(recorded.contains(" marker-move 0 "));
    QVERIFY(recorded.contains(" interactive -1 1 12345 "));
  }

  void aRecordingThroughRestartsReplaysWhatTheWindowDrew() {
    // Module > Restart, then Stop, Clear and Run: each Run sets the cycle
    // count back to 0, and the events after it count from there again.
    const QString module = StartRecording();
    QVERIFY(!module.isEmpty());
    WaitForCycles(20);
    DragFirstMarker();
    WaitForCycles(3);
    window->Execute(Command::Restart);
    window->Settle();
    window->Interactive()->Bar(0)->setValue(23456);
    WaitForCycles(3);
    window->Execute(Command::Stop);
    window->Execute(Command::Clear);
    window->Execute(Command::Run);
    window->Settle();
    DragFirstMarker();
    WaitForCycles(3);
    QByteArray recorded;
    StopAndReplay(module, recorded);
    if (QTest::currentTestFailed()) return;
    QVERIFY(recorded.contains(" restart -1 "));
    QVERIFY(recorded.contains(" clear -1 "));
    QVERIFY(recorded.contains(" run -1 "));
    QCOMPARE(recorded.count("\nreset "), 2);
  }

  void closingTheWindowOrOpeningAnotherModuleWritesTheSession() {
    const QString session = dir.filePath(QStringLiteral("session.vmr"));
    for (const bool close : {false, true}) {
      QFile::remove(session);
      QVERIFY(!StartRecording().isEmpty());
      WaitForCycles(3);
      if (close) {
        QVERIFY(window->close());
      } else {
        window->OpenModulePath(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd"));
      }
      window->Settle();
      QFile text(session);
      QVERIFY2(text.open(QIODevice::ReadOnly), close ? "closed" : "another module");
      QVERIFY(text.readAll().startsWith("vistamill-session 2\nseed 31\n"));
    }
  }
};

}  // namespace vm

QTEST_MAIN(vm::SessionRecordingTest)
#include "session_recording_test.moc"
