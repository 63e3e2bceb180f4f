#include "engine/control_point_motion.h"

#include <cstddef>
#include <cstring>

#include "engine/factory_reset.h"
#include "state/module.h"
#include "engine/path_corrections.h"
#include "model/numbers.h"

namespace vm {
namespace {

enum WallReaction : std::uint8_t { kBounce, kRandomBounce, kWrap, kDrift, kClockwiseEdge, kCounterClockwiseEdge };

// Magnitude and negation in 16-bit arithmetic: |-32768| stays -32768.
std::int16_t Abs16(std::int16_t v) { return Wrap16(v < 0 ? -static_cast<std::int32_t>(v) : v); }
std::int16_t Neg16(std::int16_t v) { return Wrap16(-static_cast<std::int32_t>(v)); }

// Position and velocity of a point while it moves, as plain values: the
// record's fields are packed and may not be bound to references.
struct PointState {
  std::int16_t pos[2];
  std::int16_t vel[2];
};

// Friction is subtracted whatever the direction, then the magnitude is held
// between min and max. A velocity of 0 counts as positive, so it leaves with +min.
std::int16_t LimitedVelocity(std::int16_t velocity, std::int16_t friction, std::int16_t min, std::int16_t max) {
  std::int16_t v = Wrap16(velocity - friction);
  if (v < 0) {
    if (Abs16(v) > max) v = Neg16(max);
    if (Abs16(v) < min) v = Neg16(min);
  } else {
    if (v > max) v = max;
    if (v < min) v = min;
  }
  return v;
}

// The reaction at one wall. axis 0 is x, 1 is y; high is the right or bottom
// wall, whose coordinate is limit (W or H). speed holds |VelocityX| and
// |VelocityY|, the speeds of the random bounce and of the edge runs.
void ReactAtWall(PointState& s, int axis, bool high, std::int16_t limit, const std::int16_t speed[2], std::uint8_t mode,
                 RandomGenerator& rng) {
  const int other = 1 - axis;
  std::int16_t& pos = s.pos[axis];
  std::int16_t& vel = s.vel[axis];
  std::int16_t& crossVel = s.vel[other];
  switch (mode) {
    case kBounce:
      // The low wall mirrors the position about 0; the high wall leaves the overshoot.
      if (!high) pos = Abs16(pos);
      vel = Neg16(vel);
      break;
    case kRandomBounce: {
      if (!high) pos = Abs16(pos);
      const std::int16_t away = Wrap16(rng.Random(speed[axis]) + 1);
      vel = high ? Neg16(away) : away;
      if (crossVel == 0) crossVel = Wrap16(rng.Random(Wrap16(2 * speed[other] + 1)) - speed[other]);
      break;
    }
    case kWrap:
      pos = high ? Wrap16(pos - limit) : Wrap16(limit - Abs16(pos));
      break;
    case kDrift:
      // Up to one canvas size beyond either edge, and held there.
      if (high && pos > 2 * limit) pos = Wrap16(2 * limit);
      if (!high && pos < -limit) pos = Neg16(limit);
      break;
    case kClockwiseEdge:
    case kCounterClockwiseEdge: {
      pos = high ? limit : 0;
      vel = 0;
      // Clockwise on screen (y grows downward): up the left wall, right along
      // the top, down the right wall, left along the bottom.
      bool positive = (axis == 0) == high;
      if (mode == kCounterClockwiseEdge) positive = !positive;
      crossVel = positive ? speed[other] : Neg16(speed[other]);
      break;
    }
    default:  // unknown modes do nothing at the walls
      break;
  }
}

void ApplyWallReactions(Module& m, const TControlPointSettings& p, PointState& s) {
  const std::int16_t limit[2] = {Wrap16(m.canvas.CanvasWidth - 1), Wrap16(m.canvas.CanvasHeight - 1)};
  const std::int16_t speed[2] = {Abs16(p.VelocityX.value), Abs16(p.VelocityY.value)};
  const std::uint8_t mode = p.WallReactionMode;
  for (int axis = 0; axis < 2; ++axis) {
    if (s.pos[axis] < 0) ReactAtWall(s, axis, false, limit[axis], speed, mode, m.Rng);
    if (s.pos[axis] > limit[axis]) ReactAtWall(s, axis, true, limit[axis], speed, mode, m.Rng);
  }
}

// Puts pos at the given distance from the anchor, on the side where it lies;
// the second test reads the position as the first left it.
std::int16_t HeldAt(std::int16_t anchor, std::int16_t pos, std::int16_t distance) {
  if (anchor > pos) pos = Wrap16(anchor - distance);
  if (anchor < pos) pos = Wrap16(anchor + distance);
  return pos;
}

// Both limits test the distance taken before either of them moved the point.
std::int16_t Tethered(std::int16_t anchor, std::int16_t pos, std::int16_t minTether, std::int16_t maxTether) {
  const std::int16_t distance = Abs16(Wrap16(anchor - pos));
  if (distance < minTether) pos = HeldAt(anchor, pos, minTether);
  if (distance > maxTether) pos = HeldAt(anchor, pos, maxTether);
  return pos;
}

// drawn := (k * drawn) div 10 + ((10 - k) * current) div 10 with k = mix div
// 10: the mix works in steps of ten percent, products in 16 bits.
std::int16_t Mixed(std::int16_t mix, std::int16_t drawn, std::int16_t current) {
  const std::int16_t k = Wrap16(Div(mix, 10));
  return Wrap16(Div(Wrap16(k * drawn), 10) + Div(Wrap16(Wrap16(10 - k) * current), 10));
}

}  // namespace

void ResetControlPoint(Module& m, TFactory& f, int point) {
  if (point < 0 || point > 1) return;
  TControlPointSettings& p = f.rec().Point[point];
  const CanvasPoint home = FactoryPosition(m, f);
  // The offset is always from the factory, for control point 2 as well.
  p.CurX = Wrap16(p.LocX.value + (p.LocXOffset ? home.x : 0));
  p.CurY = Wrap16(p.LocY.value + (p.LocYOffset ? home.y : 0));
  p.CurVelX = p.VelocityX.value;
  p.CurVelY = p.VelocityY.value;
  p.LifeLeft = p.Life.value;
  p.JustReset = 1;
  // The path state from PathStarted to the end of PathF8 starts afresh; the
  // drawn positions keep their values.
  constexpr std::size_t from = offsetof(TControlPointSettings, PathStarted);
  constexpr std::size_t to = offsetof(TControlPointSettings, Reserved);
  std::memset(reinterpret_cast<std::uint8_t*>(&p) + from, 0, to - from);
}

void MoveControlPoint(Module& m, TFactory& f, int point, std::int16_t pullX, std::int16_t pullY) {
  if (point < 0 || point > 1) return;
  TControlPointSettings& p = f.rec().Point[point];
  p.LastDrawX = p.DrawX;
  p.LastDrawY = p.DrawY;

  PointState s{{p.CurX, p.CurY}, {Wrap16(p.CurVelX + pullX), Wrap16(p.CurVelY + pullY)}};
  s.vel[0] = LimitedVelocity(s.vel[0], p.FrictionX.value, p.MinVelocityX.value, p.MaxVelocityX.value);
  s.vel[1] = LimitedVelocity(s.vel[1], p.FrictionY.value, p.MinVelocityY.value, p.MaxVelocityY.value);
  for (int axis = 0; axis < 2; ++axis) s.pos[axis] = Wrap16(s.pos[axis] + s.vel[axis]);
  ApplyWallReactions(m, p, s);

  // Control point 1 is tied to the factory, control point 2 to control point 1
  // as it has just moved. The tether may pull the point off the canvas.
  const TControlPointSettings& first = f.rec().Point[0];
  const CanvasPoint anchor = point == 0 ? FactoryPosition(m, f) : CanvasPoint{first.CurX, first.CurY};
  p.CurX = Tethered(anchor.x, s.pos[0], p.MinTetherX.value, p.MaxTetherX.value);
  p.CurY = Tethered(anchor.y, s.pos[1], p.MinTetherY.value, p.MaxTetherY.value);
  p.CurVelX = s.vel[0];
  p.CurVelY = s.vel[1];

  p.DrawX = p.CurX;
  p.DrawY = p.CurY;
  ApplyPathCorrection(m, f, point);
  p.DrawX = Mixed(p.PathCorrMix.value, p.DrawX, p.CurX);
  p.DrawY = Mixed(p.PathCorrMix.value, p.DrawY, p.CurY);
  p.JustReset = 0;
}

}  // namespace vm
