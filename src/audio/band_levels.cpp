#include "audio/band_levels.h"

#include "audio/audio_libraries.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace vm {
namespace {

constexpr double kSqrtHalf = 0.70710678118654752440;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLog10Of2 = 0.30102999566398119521;
constexpr double kBandFloor = 1e-4;  // kBandFloorDb as a power ratio
constexpr double kLiveFloor = 1e-3;  // kLiveFloorDb as a power ratio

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
  void Transform() {
    fn_(tx_, out_, in_, sizeof(double));
    // The transform leaves the imaginary part of the top bin (always 0 for
    // real input) unwritten; below 40 kHz that bin lies inside a band.
    out_[n_ / 2].im = 0;
  }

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

}  // namespace

// What the measure of every frame shares: the window, its bins, the
// transform.
struct BandMeasure {
  BandMeasure(int rate, int fps)
      : rate(rate), fps(fps), n(WindowLength(rate)), window(WindowShape(n)), bins(BandBins(rate, n)), spectrum(n) {}

  // The first sample of frame i's window (before the track's start for the
  // first frames).
  long long WindowStart(long long i) const { return i * rate / fps - n / 2; }
  long long WindowEnd(long long i) const { return WindowStart(i) + n; }

  // The band powers of the window starting at sample `start`, where
  // sample(at) gives the samples at in [0, end) and silence lies elsewhere.
  template <typename SampleAt>
  FrameLevels Powers(long long start, long long end, const SampleAt& sample) {
    double* in = spectrum.Input();
    for (int j = 0; j < n; ++j) {
      const long long at = start + j;
      in[j] = at >= 0 && at < end ? window[j] * sample(at) : 0.0;
    }
    spectrum.Transform();
    FrameLevels powers{};
    for (int b = 0; b < kBandCount; ++b) {
      double sum = 0;
      for (int k = bins[b].first; k < bins[b].end; ++k) sum += spectrum.Power(k);
      powers[b] = sum;
    }
    return powers;
  }

  // The power a full-scale tone (amplitude 1) gives in its bin.
  double FullScalePower() const {
    double sum = 0;
    for (double w : window) sum += w;
    return sum / 2 * (sum / 2);
  }

  int rate, fps, n;
  std::vector<double> window;
  std::array<BinRange, kBandCount> bins;
  Spectrum spectrum;
};

namespace {

double LevelOf(double power, double reference) {
  if (!(power > 0) || !(reference > 0)) return 0;
  const double db = 10 * kLog10Of2 * Log2(power / reference);
  return std::clamp(1 + db / kLevelRangeDb, 0.0, 1.0);
}

// Each band's reference: its peak, but no less than the floor under the
// overall level's peak, nor than `least`.
FrameLevels References(const FrameLevels& peak, double least) {
  const double floor = std::max(peak[static_cast<int>(Band::Level)] * kBandFloor, least);
  FrameLevels reference{};
  for (int b = 0; b < kBandCount; ++b) reference[b] = std::max(peak[b], floor);
  return reference;
}

void RaisePeaks(FrameLevels& peak, const FrameLevels& powers) {
  for (int b = 0; b < kBandCount; ++b) peak[b] = std::max(peak[b], powers[b]);
}

// The levels before smoothing: each band against its reference, in decibels.
void Normalise(std::vector<FrameLevels>& powers) {
  FrameLevels peak{};
  for (const FrameLevels& p : powers) RaisePeaks(peak, p);
  const FrameLevels reference = References(peak, 0);
  for (FrameLevels& p : powers)
    for (int b = 0; b < kBandCount; ++b) p[b] = LevelOf(p[b], reference[b]);
}

}  // namespace

long long FramesOfTrack(const MonoTrack& track, int fps) {
  if (track.sampleRate <= 0 || fps <= 0) return 0;
  const auto samples = static_cast<long long>(track.samples.size());
  return (samples * fps + track.sampleRate - 1) / track.sampleRate;
}

