#pragma once
// File > Play Along: a sound track plays while the interactive bars of the
// audio map follow its band levels. The track is read and measured with the
// audio level's decoder on a thread of its own (nothing waits for it), then
// played aloud by Qt Multimedia. The bars follow the track's own clock, the
// player's position in the track, so they stay in step with what is heard;
// where there is no sound output (or the player cannot play the file) the
// track runs silently on a clock of its own and the bars follow that.
//
// The bars move through a BarFollower, so a recorded session holds their
// moves.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <thread>

#include "app/music/bar_follower.h"
#include "audio/audio_map.h"
#include "audio/band_levels.h"

class QAudioOutput;
class QMediaPlayer;

namespace vm {

class PlayAlong : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLevelsPerSecond = BarFollower::kLevelsPerSecond;

  explicit PlayAlong(ModuleRunner& runner, QObject* parent = nullptr);
  ~PlayAlong() override;

  // Reads and measures the track, then plays it (Started or Failed follows).
  void Start(const QString& track, const AudioMap& map);
  void Stop();
  // A track is being read or played.
  bool Active() const { return loading_ || playing_; }
  void SetMap(const AudioMap& map) { bars_.SetMap(map); }
  const AudioMap& Map() const { return bars_.Map(); }
  // The track started last (empty before any).
  const QString& LastTrack() const { return lastTrack_; }

  // Moves the bars to the levels of the track's clock (the timer calls it).
  void Tick();
  // Tests: the track's clock in milliseconds instead of the player's.
  void SetClockForTest(std::function<qint64()> clock) { clockForTest_ = std::move(clock); }

 signals:
  // Playing; notice is empty or says why the track plays silently.
  void Started(const QString& track, const QString& notice);
  void Failed(const QString& message);
  // The track came to its end or was stopped.
  void Finished();
  // Said once a track: nothing of the module reads a bar of the map.
  void NothingFollows();

 private:
  void Play(const QString& track, BandLevels levels);
  qint64 TrackMs() const;
  void FallSilent(const QString& why);

  BarFollower bars_;
  BandLevels levels_;
  QTimer timer_;
  QElapsedTimer silentClock_;
  qint64 silentFrom_ = 0;  // the track's time when the silent clock started
  bool silent_ = false;
  bool loading_ = false, playing_ = false;
  int generation_ = 0;  // a load whose answer comes after Stop or a newer Start is dropped
  std::thread loader_;
  std::unique_ptr<QMediaPlayer> player_;
  std::unique_ptr<QAudioOutput> output_;
  std::function<qint64()> clockForTest_;
  QString lastTrack_;
};

}  // namespace vm
