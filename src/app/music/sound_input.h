#pragma once
// Where File > Play Along Live hears its sound: the computer's default sound
// input (a microphone, or the desktop's own sound where the sound server
// offers it as an input), captured by Qt Multimedia; a test hands in a device
// of its own instead.

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vm {

struct SoundInput {
  QIODevice* device = nullptr;  // says readyRead as samples come
  QAudioFormat format;
  QString name;                    // as the user knows the input
  std::shared_ptr<QObject> owner;  // keeps the device capturing; released, it stops
};

// Said when the computer has no sound input.
extern const char* const kNoSoundInput;

// Starts capturing from the default input, at its own format. Without an
// input, or when it cannot capture, nothing and why.
std::optional<SoundInput> OpenDefaultSoundInput(QString& why);

// The lowest rate a live input may have (its bands need 4 kHz of treble).
constexpr int kLowestInputRate = 8000;

// The whole frames of `bytes` (in format) mixed to mono and appended to
// `mono`; the bytes of a frame not yet whole are left in `bytes`.
void TakeMonoSamples(const QAudioFormat& format, QByteArray& bytes, std::vector<float>& mono);

}  // namespace vm
