// File > Play Along in the window: the bars follow the track's clock (set by
// the test, as no machine that runs the tests has a sound device), the map
// is shown and changed in Interactive Controls and saved beside the module,
// and a session recorded while playing along replays to the window's bytes.

#include "app/music/play_along.h"

#include <QAudioDevice>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/interactive_window.h"
#include "app/main_window.h"
#include "audio/music_bars.h"
#include "state/module.h"
#include "support/wav_file.h"
#include "test_window.h"

namespace vm {

// Export Video's answers: what it was offered is kept, the test's file and
// settings go back.
class ExportDialogs : public test::ScriptedDialogs {
 public:
  bool AskVideoExport(QWidget*, VideoExportRequest& r) override {
    offered = r;
    r.file = file;
    r.every = 2;
    r.video.fps = 10;
    r.seed = 42;
    return true;
  }
  QString file;
  VideoExportRequest offered;
};

class PlayAlongTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  QTemporaryDir dir;
  qint64 clockMs = 0;

  // Two seconds: a beat in the bass, then a tone in the treble.
  QString WriteTrack() {
    std::vector<float> samples;
    test::AddTone(samples, 44100, 90, 1.0, 0.6, true);
    test::AddTone(samples, 44100, 5000, 1.0, 0.3, true);
    const QString path = dir.filePath(QStringLiteral("track.wav"));
    test::WriteWav(path.toStdString(), 44100, 1, samples);
    return path;
  }

