#include "audio/band_levels.h"

#include "audio/audio_libraries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vm {
namespace {

constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLog10Of2 = 0.30102999566398119521;
constexpr double kBandFloor = 1e-4;  // kBandFloorDb as a power ratio

// log2 of x > 0, from the exact split x = m 2^e (m in [sqrt(1/2), sqrt(2)))
// and the series ln m = 2 (s + s^3/3 + s^5/5 + ...), s = (m - 1) / (m + 1),
// |s| < 0.172: ten terms leave an error below 1e-16. Written out rather than
// taken from the C library, whose logarithm may differ by a last bit between
// library builds and processors.
double Log2(double x) {
  int e = 0;
  double m = std::frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double sum = 0, power = s;
  for (int k = 1; k <= 19; k += 2) {
    sum += power / k;
    power *= s2;
  }
  return e + 2 * sum / kLn2;
}

// The window length: a power of two near 90 ms at the track's rate (4096 at
// 44.1 and 48 kHz), long enough to tell the sub band's bins from the bass's.
int WindowLength(int rate) {
  int n = 512;
  while (n * 2 <= rate / 8) n *= 2;
  return n;
}

// The window: (1 - x^2)^2 over x in -1 .. 1, as smooth at its ends as a Hann
// window and made of products alone.
std::vector<double> WindowShape(int n) {
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    const double x = (2.0 * i - (n - 1)) / (n - 1);
    const double t = 1 - x * x;
    w[i] = t * t;
  }
  return w;
}

struct BinRange {
  int first = 0, end = 0;
};

// The bins k (frequency k rate / n) inside each band.
std::array<BinRange, kBandCount> BandBins(int rate, int n) {
  std::array<BinRange, kBandCount> bins{};
  for (int b = 0; b < kBandCount; ++b) {
    BinRange& r = bins[b];
    r.first = n / 2 + 1;
    for (int k = 0; k <= n / 2; ++k) {
      const double f = static_cast<double>(k) * rate / n;
      if (f >= kBands[b].lowHz && f < kBands[b].highHz) {
        r.first = std::min(r.first, k);
        r.end = k + 1;
      }
    }
    if (r.end < r.first) r.end = r.first;
  }
  return bins;
}

// The real DFT of libavutil, in double precision (its plain C path).
class Spectrum {
 public:
  explicit Spectrum(int n) : n_(n) {
    if (std::string unloaded; !LoadAudioLibraries(unloaded)) throw std::runtime_error(unloaded);
    const double scale = 1.0;
    in_ = static_cast<double*>(AudioAv().av_malloc(sizeof(double) * n));
    out_ = static_cast<AVComplexDouble*>(AudioAv().av_malloc(sizeof(AVComplexDouble) * (n / 2 + 1)));
    if (!in_ || !out_ || AudioAv().av_tx_init(&tx_, &fn_, AV_TX_DOUBLE_RDFT, 0, n, &scale, 0) < 0) {
      Free();
      throw std::bad_alloc();
    }
  }
  ~Spectrum() { Free(); }
  Spectrum(const Spectrum&) = delete;
  Spectrum& operator=(const Spectrum&) = delete;

  double* Input() { return in_; }
  // |X_k|^2 of bin k after Transform.
  double Power(int k) const { return out_[k].re * out_[k].re + out_[k].im * out_[k].im; }
  void Transform() { fn_(tx_, out_, in_, sizeof(double)); }

 private:
  void Free() {
    AudioAv().av_tx_uninit(&tx_);
    AudioAv().av_freep(&in_);
    AudioAv().av_freep(&out_);
  }
  int n_;
  AVTXContext* tx_ = nullptr;
  av_tx_fn fn_ = nullptr;
  double* in_ = nullptr;
  AVComplexDouble* out_ = nullptr;
};

// Each band's power in the window centred on each frame.
std::vector<FrameLevels> BandPowers(const MonoTrack& track, int fps, long long frames) {
  const int n = WindowLength(track.sampleRate);
  const std::vector<double> window = WindowShape(n);
  const std::array<BinRange, kBandCount> bins = BandBins(track.sampleRate, n);
  Spectrum spectrum(n);
  const auto size = static_cast<long long>(track.samples.size());
  std::vector<FrameLevels> powers(static_cast<std::size_t>(frames));
  for (long long i = 0; i < frames; ++i) {
    const long long start = i * track.sampleRate / fps - n / 2;
    double* in = spectrum.Input();
    for (int j = 0; j < n; ++j) {
      const long long at = start + j;
      in[j] = at >= 0 && at < size ? window[j] * track.samples[static_cast<std::size_t>(at)] : 0.0;
    }
    spectrum.Transform();
    for (int b = 0; b < kBandCount; ++b) {
      double sum = 0;
      for (int k = bins[b].first; k < bins[b].end; ++k) sum += spectrum.Power(k);
      powers[static_cast<std::size_t>(i)][b] = sum;
    }
  }
  return powers;
}

// The levels before smoothing: each band against its reference, in decibels.
void Normalise(std::vector<FrameLevels>& powers) {
  FrameLevels peak{};
  for (const FrameLevels& p : powers)
    for (int b = 0; b < kBandCount; ++b) peak[b] = std::max(peak[b], p[b]);
  const double floor = peak[static_cast<int>(Band::Level)] * kBandFloor;
  for (FrameLevels& p : powers)
    for (int b = 0; b < kBandCount; ++b) {
      const double reference = std::max(peak[b], floor);
      if (!(p[b] > 0) || !(reference > 0)) {
        p[b] = 0;
        continue;
      }
      const double db = 10 * kLog10Of2 * Log2(p[b] / reference);
      p[b] = std::clamp(1 + db / kLevelRangeDb, 0.0, 1.0);
    }
}

void Smooth(std::vector<FrameLevels>& levels, int fps) {
  const double dt = 1.0 / fps;
  const double attack = dt / (kAttackSeconds + dt);
  const double release = dt / (kReleaseSeconds + dt);
  FrameLevels y{};
  for (FrameLevels& x : levels)
    for (int b = 0; b < kBandCount; ++b) {
      y[b] += (x[b] > y[b] ? attack : release) * (x[b] - y[b]);
      x[b] = y[b];
    }
}

}  // namespace

long long FramesOfTrack(const MonoTrack& track, int fps) {
  if (track.sampleRate <= 0 || fps <= 0) return 0;
  const auto samples = static_cast<long long>(track.samples.size());
  return (samples * fps + track.sampleRate - 1) / track.sampleRate;
}

BandLevels AnalyseTrack(const MonoTrack& track, int fps) {
  BandLevels levels;
  levels.fps = fps;
  const long long frames = FramesOfTrack(track, fps);
  if (frames == 0) return levels;
  levels.frames = BandPowers(track, fps, frames);
  Normalise(levels.frames);
  Smooth(levels.frames, fps);
  return levels;
}

}  // namespace vm
