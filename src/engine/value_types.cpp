// EvaluateValueControl: the value of one value control for one cycle, by value
// type (ValueChangeType 0 .. 42).

#include <cmath>
#include <cstdlib>

#include "engine/control_point_motion.h"
#include "state/module.h"
#include "engine/value_controls.h"
#include "model/numbers.h"
#include "platform/data_file_path.h"

namespace vm {
namespace {

// The value types, numbered as the Value Type list of the value dialog.
enum ValueType : std::uint8_t {
  kWrapLowToHigh = 1,
  kWrapHighToLow = 2,
  kBounceLowToHigh = 3,
  kBounceHighToLow = 4,
  kInteractive1 = 5,  // .. 12: Interactive 1 .. 8
  kInteractive8 = 12,
  kRandom = 13,
  kWrapJitter = 14,
  kBounceJitter = 15,
  kScreenSizeX = 16,
  kScreenSizeY = 17,
  kScreenCenterX = 18,
  kScreenCenterY = 19,
  kControlPoint1X = 20,
  kControlPoint1Y = 21,
  kControlPoint2X = 22,
  kControlPoint2Y = 23,
  kControlPoint1CenterX = 24,
  kControlPoint1CenterY = 25,
  kControlPoint2CenterX = 26,
  kControlPoint2CenterY = 27,
  kFactoryX = 28,
  kFactoryY = 29,
  kFile = 30,
  kConstantList = 31,
  kControlPointsDistance = 32,
  kPaintX = 33,
  kPaintY = 34,
  kInteractive9 = 35,  // .. 42: Interactive 9 .. 16
  kInteractive16 = 42,
};

// What the cyclic types (1-4, 13-15) share: range = |Max - Min| (16-bit),
// phase = cycle mod C (C = 1 when 0), step = range / C as a 32-bit float,
// t = phase x 2 step.
struct Cyclic {
  std::int16_t min, max, range;
  std::int32_t phase;
  float step;

  Cyclic(const TValueControl& c, std::int32_t cycle)
      : min(c.Parm1), max(c.Parm2), range(Wrap16(std::abs(Wrap16(c.Parm2 - c.Parm1)))) {
    const std::int32_t cycles = c.Parm3 == 0 ? 1 : c.Parm3;
    phase = ValuePhase(c.Parm3, cycle);
    step = static_cast<float>(static_cast<double>(range) / cycles);
  }
  double t() const { return phase * static_cast<double>(2.0f * step); }

