#include "engine/factory_dialog_rules.h"

#include <algorithm>

namespace vm {

std::array<bool, 6> DrawTypeParamsUsed(int drawMode) {
  constexpr std::array<bool, 6> kNone{}, kFirst{true}, kAll{true, true, true, true, true, true};
  switch (drawMode) {
    case 1:
    case 28:
    case 37:
      return kNone;
    case 29:
    case 32:
      return kAll;
    case 33:
      return {true, true};
    case 34:
    case 36:
      return {true, true, true, false, false, true};
    case 35:
    case 40:
      return {true, true, true};
    case 38:
      return {false, false, false, false, false, true};
    case 39:
      return {true, true, true, true};
    default:
      return drawMode >= 2 && drawMode <= 31 ? kFirst : kNone;
  }
}

const std::array<std::string_view, kPathCorrections> kPathCorrectionNames = {
    "None",
    "Relative",
    "Follow",
    "Circle",
    "Wave",
    "Archimedean Spiral",
    "Archimedean Spiral Triangle",
    "Mandela Partial 2D XY",
    "Mandela Partial 2D XZ",
    "Banchoff Klein Bottle 2D XY",
    "Banchoff Klein Bottle 2D XZ",
    "Feather Fractal",
    "Cover Left to Right",
    "Cover Top to Bottom",
    "Cover Right to Left",
    "Cover Bottom to Top",
    "Jitter",
    "Absolute Position",
    "Tile",
    "Paint Position",
};

const std::array<std::array<std::string_view, 3>, kPathCorrections> kPathParamCaptions = {{
    {},
    {},
    {},
    {"Step", "Circle size"},
    {"Frequency", "Amplitude", "0 = X, 1 = Y, 2 = X and Y"},
    {"Step amount"},
    {"Step amount"},
    {"Adjustment"},
    {"Adjustment"},
    {"Adjustment"},
    {"Adjustment"},
    {"Adjustment"},
    {"Size"},
    {"Size"},
    {"Size"},
    {"Size"},
    {"Amount"},
    {"X Position", "Y Position"},
    {"Size", "Number of X cells, zero to fill the screen.", "Number of Y cells, zero to fill the screen."},
    {"Step Size ( 0 = every sampled mouse location )",
     "0 = Abort draw if same position as last cycle@1 = Do not abort draw."},
}};

const std::array<std::string_view, kWallReactions> kWallReactionNames = {
    "Bounce", "Random Bounce", "Wrap", "Drift", "Clockwise Edge", "Counter Clockwise Edge",
};

namespace {

// The per-level value arrays in the order of the form's fields, as member
// pointers so no pointer into the packed record is ever formed.
using ValueArrayMember = TValueArray TFactorySettings::*;
constexpr std::array<ValueArrayMember, 5> kPercentArrays = {
    &TFactorySettings::Effect1Percent1, &TFactorySettings::Effect1Percent2, &TFactorySettings::Effect1Percent3,
    &TFactorySettings::Effect1Percent4, &TFactorySettings::Effect1Percent5};
constexpr std::array<ValueArrayMember, 4> kObjectArrays = {
    &TFactorySettings::Effect1ObjectVal1, &TFactorySettings::Effect1ObjectVal2, &TFactorySettings::Effect1ObjectVal3,
    &TFactorySettings::Effect1ObjectVal4};

int LevelIndex(int level) { return std::clamp(level, 0, kEffectLevels - 1); }

void SwapValue(TFactorySettings& s, ValueArrayMember m, int i, int j) {
  const std::int16_t v = (s.*m).value[i];
  (s.*m).value[i] = (s.*m).value[j];
  (s.*m).value[j] = v;
  const TValueControl c = (s.*m).control[i];
  (s.*m).control[i] = (s.*m).control[j];
  (s.*m).control[j] = c;
}

template <typename T, std::size_t N>
void SwapElement(TFactorySettings& s, T (TFactorySettings::*m)[N], int i, int j) {
  const T t = (s.*m)[i];
  (s.*m)[i] = (s.*m)[j];
  (s.*m)[j] = t;
}

}  // namespace

EffectLevelForm LoadEffectLevel(const TFactorySettings& s, int level) {
  const int i = LevelIndex(level);
  EffectLevelForm f;
  f.Desc = s.Effect1Desc[i].str();
  f.Type = s.Effect1Type[i];
  for (std::size_t k = 0; k < kPercentArrays.size(); ++k) f.Percent[k] = (s.*kPercentArrays[k]).value[i];
  f.Percent6 = s.Effect1Percent6[i].str();
  f.ModType = s.Effect1FuncResultModType[i];
  f.ModVal = s.Effect1FuncResultModVal.value[i];
  f.ObjectType = s.Effect1ObjectType[i];
  for (std::size_t k = 0; k < kObjectArrays.size(); ++k) f.ObjectVal[k] = (s.*kObjectArrays[k]).value[i];
  return f;
}

void StoreEffectLevel(const EffectLevelForm& f, TFactorySettings& s, int level) {
  const int i = LevelIndex(level);
  s.Effect1Desc[i].set(f.Desc);
  s.Effect1Type[i] = static_cast<std::uint8_t>(f.Type);
  for (std::size_t k = 0; k < kPercentArrays.size(); ++k) (s.*kPercentArrays[k]).value[i] = f.Percent[k];
  s.Effect1Percent6[i].set(f.Percent6);
  s.Effect1FuncResultModType[i] = static_cast<std::uint8_t>(f.ModType);
  s.Effect1FuncResultModVal.value[i] = f.ModVal;
  s.Effect1ObjectType[i] = static_cast<std::uint8_t>(f.ObjectType);
  for (std::size_t k = 0; k < kObjectArrays.size(); ++k) (s.*kObjectArrays[k]).value[i] = f.ObjectVal[k];
}

void SwapEffectLevels(TFactorySettings& s, int a, int b) {
  const int i = LevelIndex(a), j = LevelIndex(b);
  SwapElement(s, &TFactorySettings::Effect1Desc, i, j);
  SwapElement(s, &TFactorySettings::Effect1Type, i, j);
  for (ValueArrayMember m : kPercentArrays) SwapValue(s, m, i, j);
  SwapElement(s, &TFactorySettings::Effect1Percent6, i, j);
  SwapElement(s, &TFactorySettings::Effect1FuncResultModType, i, j);
  SwapValue(s, &TFactorySettings::Effect1FuncResultModVal, i, j);
  SwapElement(s, &TFactorySettings::Effect1ObjectType, i, j);
  for (ValueArrayMember m : kObjectArrays) SwapValue(s, m, i, j);
}

}  // namespace vm
