/*
 * Loads a track on a worker thread, then moves the bars by a timer that looks up the band levels
 * for the track's current time. Start ends what was playing and hands the file to the thread,
 * whose answer is queued back and leads to Play or to Failed. From then on Tick takes the time
 * from TrackMs and picks the matching frame, until the frames run out and Stop ends the track.
 */
#include "app/music/play_along.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include "audio/track_reader.h"

namespace vm {
namespace {

constexpr int kTickMs = 1000 / PlayAlong::kLevelsPerSecond;

}  // namespace

PlayAlong::PlayAlong(ModuleRunner& runner, QObject* parent) : QObject(parent), bars_(runner) {
  timer_.setInterval(kTickMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PlayAlong::Tick);
}

PlayAlong::~PlayAlong() {
  ++generation_;
  // Destroying a std::thread that is still joinable ends the program, so a load under way is
  // waited for.
  if (loader_.joinable()) loader_.join();
}

void PlayAlong::Start(const QString& track, const AudioMap& map) {
  Stop();
  bars_.SetMap(map);
  lastTrack_ = track;
  loading_ = true;
  const int generation = ++generation_;
  // The earlier thread must be joined before loader_ is assigned again; its answer, if still
  // queued, fails the generation check.
  if (loader_.joinable()) loader_.join();
  QPointer<PlayAlong> self(this);
  loader_ = std::thread([self, generation, track, path = track.toStdString()] {
    MonoTrack mono;
    const FileResult r = ReadMonoTrack(path, mono);
    BandLevels levels;
    if (r) levels = AnalyseTrack(mono, kLevelsPerSecond);
    // Back on the window's thread; the object may be gone or have moved on.
    QMetaObject::invokeMethod(
        self.data(),
        [self, generation, track, r, levels = std::move(levels)]() mutable {
          if (!self || generation != self->generation_) return;
          self->loading_ = false;
          if (!r) {
            emit self->Failed(QString::fromStdString(r.message));
            return;
          }
          self->Play(track, std::move(levels));
        },
        Qt::QueuedConnection);
  });
}

void PlayAlong::Play(const QString& track, BandLevels levels) {
  levels_ = std::move(levels);
  bars_.Restart();
  playing_ = true;
  silent_ = false;
  silentFrom_ = 0;
  QString notice;
  if (QMediaDevices::audioOutputs().isEmpty()) {
    silent_ = true;
    notice = QStringLiteral("No sound output was found: the track plays silently and the bars follow it");
  } else {
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
      FallSilent(
          QStringLiteral("The track cannot be played aloud (%1): it plays silently and the bars follow it").arg(text));
    });
    player_->setSource(QUrl::fromLocalFile(track));
    player_->play();
  }
  silentClock_.start();
  timer_.start();
  emit Started(track, notice);
  Tick();
}

void PlayAlong::FallSilent(const QString& why) {
  if (!playing_ || silent_) return;
  // The silent clock counts from zero, so the position reached is kept to add to it: 500 ms after
  // an error at 12000 ms, TrackMs gives 12500.
  silentFrom_ = player_ ? player_->position() : 0;
  silent_ = true;
  silentClock_.start();
  emit Started(QString(), why);
}

void PlayAlong::Stop() {
  ++generation_;
  loading_ = false;
  timer_.stop();
  if (player_) player_->stop();
  // The player goes first, because it uses the output without owning it.
  player_.reset();
  output_.reset();
  if (playing_) {
    // Cleared before Finished is emitted, so a slot that calls Stop again causes no second
    // Finished. A track still loading is dropped without the signal.
    playing_ = false;
    emit Finished();
  }
}

qint64 PlayAlong::TrackMs() const {
  if (clockForTest_) return clockForTest_();
  if (!silent_ && player_) return player_->position();
  return silentFrom_ + silentClock_.elapsed();
}

void PlayAlong::Tick() {
  if (!playing_) return;
  const qint64 ms = TrackMs();
  const auto frame = static_cast<std::size_t>(ms * kLevelsPerSecond / 1000);
  if (frame >= levels_.frames.size()) {
    Stop();
    return;
  }
  if (bars_.Follow(levels_.frames[frame], ms)) emit NothingFollows();
}

}  // namespace vm
