// File > Play Along Live in the window: samples the test hands in through an
// input of its own move the bars as the live measure of those samples says,
// a session recorded meanwhile holds the moves, and without a sound input
// the command says so and does nothing else.

#include "app/music/live_play_along.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "app/main_window.h"
#include "audio/music_bars.h"
#include "audio/track_reader.h"
#include "state/module.h"
#include "support/wav_file.h"
#include "test_window.h"

namespace vm {
namespace {

// A sound input whose samples the test pushes.
class FakeInput : public QIODevice {
 public:
  FakeInput() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  void Push(const QByteArray& bytes) {
    data_.append(bytes);
    emit readyRead();
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return data_.size() + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = std::min<qint64>(max, data_.size());
    std::memcpy(out, data_.constData(), static_cast<std::size_t>(n));
    data_.remove(0, n);
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
};

QAudioFormat FormatOf(int rate, int channels, QAudioFormat::SampleFormat sample) {
  QAudioFormat f;
  f.setSampleRate(rate);
  f.setChannelCount(channels);
  f.setSampleFormat(sample);
  return f;
}

// Half a second of a beat in the bass, then half a second of treble, as the
// input's bytes (every channel the same).
QByteArray Bytes(const QAudioFormat& format) {
  std::vector<float> mono;
  test::AddTone(mono, format.sampleRate(), 90, 0.5, 0.6, true);
  test::AddTone(mono, format.sampleRate(), 5000, 0.5, 0.3, true);
  QByteArray bytes;
  for (float s : mono)
    for (int c = 0; c < format.channelCount(); ++c) {
      if (format.sampleFormat() == QAudioFormat::Float) {
        bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
      } else {
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767));
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
      }
    }
  return bytes;
}

// The mono samples of bytes, as the input's format reads them.
std::vector<float> MonoOf(const QAudioFormat& format, const QByteArray& bytes) {
  std::vector<float> mono, frame(static_cast<std::size_t>(format.channelCount()));
  for (qsizetype at = 0; at + format.bytesPerFrame() <= bytes.size(); at += format.bytesPerFrame()) {
    for (int c = 0; c < format.channelCount(); ++c)
      frame[static_cast<std::size_t>(c)] =
          format.normalizedSampleValue(bytes.constData() + at + c * format.bytesPerSample());
    mono.push_back(MeanOfChannels(frame.data(), format.channelCount()));
  }
  return mono;
}

}  // namespace

class LivePlayAlongTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  QTemporaryDir dir;

  QString CopyOfPlayModule() {
    const QString module = dir.filePath(QStringLiteral("play.vmd"));
    QFile::remove(module);
    if (!QFile::copy(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/play.vmd"), module)) return {};
    QFile::setPermissions(module, QFile::ReadOwner | QFile::WriteOwner);
    return module;
  }

 private slots:
  void init() {
    StartOptions options;
    options.seed = 31;
    QVERIFY(test::OpenTestWindow(window, &dialogs, options));
  }
  void cleanup() { window.reset(); }

  void theBarsFollowWhatTheInputHears_data() {
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<int>("chunk");  // bytes pushed at a time, not always whole frames
    QTest::newRow("float mono 48 kHz") << FormatOf(48000, 1, QAudioFormat::Float) << 4801;
    QTest::newRow("16-bit stereo 44.1 kHz") << FormatOf(44100, 2, QAudioFormat::Int16) << 2205 * 4 + 3;
  }
  void theBarsFollowWhatTheInputHears() {
    QFETCH(QAudioFormat, format);
    QFETCH(int, chunk);
    window->OpenModulePath(CopyOfPlayModule());
    window->Settle();
    window->Execute(Command::RecordSession);
    window->Settle();
    FakeInput input;
    LivePlayAlong& live = window->PlayingAlongLive();
    live.SetInputOpener([&](QString&) { return SoundInput{&input, format, QStringLiteral("Test input"), nullptr}; });
    window->Execute(Command::PlayAlongLive);
    QVERIFY(live.Active());
    QVERIFY(dialogs->messages.isEmpty());
    QTRY_VERIFY(window->View().Running);
    const QByteArray bytes = Bytes(format);
    LiveBandLevels expected(format.sampleRate(), LivePlayAlong::kLevelsPerSecond);
    std::vector<FrameLevels> levels;
    const std::vector<float> mono = MonoOf(format, bytes);
    std::size_t monoFed = 0;
    int bassDuringBeat = -1;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
      const QByteArray part = bytes.mid(at, chunk);
      input.Push(part);
      const auto whole = static_cast<std::size_t>((at + part.size()) / format.bytesPerFrame());
      expected.Feed(std::span<const float>(mono.data() + monoFed, whole - monoFed), levels);
      monoFed = whole;
      window->Settle();
      if (levels.empty()) continue;
      for (const auto& [bar, pos] : BarMoves(DefaultAudioMap(), levels.back()))
        QCOMPARE(InteractiveValue(window->View().Interactive, bar), static_cast<int>(pos));
      if (monoFed >= mono.size() * 2 / 5 && bassDuringBeat < 0)
        bassDuringBeat = InteractiveValue(window->View().Interactive, 2);
    }
    // The bass bar rose with the beat and fell in the treble.
    QVERIFY(bassDuringBeat > 0);
    QVERIFY(InteractiveValue(window->View().Interactive, 2) < bassDuringBeat / 2);
    // The same command stops hearing; what comes after moves nothing.
    window->Execute(Command::PlayAlongLive);
    QVERIFY(!live.Active());
    const int bass = InteractiveValue(window->View().Interactive, 2);
    input.Push(bytes.left(bytes.size() / 2));
    window->Settle();
    QCOMPARE(InteractiveValue(window->View().Interactive, 2), bass);
    // The moves are in the recorded session.
    window->Execute(Command::Stop);
    window->Settle();
    window->Execute(Command::StopRecording);
    window->Settle();
    QFile session(dir.filePath(QStringLiteral("play.vmr")));
    QVERIFY(session.open(QIODevice::ReadOnly));
    QVERIFY(session.readAll().contains(" interactive -1 2 "));
  }

  void withoutASoundInputItSaysSoAndDoesNothingElse() {
    if (!QMediaDevices::audioInputs().isEmpty()) QSKIP("this machine has a sound input");
    window->OpenModulePath(CopyOfPlayModule());
    window->Settle();
    const bool running = window->View().Running;
    window->Execute(Command::PlayAlongLive);
    window->Settle();
    QCOMPARE(dialogs->messages, QStringList{QString::fromLatin1(kNoSoundInput)});
    QVERIFY(!window->PlayingAlongLive().Active());
    QCOMPARE(window->View().Running, running);
  }
};

}  // namespace vm

QTEST_MAIN(vm::LivePlayAlongTest)
#include "live_play_along_test.moc"