  std::int16_t WrapUp() const { return Wrap16(min + Trunc(phase * static_cast<double>(step))); }
  std::int16_t WrapDown() const { return Wrap16(max - Trunc(phase * static_cast<double>(step))); }
  std::int16_t BounceUp() const {
    const double tt = t();
    return range >= tt ? Wrap16(min + Trunc(tt)) : Wrap16(max + range - Trunc(tt));
  }
  std::int16_t BounceDown() const {
    const double tt = t();
    return range >= tt ? Wrap16(max - Trunc(tt)) : Wrap16(min + Trunc(tt) - range);
  }
  // v + Random(j) - j div 2 with j = range div 10, held to Min .. Max.
  std::int16_t Jitter(Module& m, std::int16_t v) const {
    const std::int32_t j = Div(range, 10);
    std::int16_t r = Wrap16(v + m.Rng.Random(j) - Div(j, 2));
    if (r < min) r = min;
    if (r > max) r = max;
    return r;
  }
};

// Scroll bar N: Ceil(p x k) + Min with k = (Max - Min) / 32767 as a 32-bit float.
std::int16_t InteractiveType(Module& m, const TValueControl& c, int n) {
  const std::int16_t min = c.Parm1, max = c.Parm2;
  const float k = static_cast<float>(Wrap16(max - min) / 32767.0);
  const double p = InteractiveValue(m.Interactive, n);
  const std::int16_t value = Wrap16(static_cast<std::int64_t>(std::ceil(p * k)) + min);
  ShowInteractiveValue(m.Interactive, n, value, min, max, m.Header.DisableAutoRangeCalc == 0);
  return value;
}

std::int16_t FileType(const Module& m, const TValueControl& c, std::int32_t cycle) {
  const std::string name = c.Parm4.str();
  const auto path = ResolveDataFile(name, {DirectoryOf(m.ModuleFileName), m.ProgramDirectory});
  if (!path) throw FactoryError(ErrorKind::FileOpen, "Cannot open " + name);
  return ReadValueFileLine(*path, ValuePhase(c.Parm3, cycle));
}

// Trunc(Min + range x (C - d) / C), d the distance of the drawn positions as a
// 32-bit float (1 when 0). C is the distance that gives Min; C = 0 has no such
// distance and gives Min.
std::int16_t ControlPointsDistance(const TValueControl& c, const TFactory& f) {
  const TControlPointSettings& p1 = f.rec().Point[0];
  const TControlPointSettings& p2 = f.rec().Point[1];
  const std::int64_t dx = std::abs(Wrap16(p1.DrawX - p2.DrawX)), dy = std::abs(Wrap16(p1.DrawY - p2.DrawY));
  float d = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  if (d == 0.0f) d = 1.0f;
  const std::int16_t min = c.Parm1, cycles = c.Parm3;
  if (cycles == 0) return min;
  const std::int16_t range = Wrap16(std::abs(Wrap16(c.Parm2 - c.Parm1)));
  return Wrap16(Trunc(min + range * (cycles - static_cast<double>(d)) / cycles));
}

// |a - b| div 2 + a: half the axis distance added to the named point.
std::int16_t HalfwayFrom(std::int16_t a, std::int16_t b) { return Wrap16(Div(Wrap16(std::abs(Wrap16(a - b))), 2) + a); }

}  // namespace

std::int16_t EvaluateValueControl(Module& m, TValueControl c, std::int32_t cycle, const TFactory& f) {
  const TControlPointSettings& p1 = f.rec().Point[0];
  const TControlPointSettings& p2 = f.rec().Point[1];
  const std::uint8_t type = c.ValueChangeType;
  if (type >= kInteractive1 && type <= kInteractive8) return InteractiveType(m, c, type - kInteractive1 + 1);
  if (type >= kInteractive9 && type <= kInteractive16) return InteractiveType(m, c, type - kInteractive9 + 9);
  switch (type) {
    case kWrapLowToHigh:
      return Cyclic(c, cycle).WrapUp();
    case kWrapHighToLow:
      return Cyclic(c, cycle).WrapDown();
    case kBounceLowToHigh:
      return Cyclic(c, cycle).BounceUp();
    case kBounceHighToLow:
      return Cyclic(c, cycle).BounceDown();
    case kRandom: {
      const Cyclic r(c, cycle);
      return Wrap16(r.min + m.Rng.Random(r.range));
    }
    case kWrapJitter: {
      const Cyclic r(c, cycle);
      return r.Jitter(m, r.WrapUp());
    }
    case kBounceJitter: {
      const Cyclic r(c, cycle);
      return r.Jitter(m, r.BounceUp());
    }
    case kScreenSizeX:
      return Wrap16(m.canvas.CanvasWidth - 1);
    case kScreenSizeY:
      return Wrap16(m.canvas.CanvasHeight - 1);
    case kScreenCenterX:
      return Wrap16(Div(m.canvas.CanvasWidth, 2));
    case kScreenCenterY:
      return Wrap16(Div(m.canvas.CanvasHeight, 2));
    case kControlPoint1X:
      return p1.DrawX;
    case kControlPoint1Y:
      return p1.DrawY;
    case kControlPoint2X:
      return p2.DrawX;
    case kControlPoint2Y:
      return p2.DrawY;
    case kControlPoint1CenterX:
      return HalfwayFrom(p1.DrawX, p2.DrawX);
    case kControlPoint1CenterY:
      return HalfwayFrom(p1.DrawY, p2.DrawY);
    case kControlPoint2CenterX:
      return HalfwayFrom(p2.DrawX, p1.DrawX);
    case kControlPoint2CenterY:
      return HalfwayFrom(p2.DrawY, p1.DrawY);
    case kFactoryX:
      return FactoryPosition(m, f).x;
    case kFactoryY:
      return FactoryPosition(m, f).y;
    case kFile:
      return FileType(m, c, cycle);
    case kConstantList:
      return ConstantListItem(c.Parm4.str(), ValuePhase(c.Parm3, cycle));
    case kControlPointsDistance:
      return ControlPointsDistance(c, f);
    case kPaintX:
      return m.PaintX;
    case kPaintY:
      return m.PaintY;
    default:
      return c.Parm1;
  }
}

}  // namespace vm
