#include "engine/factory_dialog_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <span>
#include <string>

#include "effects/effect_texts.h"
#include "effects/level_texts.h"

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

namespace {

constexpr std::size_t kNoNumber = std::string_view::npos;

// The end of the number at text[i] (an optional minus sign, then digits), or
// kNoNumber.
std::size_t NumberEnd(std::string_view text, std::size_t i) {
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t end = i;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end > i ? end : kNoNumber;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// The number text[from, to), held to the range of int.
int NumberIn(std::string_view text, std::size_t from, std::size_t to) {
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data() + from, text.data() + to, v);
  if (error == std::errc::result_out_of_range) v = text[from] == '-' ? INT_MIN : INT_MAX;
  (void)end;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// After a range's first number: " - 20", " to 25"; the last number.
std::optional<int> RangeEndAfter(std::string_view text, std::size_t i) {
  i = SkipSpaces(text, i);
  if (text.substr(i, 1) == "-")
    i += 1;
  else if (text.substr(i, 2) == "to")
    i += 2;
  else
    return std::nullopt;
  i = SkipSpaces(text, i);
  const std::size_t end = NumberEnd(text, i);
  if (end == kNoNumber) return std::nullopt;
  return NumberIn(text, i, end);
}

// The range that starts with the number at text[i], if one does.
std::optional<HintRange> RangeAt(std::string_view text, std::size_t i) {
  const std::size_t first = NumberEnd(text, i);
  if (first == kNoNumber) return std::nullopt;
  const int low = NumberIn(text, i, first);
  auto range = [low](int high) { return HintRange{std::min(low, high), std::max(low, high)}; };
  // A lone value before the range, "0, 1 - 1000": the range starts at it.
  const std::size_t comma = SkipSpaces(text, first);
  if (comma < text.size() && text[comma] == ',') {
    const std::size_t lone = SkipSpaces(text, comma + 1);
    const std::size_t loneEnd = NumberEnd(text, lone);
    if (loneEnd != kNoNumber)
      if (const std::optional<int> high = RangeEndAfter(text, loneEnd)) return range(*high);
  }
  if (const std::optional<int> high = RangeEndAfter(text, first)) return range(*high);
  return std::nullopt;
}

}  // namespace

// "1 - 20", "1-7", "-1024  - 1024", "-4 to 25", and "0, 1 - 1000" (a lone
// value before the range, which then starts there): the first such range in
// the hint.
std::optional<HintRange> RangeInHint(std::string_view hint) {
  for (std::size_t i = 0; i < hint.size(); ++i)
    if (const std::optional<HintRange> r = RangeAt(hint, i)) return r;
  return std::nullopt;
}

std::int16_t IntoHintRange(std::string_view hint, std::int16_t value) {
  const std::optional<HintRange> range = RangeInHint(hint);
  if (!range || range->Contains(value)) return value;
  if (range->Contains(0)) return 0;
  return static_cast<std::int16_t>(range->Low + (range->High - range->Low) / 32);
}

namespace {

// Where the result of an effect family reaches the picture. The families not
// listed move or recolour the working pixel themselves and need no
// destination.
struct ResultFamily {
  std::span<const int> Kinds;
  int Destination;
  std::array<std::int16_t, 4> DestinationValues;
};

constexpr int kNoDestination = 0;
constexpr int kNewRgb = 1;      // the working colour becomes Vi x F: a texture in grey
constexpr int kScreenMix = 28;  // F = 0 draws the working colour, F = 1 leaves the screen: a pattern as a mask

// Values, patterns, positions, luminance, waves, the magnetic pull and the
// cellular automaton's function.
constexpr int kPatternKinds[] = {2,  3,  4,  12, 13, 17, 20, 22, 23, 24, 25, 26, 27,
                                 28, 29, 30, 40, 41, 44, 45, 48, 50, 51, 54, 56};
// The noise textures.
constexpr int kTextureKinds[] = {39, 42, 43, 53};

// Patterns show as a mask over the factory's colours, textures as opaque
// shades of grey (alpha 0).
constexpr ResultFamily kResultFamilies[] = {
    {kPatternKinds, kScreenMix, {0, 0, 0, 0}},
    {kTextureKinds, kNewRgb, {255, 255, 255, 0}},
};

const ResultFamily* FamilyOf(int effect) {
  for (const ResultFamily& f : kResultFamilies)
    if (std::find(f.Kinds.begin(), f.Kinds.end(), effect) != f.Kinds.end()) return &f;
  return nullptr;
}

// A value inside the hint's range for one outside it: 0 where the range
// holds it, else a small step above the low end (a size of 32 in 1 - 1024),
// so sizes, counts and scales start small but visible.
}  // namespace

std::optional<EffectLevelForm> VisibleEffectLevel(const EffectLevelForm& level) {
  if (level.ObjectType != kNoDestination || level.Type < 0 || level.Type >= kEffectKinds) return std::nullopt;
  EffectLevelForm shown = level;
  const EffectTexts& texts = kEffectTexts[level.Type];
  for (std::size_t i = 0; i < shown.Percent.size(); ++i)
    if (!texts.Captions[i].empty()) shown.Percent[i] = IntoHintRange(texts.Captions[i], shown.Percent[i]);
  if (const ResultFamily* family = FamilyOf(level.Type)) {
    shown.ObjectType = family->Destination;
    for (std::size_t i = 0; i < shown.ObjectVal.size(); ++i) {
      const std::string_view caption = kDestinationCaptions[family->Destination][i];
      const std::optional<HintRange> range = RangeInHint(caption);
      const bool keep = range && range->Contains(shown.ObjectVal[i]);
      if (!caption.empty() && !keep) shown.ObjectVal[i] = family->DestinationValues[i];
    }
  }
  const bool changed =
      shown.ObjectType != level.ObjectType || shown.Percent != level.Percent || shown.ObjectVal != level.ObjectVal;
  if (!changed) return std::nullopt;
  return shown;
}

}  // namespace vm
