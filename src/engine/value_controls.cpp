// The five update groups: which animated parameters each refreshes, in order.

#include "engine/value_controls.h"

#include <initializer_list>
#include <memory>

#include "state/module.h"

namespace vm {
namespace {

// Must stay equal to kValueTypes - 1 of the dialog's list: a higher type is treated as not
// animated.
constexpr std::uint8_t kLastValueType = 42;
constexpr std::uint8_t kEffectNone = 0;
constexpr std::uint8_t kEffectNoOperation = 1;
constexpr int kFirstInteractive = 5;    // "Interactive 1" ... "Interactive 8"
constexpr int kFirstInteractive2 = 35;  // "Interactive 9" ... "Interactive 16"

// Evaluates parameters for one factory and cycle. Values and controls are
// passed by value: they are members of packed records.
struct GroupUpdate {
  // Not const, because evaluating can change the module: the random types draw from its Rng and
  // the interactive types update their bar's state.
  Module& m;
  const TFactory& f;
  std::int32_t cycle;

  // The new value of a parameter. Type 0 ("None") keeps the typed value; so
  // does a type beyond the list, which only a damaged file can hold.
  std::int16_t operator()(std::int16_t value, TValueControl control) const {
    // Without this test type 0 would reach the default case of EvaluateValueControl and return
    // Parm1, so a typed 50 with a Parm1 of 0 would turn into 0.
    if (control.ValueChangeType == 0 || control.ValueChangeType > kLastValueType) return value;
    return EvaluateValueControl(m, control, cycle, f);
  }
  std::int16_t operator()(TValueParam p) const { return (*this)(p.value, p.control); }
};

// Update is either GroupUpdate, which computes new values, or BarsRead, which only notes
// interactive bars. Both walk the same list, so a parameter added to one of these templates is
// animated and scanned alike. The order of the lines matters: random types take successive numbers
// from the module's generator, so moving a line gives other parameters other numbers.
template <class Update>
void UpdateMagnetics(const Update& update, TMagneticSettings& g) {
  g.Channel.value = update(g.Channel);
  g.Strength.value = update(g.Strength);
  g.FadeDistance.value = update(g.FadeDistance);
  g.LifeOn.value = update(g.LifeOn);
  g.LifeOff.value = update(g.LifeOff);
}

template <class Update>
void UpdateGeneral(const Update& update, TFactorySettings& s) {
  s.Tilex.value = update(s.Tilex);
  s.TileY.value = update(s.TileY);
  s.Symmetry.value = update(s.Symmetry);
  s.DrawsPerCycle.value = update(s.DrawsPerCycle);
  s.LifeStart.value = update(s.LifeStart);
  s.LifeOn.value = update(s.LifeOn);
  s.LifeOff.value = update(s.LifeOff);
  s.HistoryLength.value = update(s.HistoryLength);
}

template <class Update>
void UpdateControlPoint(const Update& update, TControlPointSettings& p) {
  p.MinVelocityX.value = update(p.MinVelocityX);
  p.MinVelocityY.value = update(p.MinVelocityY);
  p.MaxVelocityX.value = update(p.MaxVelocityX);
  p.MaxVelocityY.value = update(p.MaxVelocityY);
  p.MinTetherX.value = update(p.MinTetherX);
  p.MinTetherY.value = update(p.MinTetherY);
  p.MaxTetherX.value = update(p.MaxTetherX);
  p.MaxTetherY.value = update(p.MaxTetherY);
  p.MagneticChannel.value = update(p.MagneticChannel);
  p.MagneticEffect.value = update(p.MagneticEffect);
  // While path correction is off the three strengths are not evaluated: they keep their values,
  // draw no random numbers and report no bars. The mix below is updated either way.
  if (p.PathCorrection != 0) {
    p.PathCorrStrength1.value = update(p.PathCorrStrength1);
    p.PathCorrStrength2.value = update(p.PathCorrStrength2);
    p.PathCorrStrength3.value = update(p.PathCorrStrength3);
  }
  p.PathCorrMix.value = update(p.PathCorrMix);
  p.LocX.value = update(p.LocX);
  p.LocY.value = update(p.LocY);
  p.FrictionX.value = update(p.FrictionX);
  p.FrictionY.value = update(p.FrictionY);
  p.VelocityX.value = update(p.VelocityX);
  p.VelocityY.value = update(p.VelocityY);
  p.Life.value = update(p.Life);
}

template <class Update>
void UpdateDrawAndEffects(const Update& update, TFactorySettings& s) {
  s.DrawStrength1.value = update(s.DrawStrength1);
  s.DrawStrength2.value = update(s.DrawStrength2);
  s.DrawStrength3.value = update(s.DrawStrength3);
  s.DrawStrength4.value = update(s.DrawStrength4);
  s.DrawStrength5.value = update(s.DrawStrength5);
  for (int level = 0; level < kEffectLevels; ++level) {
    // Each level is judged by its own effect type. Levels with type 0 or 1 skip the five percents,
    // so their controls have no effect on the random sequence.
    const std::uint8_t effect = s.Effect1Type[level];
    if (effect != kEffectNone && effect != kEffectNoOperation) {
      s.Effect1Percent1.value[level] = update(s.Effect1Percent1.value[level], s.Effect1Percent1.control[level]);
      s.Effect1Percent2.value[level] = update(s.Effect1Percent2.value[level], s.Effect1Percent2.control[level]);
      s.Effect1Percent3.value[level] = update(s.Effect1Percent3.value[level], s.Effect1Percent3.control[level]);
      s.Effect1Percent4.value[level] = update(s.Effect1Percent4.value[level], s.Effect1Percent4.control[level]);
      s.Effect1Percent5.value[level] = update(s.Effect1Percent5.value[level], s.Effect1Percent5.control[level]);
    }
    // Outside both conditions, so it is updated for every level, even one without an effect or
    // object.
    s.Effect1FuncResultModVal.value[level] =
        update(s.Effect1FuncResultModVal.value[level], s.Effect1FuncResultModVal.control[level]);
    if (s.Effect1ObjectType[level] != 0) {
      s.Effect1ObjectVal1.value[level] = update(s.Effect1ObjectVal1.value[level], s.Effect1ObjectVal1.control[level]);
      s.Effect1ObjectVal2.value[level] = update(s.Effect1ObjectVal2.value[level], s.Effect1ObjectVal2.control[level]);
      s.Effect1ObjectVal3.value[level] = update(s.Effect1ObjectVal3.value[level], s.Effect1ObjectVal3.control[level]);
      s.Effect1ObjectVal4.value[level] = update(s.Effect1ObjectVal4.value[level], s.Effect1ObjectVal4.control[level]);
    }
  }
}

// Notes the interactive bars of the parameters it is shown and keeps every
// value.
struct BarsRead {
  // A reference, so the const call operators can still set bits in the caller's set.
  std::bitset<kInteractiveCount>& bars;

