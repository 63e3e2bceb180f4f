#pragma once
// File > Play Along Live: the interactive bars of the audio map follow the
// band levels of what the sound input hears, measured as it comes by the
// same analysis as a track's (each band against the loudest it was since the
// start). The bars move through a BarFollower, as with a track, so a
// recorded session holds their moves.

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "app/music/bar_follower.h"
#include "app/music/sound_input.h"
#include "audio/band_levels.h"

namespace vm {

class LivePlayAlong : public QObject {
  Q_OBJECT
 public:
  static constexpr int kLevelsPerSecond = BarFollower::kLevelsPerSecond;
  using InputOpener = std::function<std::optional<SoundInput>(QString& why)>;

  explicit LivePlayAlong(ModuleRunner& runner, QObject* parent = nullptr);
  ~LivePlayAlong() override;

  // Starts hearing the input (Started follows), or says why it cannot
  // (Failed) and does nothing else.
  void Start(const AudioMap& map);
  void Stop();
  bool Active() const { return input_.has_value(); }
  void SetMap(const AudioMap& map) { bars_.SetMap(map); }
  const AudioMap& Map() const { return bars_.Map(); }

  // Tests: an input of their own instead of the computer's default input.
  void SetInputOpener(InputOpener opener) { opener_ = std::move(opener); }

 signals:
  void Started(const QString& inputName);
  void Failed(const QString& message);
  void Finished();
  // Said once a start: nothing of the module reads a bar of the map.
  void NothingFollows();

 private:
  void Hear();

  BarFollower bars_;
  InputOpener opener_;
  std::optional<SoundInput> input_;
  std::optional<LiveBandLevels> analysis_;
  QByteArray pending_;
  std::vector<float> mono_;
  std::vector<FrameLevels> levels_;
  long long frames_ = 0;  // frames measured since the start
};

}  // namespace vm
