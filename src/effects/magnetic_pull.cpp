#include "effects/magnetic_pull.h"

#include <cmath>

#include "model/numbers.h"
#include "state/module.h"

namespace vm {
namespace {

// The magnitude m of the pull at distance d, a 32-bit float: S without a fade
// distance R; with one, nothing beyond R and inside it k x d (RadiusPull) or
// (R - d) x k, with k = S / R.
float PullMagnitude(const TMagneticSettings& g, float d) {
  const std::int16_t strength = g.Strength.value, fade = g.FadeDistance.value;
  if (fade <= 0) return strength;
  if (fade < d) return 0.0f;
  const float k = static_cast<float>(static_cast<double>(strength) / fade);
  return static_cast<float>(g.RadiusPull != 0 ? static_cast<double>(k) * d : (fade - static_cast<double>(d)) * k);
}

}  // namespace

MagneticPullXY SingleMagnetPull(const Module& m, const TFactory& magnet, std::int16_t x, std::int16_t y,
                                std::int16_t channel, std::int16_t effect) {
  const TMagneticSettings& g = magnet.rec().Magnetics;
  const std::int16_t own = g.Channel.value;
  if (own <= 0 || own != channel || g.MagLifeOnLeft <= 0) return {};
  CanvasPoint q = FactoryPosition(m, magnet);
  if (g.AttractToCPoint != 0) q = {magnet.rec().Point[0].DrawX, magnet.rec().Point[0].DrawY};
  const std::int16_t ax = Abs16(Wrap16(q.x - x)), ay = Abs16(Wrap16(q.y - y));
  float d = static_cast<float>(std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(ay) * ay));
  if (d < 1.0f) d = 1.0f;
  // f is held as a 32-bit float; the products with it are not rounded again,
  // so f x d may come out just below m (strength 5 at (10, 30) pulls 4).
  const float f = static_cast<float>(PullMagnitude(g, d) / static_cast<double>(d));
  std::int32_t mx, my;
  if (g.EvenXYDistribution != 0) {
    mx = my = Trunc(static_cast<double>(f) * d);
  } else {
    mx = Trunc(static_cast<double>(ax) * f);
    my = Trunc(static_cast<double>(ay) * f);
  }
  if (g.PullBeyondCenter == 0) {
    if (mx > ax) mx = ax;
    if (my > ay) my = ay;
  }
  if (g.AllowNegPull != 0) {
    if (x > q.x) mx = -mx;
    if (y > q.y) my = -my;
  }
  return {Wrap16(Div(Wrap16(Wrap16(mx) * effect), 100)), Wrap16(Div(Wrap16(Wrap16(my) * effect), 100))};
}

MagneticPullXY MagneticPull(Module& m, std::int16_t x, std::int16_t y, std::int16_t channel, std::int16_t effect) {
  MagneticPullXY sum;
  for (const auto& f : m.FactoryList) {
    const TFactorySettings& s = f->rec().Settings;
    if (s.LifeOnLeft <= 0 || s.ShutDown != 0 || s.IsActive == 0) continue;
    const MagneticPullXY p = SingleMagnetPull(m, *f, x, y, channel, effect);
    sum.dx = Wrap16(sum.dx + p.dx);
    sum.dy = Wrap16(sum.dy + p.dy);
  }
  return sum;
}

}  // namespace vm