  std::int16_t operator()(std::int16_t value, TValueControl control) const {
    const int type = control.ValueChangeType;
    // Type 7 sets bar 2 here. The second run continues at bar 8, so type 35 sets bar 8 and type 42
    // sets bar 15.
    if (type >= kFirstInteractive && type < kFirstInteractive + 8) bars.set(type - kFirstInteractive);
    if (type >= kFirstInteractive2 && type < kFirstInteractive2 + 8) bars.set(type - kFirstInteractive2 + 8);
    return value;
  }
  std::int16_t operator()(TValueParam p) const { return (*this)(p.value, p.control); }
};

}  // namespace

// Runs the update templates with BarsRead in place of GroupUpdate, so no control is evaluated: no
// random number is drawn and no value file is opened. Parameters the templates skip, such as the
// percents of a level without an effect, add no bars. IgnoreInteractive is not consulted, so the
// result is the same whether it is on or off.
std::bitset<kInteractiveCount> InteractiveBarsRead(const TFactoryRecord& rec) {
  std::bitset<kInteractiveCount> bars;
  const BarsRead read{bars};
  // The groups write what they read back: they work on a copy.
  auto copy = std::make_unique<TFactoryRecord>(rec);
  TFactorySettings& s = copy->Settings;
  UpdateDrawAndEffects(read, s);
  UpdateGeneral(read, s);
  for (TControlPointSettings& p : copy->Point) UpdateControlPoint(read, p);
  UpdateMagnetics(read, copy->Magnetics);
  // Called for the bar it may note; the returned value is not needed.
  read(copy->Colors.Life);
  return bars;
}

// Updates the factory's record in place, one parameter after another. A FactoryError from a "File"
// or "Constant List" control is not caught here: parameters before it already hold their new
// values, those after it keep the old ones.
void UpdateValueGroup(Module& module, TFactory& factory, ValueGroup group, std::int32_t cycle) {
  TFactoryRecord& rec = factory.rec();
  // Leaves before anything is evaluated, so such a factory also takes no numbers from the module's
  // random generator.
  if (rec.Settings.IgnoreInteractive != 0) return;
  const GroupUpdate update{module, factory, cycle};
  switch (group) {
    case ValueGroup::Magnetics:
      UpdateMagnetics(update, rec.Magnetics);
      break;
    case ValueGroup::General:
      UpdateGeneral(update, rec.Settings);
      break;
    case ValueGroup::ControlPoints:
      // Point 0 goes first, so its random types draw before those of point 1.
      UpdateControlPoint(update, rec.Point[0]);
      UpdateControlPoint(update, rec.Point[1]);
      break;
    case ValueGroup::DrawAndEffects:
      UpdateDrawAndEffects(update, rec.Settings);
      break;
    case ValueGroup::Colors:
      rec.Colors.Life.value = update(rec.Colors.Life);
      break;
  }
}

// The order of this list is part of the result, since all groups draw from the same random
// generator. An error thrown in one group also leaves the groups after it without an update for
// this cycle.
void UpdateAllValueGroups(Module& module, TFactory& factory, std::int32_t cycle) {
  for (ValueGroup g : {ValueGroup::DrawAndEffects, ValueGroup::General, ValueGroup::ControlPoints,
                       ValueGroup::Magnetics, ValueGroup::Colors})
    UpdateValueGroup(module, factory, g, cycle);
}

}  // namespace vm
