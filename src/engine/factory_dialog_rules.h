#pragma once
// The factory settings dialogs without their widgets: the copy-and-confirm
// protocol, the parameters each draw type and path correction uses, and the
// effect levels the draw settings dialog shows one at a time.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace vm {

// Copy-and-confirm: the dialog edits a copy of the whole block; only when it
// reports Ok does the copy replace the block. Returns whether it did.
template <typename Block, typename ShowModal>
bool EditWorkingCopy(Block& block, ShowModal&& showModal) {
  Block copy = block;
  if (!showModal(copy)) return false;
  block = copy;
  return true;
}

// DrawStrength1 .. DrawStrength6 a draw type uses (none for "None" and for
// indices past the list).
std::array<bool, 6> DrawTypeParamsUsed(int drawMode);

constexpr int kPathCorrections = 20;
extern const std::array<std::string_view, kPathCorrections> kPathCorrectionNames;
// The hints of PathCorrStrength1 .. PathCorrStrength3; empty = not used.
extern const std::array<std::array<std::string_view, 3>, kPathCorrections> kPathParamCaptions;

constexpr int kWallReactions = 6;
extern const std::array<std::string_view, kWallReactions> kWallReactionNames;

// The level controls of the draw settings dialog (values only: the value
// controls stay in the record).
struct EffectLevelForm {
  std::string Desc;
  int Type = 0;
  std::array<std::int16_t, 5> Percent{};
  std::string Percent6;
  int ModType = 0;
  std::int16_t ModVal = 0;
  int ObjectType = 0;
  std::array<std::int16_t, 4> ObjectVal{};
};

EffectLevelForm LoadEffectLevel(const TFactorySettings& s, int level);
void StoreEffectLevel(const EffectLevelForm& form, TFactorySettings& s, int level);

// Exchanges every field of two effect levels, value controls included.
void SwapEffectLevels(TFactorySettings& s, int a, int b);

// The range a parameter hint gives ("X size (1 - 1024)", "Value (-1000 to
// 1000)"), if it gives one.
struct HintRange {
  int Low = 0, High = 0;
  bool Contains(int v) const { return v >= Low && v <= High; }
};
std::optional<HintRange> RangeInHint(std::string_view hint);
// A parameter's value brought into its hint's range: to 0 when the range holds
// 0, otherwise a little above its low end. A value inside the range, or one
// whose hint gives none, stays. Choosing a draw type or an effect applies it
// to the parameters the choice uses, so a new choice starts valid.
std::int16_t IntoHintRange(std::string_view hint, std::int16_t value);

// A level whose effect only computes a function result shows nothing while
// its destination is "None", and an effect parameter left at 0 below its
// hint's range shows nothing either. The level as it would be with a
// destination that shows the result (by the effect's family) and every effect
// parameter outside its hint's range moved into it; parameters inside their
// range, and those whose hint gives none, keep their value. Nothing when the
// destination is not "None" or the level would not change.
std::optional<EffectLevelForm> VisibleEffectLevel(const EffectLevelForm& level);

}  // namespace vm
