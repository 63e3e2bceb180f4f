/*
 * Opens the default sound input for capture and turns raw captured bytes into mono samples.
 * OpenDefaultSoundInput returns the device to read from together with the owner that keeps it
 * going. TakeMonoSamples works on a byte buffer that the caller keeps between calls, since an
 * incomplete frame waits there for the rest of its bytes.
 */
#include "app/music/sound_input.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

#include "audio/track_reader.h"

namespace vm {

const char* const kNoSoundInput = "No sound input was found: Play Along Live needs a microphone or another sound input";

std::optional<SoundInput> OpenDefaultSoundInput(QString& why) {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    why = QString::fromLatin1(kNoSoundInput);
    return std::nullopt;
  }
  const QAudioFormat format = device.preferredFormat();
  if (!format.isValid()) {
    why = QStringLiteral("The sound input \"%1\" offers no format it can capture in").arg(device.description());
    return std::nullopt;
  }
  // Released later, not at once: the input may be let go from one of its
  // own signals.
  std::shared_ptr<QAudioSource> source(new QAudioSource(device, format), [](QAudioSource* s) {
    s->stop();
    s->deleteLater();
  });
  SoundInput input;
  // The device returned belongs to source, so it can be used only while owner, set below, holds
  // the source.
  input.device = source->start();
  if (!input.device) {
    why = QStringLiteral("The sound input \"%1\" cannot be captured").arg(device.description());
    return std::nullopt;
  }
  input.format = format;
  input.name = device.description();
  input.owner = std::move(source);
  return input;
}

void TakeMonoSamples(const QAudioFormat& format, QByteArray& bytes, std::vector<float>& mono) {
  const int channels = format.channelCount();
  const int frameBytes = format.bytesPerFrame();
  const int sampleBytes = format.bytesPerSample();
  if (channels <= 0 || frameBytes <= 0) return;
  // Rounded down to whole frames: in 16-bit stereo, with 4 bytes a frame, 10 bytes give 2 frames
  // and leave 2 bytes for the next call.
  const qsizetype frames = bytes.size() / frameBytes;
  std::vector<float> frame(static_cast<std::size_t>(channels));
  const char* data = bytes.constData();
  for (qsizetype f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c)
      frame[static_cast<std::size_t>(c)] = format.normalizedSampleValue(data + f * frameBytes + c * sampleBytes);
    mono.push_back(MeanOfChannels(frame.data(), channels));
  }
  bytes.remove(0, frames * frameBytes);
}

}  // namespace vm