  QString CopyOfPlayModule() {
    const QString module = dir.filePath(QStringLiteral("play.vmd"));
    QFile::remove(module);
    QFile::remove(module + QStringLiteral(".audio"));  // the map an earlier test saved
    if (!QFile::copy(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/play.vmd"), module)) return {};
    QFile::setPermissions(module, QFile::ReadOwner | QFile::WriteOwner);
    return module;
  }

  // Starts playing the track with the test's clock; false when it did not start.
  bool StartPlaying(const QString& track, QString* notice = nullptr) {
    dialogs->files << track;
    window->Execute(Command::PlayAlong);
    PlayAlong* play = window->PlayingAlong();
    if (!play) return false;
    play->SetClockForTest([this] { return clockMs; });
    QSignalSpy started(play, &PlayAlong::Started);
    if (!started.wait(20000)) return false;
    if (notice) *notice = started.takeFirst().at(1).toString();
    return true;
  }

  // The bars after the track's clock reached ms.
  void PlayTo(qint64 ms) {
    clockMs = ms;
    window->PlayingAlong()->Tick();
    window->Settle();
  }

  void WaitForCycles(int more) {
    const int from = window->View().CycleCount;
    QTRY_VERIFY_WITH_TIMEOUT(window->View().CycleCount >= from + more, 20000);
  }

 private slots:
  void init() {
    StartOptions options;
    options.seed = 31;
    QVERIFY(test::OpenTestWindow(window, &dialogs, options));
    clockMs = 0;
  }
  void cleanup() { window.reset(); }

  void theBarsFollowTheTracksClock() {
    const QString track = WriteTrack();
    window->OpenModulePath(CopyOfPlayModule());
    window->Settle();
    QString notice;
    QVERIFY(StartPlaying(track, &notice));
    QVERIFY(window->PlayingAlong()->Active());
    // Without a sound output the track plays silently, and the window says so.
    if (QMediaDevices::audioOutputs().isEmpty()) QVERIFY(notice.startsWith(QStringLiteral("No sound output")));
    MonoTrack mono;
    QVERIFY(ReadMonoTrack(track.toStdString(), mono));
    const BandLevels levels = AnalyseTrack(mono, PlayAlong::kLevelsPerSecond);
    for (qint64 ms : {250, 500, 1500, 1900}) {
      PlayTo(ms);
      const FrameLevels& at = levels.frames[static_cast<std::size_t>(ms * PlayAlong::kLevelsPerSecond / 1000)];
      for (const auto& [bar, pos] : BarMoves(DefaultAudioMap(), at))
        QCOMPARE(InteractiveValue(window->View().Interactive, bar), static_cast<int>(pos));
    }
    // The bass bar is up during the beat and down during the treble.
    PlayTo(500);
    const int bassDuringBeat = InteractiveValue(window->View().Interactive, 2);
    PlayTo(1900);
    QVERIFY(InteractiveValue(window->View().Interactive, 2) < bassDuringBeat / 2);
    // At the track's end it stops by itself.
    QSignalSpy finished(window->PlayingAlong(), &PlayAlong::Finished);
    PlayTo(2500);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!window->PlayingAlong()->Active());
  }

  void aTrackThatCannotBeReadIsReportedInOneMessage() {
    const QString bad = dir.filePath(QStringLiteral("bad.wav"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a sound");
    file.close();
    dialogs->files << bad;
    window->Execute(Command::PlayAlong);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->messages.size(), 1, 20000);
    QVERIFY(dialogs->messages.front().startsWith(QStringLiteral("Cannot read audio track \"") + bad));
    QVERIFY(!window->PlayingAlong()->Active());
  }

  void theMapIsShownChangedAndSavedBesideTheModule() {
    const QString module = CopyOfPlayModule();
    window->OpenModulePath(module);
    window->Settle();
    InteractiveWindow* controls = window->Interactive();
    QCOMPARE(controls->BandLabel(1)->text(), QStringLiteral("bass"));  // the default map
    QCOMPARE(controls->BandLabel(8)->text(), QString());
    controls->ChooseBand(9, Band::High);
    controls->ChooseBand(2, std::nullopt);
    QCOMPARE(controls->BandLabel(8)->text(), QStringLiteral("high"));
    QCOMPARE(controls->BandLabel(1)->text(), QString());
    AudioMap saved;
    bool found = false;
    QVERIFY(ReadAudioMapFile(AudioMapPathOf(module.toStdString()), saved, found));
    QVERIFY(found);
    QCOMPARE(QString::fromStdString(AudioMapLine(saved)),
             QStringLiteral("1=sub,3=low-mid,4=mid,5=high-mid,6=presence,7=brilliance,8=level,9=high"));
    // Opened again, the module's bars follow its map.
    window->OpenModulePath(module);
    window->Settle();
    QCOMPARE(controls->BandLabel(8)->text(), QStringLiteral("high"));
  }

  void exportVideoOffersTheTrackAndMakesTheRenderersMusicVideo() {
    auto script = std::make_unique<ExportDialogs>();
    ExportDialogs* exportDialogs = script.get();
    dialogs = script.get();
    window->SetDialogs(std::move(script));
    const QString module = CopyOfPlayModule();
    window->OpenModulePath(module);
    window->Settle();
    const QString track = WriteTrack();
    QVERIFY(StartPlaying(track));
    window->PlayingAlong()->Stop();
    // The export runs the module as it is now (its bars where the track left
    // them); the renderer reads it from its file.
    window->Execute(Command::SaveModule);
    window->Settle();
    exportDialogs->file = dir.filePath(QStringLiteral("export.mp4"));
    window->Execute(Command::ExportVideo);
    window->Settle();
    QCOMPARE(exportDialogs->offered.track, track);
    QVERIFY(exportDialogs->offered.map == DefaultAudioMap());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(exportDialogs->file), 60000);
    QTRY_VERIFY(window->findChildren<QProgressDialog*>().isEmpty());
    QVERIFY(dialogs->messages.isEmpty());
    const QString rendered = dir.filePath(QStringLiteral("render.mp4"));
    QProcess render;
    render.start(QStringLiteral(VISTAMILL_RENDER_EXE),
                 {module, QStringLiteral("--seed"), QStringLiteral("42"), QStringLiteral("--every"),
                  QStringLiteral("2"), QStringLiteral("--fps"), QStringLiteral("10"), QStringLiteral("--audio"), track,
                  QStringLiteral("--video"), rendered});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    QFile a(exportDialogs->file), b(rendered);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
  }

  void aSessionRecordedWhilePlayingAlongReplaysToTheWindowsBytes() {
    const QString module = CopyOfPlayModule();
    window->OpenModulePath(module);
    window->Settle();
    window->Execute(Command::RecordSession);
    window->Settle();
    QVERIFY(StartPlaying(WriteTrack()));
    for (qint64 ms : {100, 400, 800, 1300, 1700}) {
      PlayTo(ms);
      WaitForCycles(2);
    }
    window->PlayingAlong()->Stop();
    window->Execute(Command::Stop);
    window->Settle();
    window->Execute(Command::StopRecording);
    window->Settle();
    const QString session = dir.filePath(QStringLiteral("play.vmr"));
    QFile text(session);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(text.readAll().contains(" interactive -1 2 "));
    const std::vector<std::uint8_t> shown = test::Read(*window, [](Module& m) { return m.canvas.Block(0); });
    const QString replayed = dir.filePath(QStringLiteral("replayed.bmp"));
    QProcess render;
    render.start(QStringLiteral(VISTAMILL_RENDER_EXE),
                 {module, QStringLiteral("--replay"), session, QStringLiteral("--out"), replayed});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    QFile file(replayed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == shown);
  }
};

}  // namespace vm

QTEST_MAIN(vm::PlayAlongTest)
#include "play_along_test.moc"
