#pragma once
// Sound tracks written by the tests: WAV files of 16-bit or 32-bit float
// samples, and the tones and clicks to fill them with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vm::test {

enum class WavSamples { Int16, Float32 };

// interleaved: frames of `channels` samples in -1 .. 1.
inline void WriteWav(const std::string& path, int rate, int channels, const std::vector<float>& interleaved,
                     WavSamples kind = WavSamples::Int16) {
  const bool isFloat = kind == WavSamples::Float32;
  const std::uint16_t bytesPerSample = isFloat ? 4 : 2;
  std::vector<std::uint8_t> data;
  for (float s : interleaved) {
    std::uint8_t b[4];
    if (isFloat) {
      std::memcpy(b, &s, 4);
    } else {
      const auto v = static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 32767));
      std::memcpy(b, &v, 2);
    }
    data.insert(data.end(), b, b + bytesPerSample);
  }
  std::vector<std::uint8_t> file;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { file.insert(file.end(), t, t + 4); };
  tag("RIFF");
  put(36 + static_cast<std::uint32_t>(data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(isFloat ? 3 : 1, 2);  // PCM or IEEE float
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
  put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
  put(8u * bytesPerSample, 2);
  tag("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  file.insert(file.end(), data.begin(), data.end());
  WriteBytes(path, file);
}

// A sine tone of hz appended to samples (mono). With fade, it rises from
// and falls to silence over 10 ms, as a played note does, instead of
// starting and stopping with a click.
inline void AddTone(std::vector<float>& samples, int rate, double hz, double seconds, double amplitude,
                    bool fade = false) {
  const auto n = static_cast<std::size_t>(seconds * rate);
  const auto ramp = static_cast<std::size_t>(fade ? rate / 100 : 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t edge = std::min(i, n - 1 - i);
    const double gain = edge < ramp ? 0.5 - 0.5 * std::cos(std::numbers::pi * edge / ramp) : 1.0;
    samples.push_back(static_cast<float>(gain * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
  }
}

inline void AddSilence(std::vector<float>& samples, int rate, double seconds) {
  samples.insert(samples.end(), static_cast<std::size_t>(seconds * rate), 0.0f);
}

}  // namespace vm::test