std::vector<FrameLevels> TrackBandPowers(const MonoTrack& track, int fps) {
  const long long frames = FramesOfTrack(track, fps);
  std::vector<FrameLevels> powers;
  if (frames == 0) return powers;
  BandMeasure measure(track.sampleRate, fps);
  const auto size = static_cast<long long>(track.samples.size());
  powers.reserve(static_cast<std::size_t>(frames));
  for (long long i = 0; i < frames; ++i)
    powers.push_back(measure.Powers(measure.WindowStart(i), size,
                                    [&](long long at) { return track.samples[static_cast<std::size_t>(at)]; }));
  return powers;
}

LevelSmoother::LevelSmoother(int fps) {
  const double dt = 1.0 / fps;
  attack_ = dt / (kAttackSeconds + dt);
  release_ = dt / (kReleaseSeconds + dt);
}

void LevelSmoother::Step(FrameLevels& x) {
  for (int b = 0; b < kBandCount; ++b) {
    y_[b] += (x[b] > y_[b] ? attack_ : release_) * (x[b] - y_[b]);
    x[b] = y_[b];
  }
}

BandLevels AnalyseTrack(const MonoTrack& track, int fps) {
  BandLevels levels;
  levels.fps = fps;
  levels.frames = TrackBandPowers(track, fps);
  Normalise(levels.frames);
  LevelSmoother smoother(fps);
  for (FrameLevels& x : levels.frames) smoother.Step(x);
  return levels;
}

BandMeter::BandMeter(int sampleRate, int fps) : measure_(std::make_unique<BandMeasure>(sampleRate, fps)) {}
BandMeter::~BandMeter() = default;
BandMeter::BandMeter(BandMeter&&) noexcept = default;

double BandMeter::FullScalePower() const { return measure_->FullScalePower(); }

void BandMeter::MeasureNext(std::vector<FrameLevels>& powers) {
  BandMeasure& m = *measure_;
  powers.push_back(m.Powers(m.WindowStart(next_), total_,
                            [&](long long at) { return held_[static_cast<std::size_t>(at - heldFrom_)]; }));
  ++next_;
}

void BandMeter::DropUnneeded() {
  // The samples before the next window are no longer needed.
  const long long keepFrom = std::min(measure_->WindowStart(next_), total_);
  if (keepFrom > heldFrom_) {
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(keepFrom - heldFrom_));
    heldFrom_ = keepFrom;
  }
}

void BandMeter::Feed(std::span<const float> samples, std::vector<FrameLevels>& powers) {
  held_.insert(held_.end(), samples.begin(), samples.end());
  total_ += static_cast<long long>(samples.size());
  while (measure_->WindowEnd(next_) <= total_) MeasureNext(powers);
  DropUnneeded();
}

void BandMeter::Finish(std::vector<FrameLevels>& powers) {
  const long long frames = (total_ * measure_->fps + measure_->rate - 1) / measure_->rate;
  while (next_ < frames) MeasureNext(powers);
  DropUnneeded();
}

LiveBandLevels::LiveBandLevels(int sampleRate, int fps)
    : meter_(sampleRate, fps), smoother_(fps), least_(meter_.FullScalePower() * kLiveFloor) {}

void LiveBandLevels::Level(std::vector<FrameLevels>& levels, std::size_t from) {
  for (std::size_t i = from; i < levels.size(); ++i) {
    FrameLevels& p = levels[i];
    RaisePeaks(peak_, p);
    const FrameLevels reference = References(peak_, least_);
    for (int b = 0; b < kBandCount; ++b) p[b] = LevelOf(p[b], reference[b]);
    smoother_.Step(p);
  }
}

void LiveBandLevels::Feed(std::span<const float> samples, std::vector<FrameLevels>& levels) {
  const std::size_t from = levels.size();
  meter_.Feed(samples, levels);
  Level(levels, from);
}

void LiveBandLevels::Finish(std::vector<FrameLevels>& levels) {
  const std::size_t from = levels.size();
  meter_.Finish(levels);
  Level(levels, from);
}

}  // namespace vm
