#include "app/music/live_play_along.h"

#include <QAudioSource>

namespace vm {

LivePlayAlong::LivePlayAlong(ModuleRunner& runner, QObject* parent)
    : QObject(parent), bars_(runner), opener_(OpenDefaultSoundInput) {}

// Quietly: the window it tells of may be going too.
LivePlayAlong::~LivePlayAlong() = default;

void LivePlayAlong::Start(const AudioMap& map) {
  Stop();
  QString why;
  std::optional<SoundInput> input = opener_(why);
  if (!input) {
    emit Failed(why);
    return;
  }
  const int rate = input->format.sampleRate();
  if (rate < kLowestInputRate) {
    emit Failed(QStringLiteral("The sound input \"%1\" runs at %2 Hz, too slow to measure its treble")
                    .arg(input->name)
                    .arg(rate));
    return;
  }
  bars_.SetMap(map);
  bars_.Restart();
  analysis_.emplace(rate, kLevelsPerSecond);
  pending_.clear();
  frames_ = 0;
  input_ = std::move(input);
  connect(input_->device, &QIODevice::readyRead, this, &LivePlayAlong::Hear);
  // An input that goes away (a microphone unplugged) ends the listening.
  if (auto* source = qobject_cast<QAudioSource*>(input_->owner.get()))
    connect(source, &QAudioSource::stateChanged, this, [this, source](QAudio::State state) {
      if (state != QAudio::StoppedState || source->error() == QAudio::NoError) return;
      const QString name = input_->name;
      Stop();
      emit Failed(QStringLiteral("The sound input \"%1\" stopped: Play Along Live has ended").arg(name));
    });
  emit Started(input_->name);
  Hear();  // what came before the connection
}

void LivePlayAlong::Stop() {
  if (!input_) return;
  disconnect(input_->device, nullptr, this, nullptr);
  if (input_->owner) disconnect(input_->owner.get(), nullptr, this, nullptr);
  input_.reset();  // the capture ends with its owner
  analysis_.reset();
  emit Finished();
}

void LivePlayAlong::Hear() {
  if (!input_) return;
  pending_.append(input_->device->readAll());
  mono_.clear();
  TakeMonoSamples(input_->format, pending_, mono_);
  levels_.clear();
  analysis_->Feed(mono_, levels_);
  // Only the newest levels reach the bars: a late batch of samples moves
  // them once, to where the sound is now.
  frames_ += static_cast<long long>(levels_.size());
  if (levels_.empty()) return;
  if (bars_.Follow(levels_.back(), frames_ * 1000 / kLevelsPerSecond)) emit NothingFollows();
}

}  // namespace vm
