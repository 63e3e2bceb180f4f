/*
 * Applies one to three random changes to a module's factories and returns a text that names them.
 * For each try MutateModule picks a factory and a kind of change, and ChangeFactory edits the
 * factory's record in place through the helpers; an empty answer means nothing changed and the try
 * is spent. One generator, passed by reference, feeds every choice, so the order of the draws is
 * part of the result: adding, dropping or moving a draw gives other changes for the same seed.
 */
#include "engine/mutation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "effects/effect_table.h"
#include "effects/effect_texts.h"
#include "engine/factory_dialog_rules.h"
#include "engine/factory_reset.h"
#include "engine/split_mix.h"
#include "state/module.h"

namespace vm {
namespace {

enum class Change { DrawParameter, Colour, Effect, ValueRange, Speed };

// A step of about a fifth of the value (at least 1) up or down, kept in 16
// bits. A value of 1 or more stays at 1 or more (sizes, widths, counts), and
// no value becomes 0, which many draw types and effects divide by.
std::int16_t Stepped(std::int16_t v, SplitMix64& r) {
  // Worked in int, so 32767 plus its largest step of 6553 cannot overflow before the clamp. A
  // value of 10 has size 2 and lands on 8, 9, 11 or 12.
  const int size = std::max(1, std::abs(static_cast<int>(v)) / 5);
  // 1 goes up only: a step down would give 0, which the floor below would turn back into 1,
  // leaving the value unchanged.
  const bool up = v == 1 || r.Chance(50);
  int next = v + (up ? 1 : -1) * r.Between(1, size);
  if (v >= 1) next = std::max(next, 1);
  // Only -1 stepping up gets here, and it jumps over 0 to 1.
  if (next == 0) next = up ? 1 : -1;
  return static_cast<std::int16_t>(std::clamp(next, -32767, 32767));
}

// The level's effect parameters moved into the ranges their hints give, as
// the newly chosen effect expects them.
void IntoHintRanges(TFactorySettings& s, int level) {
  TValueArray* percents[] = {&s.Effect1Percent1, &s.Effect1Percent2, &s.Effect1Percent3, &s.Effect1Percent4,
                             &s.Effect1Percent5};
  // Looks up the level's stored effect, so the new type must be written before the call.
  const EffectTexts& texts = kEffectTexts[s.Effect1Type[level]];
  for (int i = 0; i < 5; ++i) {
    const std::optional<HintRange> range = RangeInHint(texts.Captions[i]);
    // The records are packed: the value is copied out and back, never bound.
    const std::int16_t v = percents[i]->value[level];
    // A caption without a range leaves its parameter as it is.
    if (range && !range->Contains(v))
      percents[i]->value[level] = static_cast<std::int16_t>(std::clamp<int>(v, range->Low, range->High));
  }
}

// Each channel moved by up to 48, within 0..255.
Colour Shifted(Colour c, SplitMix64& r) {
  Colour out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Clamping can leave a channel where it was: 255 plus 30 stays 255. The caller therefore
    // compares the colours before it reports a change.
    const int channel = std::clamp(static_cast<int>((c >> shift) & 0xFF) + r.Between(-48, 48), 0, 255);
    out |= static_cast<Colour>(channel) << shift;
  }
  return out;
}

std::array<TValueParam*, 5> DrawParameters(TFactorySettings& s) {
  return {&s.DrawStrength1, &s.DrawStrength2, &s.DrawStrength3, &s.DrawStrength4, &s.DrawStrength5};
}

std::string Describe(const TFactory& f, const std::string& what) { return f.rec().Settings.NameEdit.str() + ": " + what; }

// One change to the factory; "" when this kind has nothing to change there.
std::string ChangeFactory(TFactory& f, Change kind, SplitMix64& r) {
  TFactorySettings& s = f.rec().Settings;
  switch (kind) {
    case Change::DrawParameter: {
      const int i = r.Between(0, 4);
      TValueParam& p = *DrawParameters(s)[i];
      p.value = Stepped(p.value, r);
      return Describe(f, "draw parameter " + std::to_string(i + 1) + " to " + std::to_string(p.value));
    }
    case Change::Colour: {
      const int e = r.Between(0, 6);
      const Colour before = f.rec().Colors.Element[e];
      f.rec().Colors.Element[e] = Shifted(before, r);
      if (f.rec().Colors.Element[e] == before) return {};
      return Describe(f, "colour " + std::to_string(e + 1));
    }
    case Change::Effect: {
      std::vector<int> used;
      // A level whose effect is 0 is left out, so a mutation never switches one on.
      for (int i = 0; i < kEffectLevels; ++i)
        if (s.Effect1Type[i] != 0) used.push_back(i);
      if (used.empty()) return {};
      const int level = used[r.Between(0, static_cast<int>(used.size()) - 1)];
      const std::uint8_t before = s.Effect1Type[level];
      // The draw starts at 2, so effects 0 and 1 are never chosen. Drawing the old effect again
      // returns before the parameters are touched.
      s.Effect1Type[level] = static_cast<std::uint8_t>(r.Between(2, kEffectKinds - 1));
      if (s.Effect1Type[level] == before) return {};
      IntoHintRanges(s, level);
      return Describe(f, "level " + std::to_string(level + 1) + " effect " + std::string(kEffectNames[s.Effect1Type[level]]));
    }
    case Change::ValueRange: {
      std::vector<TValueParam*> animated;
      for (TValueParam* p : DrawParameters(s))
        if (p->control.ValueChangeType != 0) animated.push_back(p);
      if (animated.empty()) return {};
      TValueControl& c = animated[r.Between(0, static_cast<int>(animated.size()) - 1)]->control;
      c.Parm1 = Stepped(c.Parm1, r);
      c.Parm2 = Stepped(c.Parm2, r);
      return Describe(f, "an animated range to " + std::to_string(c.Parm1) + " .. " + std::to_string(c.Parm2));
    }
    case Change::Speed: {
      TControlPointSettings& p = f.rec().Point[r.Between(0, 1)];
      // The axes step separately, and a speed of 0 becomes 1 or -1, so a point at rest starts to
      // move.
      p.VelocityX.value = Stepped(p.VelocityX.value, r);
      p.VelocityY.value = Stepped(p.VelocityY.value, r);
      return Describe(f, "a control point's speed");
    }
  }
  return {};
}

}  // namespace

std::string MutateModule(Module& m, std::uint32_t seed) {
  if (m.FactoryList.empty()) return {};
  SplitMix64 r(seed);
  std::string changed;
  const int changes = r.Between(1, 3);
  // Tries that change nothing count towards the 20, so the loop ends even when little can be
  // changed, possibly with fewer changes than drawn or none.
  for (int done = 0, tries = 0; done < changes && tries < 20; ++tries) {
    TFactory& f = *m.FactoryList[r.Between(0, static_cast<int>(m.FactoryList.size()) - 1)];
    const Change kind = r.Weighted<Change>({{Change::DrawParameter, 4},
                                            {Change::Colour, 3},
                                            {Change::Effect, 2},
                                            {Change::ValueRange, 2},
                                            {Change::Speed, 2}});
    const std::string what = ChangeFactory(f, kind, r);
    if (what.empty()) continue;
    ResetFactory(m, f);
    changed += (changed.empty() ? "" : "; ") + what;
    ++done;
  }
  return changed;
}

}  // namespace vm
