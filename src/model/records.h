/*
 * Lays out in memory the byte-exact blocks that make up module and factory files. Small pieces
 * nest into larger ones: a value with its control forms an animated setting, settings form the
 * four parts of a factory, and a module is a header, its factories and a trailer. Packing to one
 * byte removes padding, so each block's size is the plain sum of its fields and multi-byte fields
 * often fall on odd addresses. Settings and run-time state share the same structs, so both are
 * saved. The checks at the end stop the build when an edit moves a checked field or changes a
 * block's size.
 */
#pragma once
// The persisted records of a factory and of a module. Module and factory files
// store these blocks raw, so every field offset and size is file format and is
// checked at compile time below. Booleans are kept as uint8_t: a loaded file
// may hold any byte there, and it must be written back unchanged.
//
// Never take a pointer or reference to a member of these packed structs: copy
// the value (or copy the whole sub-record) instead.

#include <cstddef>
#include <cstdint>

#include "model/pstring.h"

namespace vm {

using Colour = std::uint32_t;  // 0x00BBGGRR

#pragma pack(push, 1)

// How a numeric setting changes from cycle to cycle.
struct TValueControl {
  // Unnamed bytes still take part in loading and saving. Dropping these two would move Parm1 from
  // offset 2 to 0 and shift everything after it.
  std::uint8_t Reserved0[2];
  std::int16_t Parm1;            // minimum
  std::int16_t Parm2;            // maximum
  std::int16_t Parm3;            // cycles from minimum to maximum
  // Takes 101 bytes, one for the length and 100 for text, so the next field starts at 8 + 101 =
  // 109.
  PString<100> Parm4;            // file name or list of values
  std::uint8_t ValueChangeType;  // 0..42, 0 = constant
  std::uint8_t Reserved1[21];
};

// A numeric setting that can be animated.
struct TValueParam {
  // The value comes before its control, which therefore starts at offset 2. The pair takes 2 + 131
  // = 133 bytes.
  std::int16_t value;
  TValueControl control;
};

// This count is part of the file format. It sizes every per-level array in TFactorySettings, so
// changing it moves all fields behind Effect1Desc and fails the checks below.
constexpr int kEffectLevels = 10;

// One numeric parameter for each of the ten effect levels: the ten values,
// then the ten controls.
struct TValueArray {
  // All values come first, then all controls. Level index 3 has its value at byte 3 * 2 = 6 and
  // its control at 20 + 3 * 131 = 413. The total of 1330 bytes equals ten TValueParam, but the
  // order differs, so the block must not be read as an array of them. To get one level as a
  // TValueParam, copy value[i] and control[i] separately.
  std::int16_t value[kEffectLevels];
  TValueControl control[kEffectLevels];
};

// The largest part of a factory at 18724 bytes. Animated settings are TValueParam, per-level ones
// are arrays indexed 0 to 9, and the same level index selects matching entries across all the
// Effect1 arrays.
struct TFactorySettings {
  std::int16_t Version;
  std::int16_t MarkerOffsetX;  // DrawBox left minus marker left, written before saving
  std::int16_t MarkerOffsetY;
  TValueParam LifeStart;
  TValueParam LifeOn;
  TValueParam LifeOff;
  TValueParam DrawsPerCycle;
  TValueParam HistoryLength;
  // The type admits 0 to 255, and a raw read brings in whatever the file holds. Code that uses
  // this byte, or the type bytes below, as a table index has to check the range first.
  std::uint8_t DrawMode;  // draw type 0..40
  // Each entry is 51 bytes with its length byte, so the ten take 510 and Effect1Type starts at 672
  // + 510 = 1182.
  PString<50> Effect1Desc[kEffectLevels];
  std::uint8_t Effect1Type[kEffectLevels];  // effect type 0..66
  TValueArray Effect1Percent1;
  TValueArray Effect1Percent2;
  TValueArray Effect1Percent3;
  TValueArray Effect1Percent4;
  TValueArray Effect1Percent5;
  // Unlike the five parameters before it, the sixth is text: it has no value and no control, so
  // code looping over the numeric parameters must stop at the fifth. Each entry takes 256 bytes,
  // 2560 for all ten levels.
  PString<255> Effect1Percent6[kEffectLevels];
  std::uint8_t Effect1FuncResultModType[kEffectLevels];  // 0..16
  TValueArray Effect1FuncResultModVal;
  std::uint8_t Effect1ObjectType[kEffectLevels];  // destination control 0..35
  TValueArray Effect1ObjectVal1;
  TValueArray Effect1ObjectVal2;
  TValueArray Effect1ObjectVal3;
  TValueArray Effect1ObjectVal4;
  // A plain number without a control, unlike the LifeStart, LifeOn and LifeOff settings above.
  std::int16_t TotalLife;
  TValueParam Symmetry;
  TValueParam DrawStrength1;
  TValueParam DrawStrength2;
  TValueParam DrawStrength3;
  TValueParam DrawStrength4;
  TValueParam DrawStrength5;
  // Text again, breaking the numeric run of DrawStrength1 to DrawStrength5. It takes 101 bytes
  // where a TValueParam would take 133.
  PString<100> DrawStrength6;
  PString<255> Description;
  // Stored separately from IsActive further down, which belongs to the run-time part. Writing one
  // does not change the other.
  std::uint8_t Active;
  std::uint8_t ActiveOnLButtonDown;
  TValueParam Tilex;
  TValueParam TileY;
  std::uint8_t MirrorHorz;
  std::uint8_t MirrorVert;
  std::uint8_t FlipXY;
  std::uint8_t BufferWrites;
  // Four bytes in all; set() cuts longer text to three characters.
  PString<3> NameEdit;
  std::uint8_t Dragable;
  // This single byte puts the 32-bit DrawCount at the odd offset 18507. Going through an ordinary
  // int32_t pointer there would be a misaligned access, while naming the member lets the compiler
  // generate a suitable one.
  std::uint8_t Reserved1;
  // Run-time state from here on, apart from the click options.
  std::int32_t DrawCount;
  // Fills 18511 and 18512, so that LifeOnLeft starts at 18513.
  std::uint8_t Reserved2[2];
  std::int16_t LifeOnLeft;
  std::int16_t LifeOffLeft;
  std::uint8_t IsActive;
  std::uint8_t ShutDown;
  std::int16_t FactoryX;
  std::int16_t FactoryY;
  std::uint8_t HideOnDrag;
  // The click options sit in the middle of run-time fields. Clearing the tail of the struct as one
  // block from DrawCount onward would erase these saved choices too, so run-time state has to be
  // reset field by field.
  std::uint8_t ToggleActiveOnClick;
  std::uint8_t PushButtonOnClick;
  std::uint8_t PaintLinkOnClick;
  std::uint8_t PaintLinkOn;
  std::int16_t PaintLastX;
  std::int16_t PaintLastY;
  std::int16_t PaintIndex;
  std::int16_t PaintDistance;
  std::uint8_t IgnoreInteractive;
  // Brings the struct to its fixed size: 18537 + 187 = 18724. A new field can only be carved out
  // of reserved bytes, with the array shortened to match: an int16_t placed before it would leave
  // 185. Files already written hold whatever bytes were there, so such a field needs a meaning for
  // old contents.
  std::uint8_t Reserved3[187];
};

// One control point: 21 animated settings and a few mode bytes, followed by the state of its
// movement. A factory holds two of these, each with its own separate state.
struct TControlPointSettings {
  TValueParam LocX;
  TValueParam LocY;
  // Two single bytes stand between the location and velocity settings, so the run of TValueParam
  // is not continuous: LocY ends at 266, but VelocityX starts at 268.
  std::uint8_t LocXOffset;
  std::uint8_t LocYOffset;
  TValueParam VelocityX;
  TValueParam VelocityY;
  TValueParam FrictionX;
  TValueParam FrictionY;
  TValueParam Life;
  TValueParam MinVelocityX;
  TValueParam MinVelocityY;
  TValueParam MaxVelocityX;
  TValueParam MaxVelocityY;
  TValueParam MinTetherX;
  TValueParam MinTetherY;
  TValueParam MaxTetherX;
  TValueParam MaxTetherY;
  TValueParam MagneticChannel;
  TValueParam MagneticEffect;
  TValueParam PathCorrStrength1;
  TValueParam PathCorrStrength2;
  TValueParam PathCorrStrength3;
  TValueParam PathCorrMix;
  std::uint8_t WallReactionMode;  // 0..5
  std::uint8_t PathCorrection;    // 0..19
  // Run-time state.
  std::int16_t CurX;
  std::int16_t CurY;
  std::int16_t CurVelX;
  std::int16_t CurVelY;
  std::int16_t LifeLeft;
  std::int16_t DrawX;  // the drawn position every other part reads
  std::int16_t DrawY;
  std::int16_t LastDrawX;
  std::int16_t LastDrawY;
  std::uint8_t JustReset;
  // The integer path state starts here at 2816 and runs for 48 bytes, up to PathF at 2864. The
  // reserved gaps within it belong to that block and are saved with it.
  std::int16_t PathStarted;
  std::int16_t PathI;
  std::int16_t PathJ;
  std::int16_t PathStepX;
  std::int16_t PathStepY;
  // Covers 2826 to 2831, which puts PathLimit at 2832.
  std::uint8_t PathIntReserved1[6];
  std::int32_t PathLimit;
  std::int32_t PathCount;
  std::uint8_t PathIntReserved2[24];  // end of the integer path state
  // Stored as raw 4-byte floats, so bit patterns that are not ordinary numbers can arrive from a
  // file. In the second control point of a factory the array begins at 21721 + 2864 = 24585, an
  // odd offset, so copy the values out before passing them by pointer.
  float PathF[8];                     // PathF1 .. PathF8
  std::uint8_t Reserved[101];
};

// Part of the file format: 200 colours of 4 bytes make 800 of the 1091 bytes of TColorSettings.
constexpr int kColorArraySize = 200;

// The chosen colours with their variances come first, then the working colours in ColorArray and
// the counters. The working part is stored in full, so a saved factory carries its current colours
// as well as its settings.
struct TColorSettings {
  // Index 0 is Element1. Stored little-endian, each colour lies in the file as red, green, blue,
  // zero: 0x00FF8000 becomes the bytes 00 80 FF 00, with red 0, green 128 and blue 255.
  Colour Element[7];  // Element1 .. Element7
  std::int16_t Variance[7];
  Colour Hilight;
  std::int16_t HilightVariance;
  TValueParam Life;
  std::uint8_t BlendColors;
  // Run-time state.
  Colour ColorArray[kColorArraySize];
  std::int16_t ColorLifeLength;
  std::int16_t ColorLifeCountdown;
  Colour CurrentHilight;
  std::uint8_t Reserved[101];
};

// Four animated settings, five single-byte switches and a fifth animated setting, then the two
// countdowns of the run-time state.
struct TMagneticSettings {
  TValueParam Channel;
  TValueParam Strength;
  TValueParam LifeOn;
  TValueParam LifeOff;
  // The five switches take one byte each, 532 to 536, which leaves FadeDistance at the odd offset
  // 537. Test them for nonzero rather than comparing with 1, as any byte may have been loaded.
  std::uint8_t AttractToCPoint;
  std::uint8_t RadiusPull;
  std::uint8_t AllowNegPull;
  std::uint8_t PullBeyondCenter;
  std::uint8_t EvenXYDistribution;
  TValueParam FadeDistance;
  // Run-time state.
  std::int16_t MagLifeOnLeft;
  std::int16_t MagLifeOffLeft;
  std::uint8_t Reserved[101];
};

// The whole content of a factory file and the repeating unit of a module file. It holds no
// pointers, so a plain assignment copies a factory completely, including its run-time state.
struct TFactoryRecord {
  TFactorySettings Settings;
  // Indexes are one lower than the control point numbers: Point[0] is control point 1 at offset
  // 18724, Point[1] is control point 2 at 18724 + 2997 = 21721.
  TControlPointSettings Point[2];  // control points 1 and 2
  TColorSettings Colors;
  TMagneticSettings Magnetics;
};

// The sixteen controls are split between two records. With a zero-based index i, 0 to 7 are
// InteractivePos[i] in the header and 8 to 15 are InteractivePos2[i - 8] in the trailer, so
// control 9 is InteractivePos2[0].
constexpr int kInteractiveCount = 16;
constexpr int kMasterColorCount = 8;

// The start of a module file, 665 bytes. With the trailer, a module of two factories takes 665 + 2
// * 26584 + 621 = 54454 bytes.
struct TModuleHeader {
  // Must stay the first field: the version is read from the first two bytes of a file and decides
  // whether FactoryCount counts.
  std::int16_t ModuleVersion;
  std::int16_t ScreenUpdateRate;
  std::uint8_t Reserved1[2];
  std::int16_t AutoResetTimer;
  std::int16_t AutoResetRate;
  std::int16_t AutoSaveRate;
  PString<3> AutoSaveName;
  PString<12> InteractDesc[8];  // InteractDesc1 .. InteractDesc8
  std::uint8_t GeneralTrace;
  std::uint8_t DetailTrace;
  PString<75> ModTitle;
  PString<100> ModCreator;
  PString<255> ModDescription;
  std::uint8_t AutoCredits;
  std::uint8_t AutoRun;
  std::uint8_t AutoInteractive;
  // Signed 16-bit, so a damaged file can give a zero or negative size, or one up to 32767, well
  // above kMaxLoadedCanvasSide.
  std::int16_t SavedCanvasWidth;
  std::int16_t SavedCanvasHeight;
  std::int16_t ScreenUpdateCountdown;
  std::int16_t InteractivePos[8];  // interactive controls 1..8
  std::int16_t AutoWallpaperRate;
  std::uint8_t DisableAutoRangeCalc;
  std::uint8_t AutoColor;
  Colour MasterColors[kMasterColorCount];
  // Meaningful from version 21 on; older files are read until a record is incomplete. As a signed
  // value it can be negative or larger than what the file really holds, so it must not size a loop
  // or an allocation unchecked.
  std::int16_t FactoryCount;
  std::uint8_t Reserved2[47];
};

// Follows the factories, so its position in the file depends on how many there are. It continues
// the header's interactive controls with numbers 9 to 16.
struct TModuleTrailer {
  PString<12> InteractDesc2[8];     // InteractDesc2_1 .. InteractDesc2_8
  std::int16_t InteractivePos2[8];  // interactive controls 9..16
  // Most of the trailer: 120 + 501 = 621 bytes.
  std::uint8_t Reserved[501];
};

#pragma pack(pop)

// ---- layout checks: these offsets are the file format ----
static_assert(sizeof(TValueControl) == 131);
static_assert(offsetof(TValueControl, Parm1) == 2);
static_assert(offsetof(TValueControl, Parm2) == 4);
static_assert(offsetof(TValueControl, Parm3) == 6);
static_assert(offsetof(TValueControl, Parm4) == 8);
static_assert(offsetof(TValueControl, ValueChangeType) == 109);
// The reserved tail closes the block: 110 + 21 = 131.
static_assert(offsetof(TValueControl, Reserved1) == 110);
static_assert(sizeof(TValueParam) == 133);
static_assert(sizeof(TValueArray) == 1330);

static_assert(sizeof(TFactorySettings) == 18724);
static_assert(offsetof(TFactorySettings, MarkerOffsetX) == 2);
static_assert(offsetof(TFactorySettings, MarkerOffsetY) == 4);
static_assert(offsetof(TFactorySettings, LifeStart) == 6);
static_assert(offsetof(TFactorySettings, LifeOn) == 139);
static_assert(offsetof(TFactorySettings, LifeOff) == 272);
static_assert(offsetof(TFactorySettings, DrawsPerCycle) == 405);
static_assert(offsetof(TFactorySettings, HistoryLength) == 538);
static_assert(offsetof(TFactorySettings, DrawMode) == 671);
static_assert(offsetof(TFactorySettings, Effect1Desc) == 672);
static_assert(offsetof(TFactorySettings, Effect1Type) == 1182);
static_assert(offsetof(TFactorySettings, Effect1Percent1) == 1192);
static_assert(offsetof(TFactorySettings, Effect1Percent2) == 2522);
static_assert(offsetof(TFactorySettings, Effect1Percent3) == 3852);
static_assert(offsetof(TFactorySettings, Effect1Percent4) == 5182);
static_assert(offsetof(TFactorySettings, Effect1Percent5) == 6512);
// Five arrays of 1330 bytes lie before this one: 1192 + 5 * 1330 = 7842.
static_assert(offsetof(TFactorySettings, Effect1Percent6) == 7842);
static_assert(offsetof(TFactorySettings, Effect1FuncResultModType) == 10402);
static_assert(offsetof(TFactorySettings, Effect1FuncResultModVal) == 10412);
static_assert(offsetof(TFactorySettings, Effect1ObjectType) == 11742);
static_assert(offsetof(TFactorySettings, Effect1ObjectVal1) == 11752);
static_assert(offsetof(TFactorySettings, Effect1ObjectVal2) == 13082);
static_assert(offsetof(TFactorySettings, Effect1ObjectVal3) == 14412);
static_assert(offsetof(TFactorySettings, Effect1ObjectVal4) == 15742);
static_assert(offsetof(TFactorySettings, TotalLife) == 17072);
static_assert(offsetof(TFactorySettings, Symmetry) == 17074);
static_assert(offsetof(TFactorySettings, DrawStrength1) == 17207);
static_assert(offsetof(TFactorySettings, DrawStrength2) == 17340);
static_assert(offsetof(TFactorySettings, DrawStrength3) == 17473);
static_assert(offsetof(TFactorySettings, DrawStrength4) == 17606);
static_assert(offsetof(TFactorySettings, DrawStrength5) == 17739);
static_assert(offsetof(TFactorySettings, DrawStrength6) == 17872);
static_assert(offsetof(TFactorySettings, Description) == 17973);
static_assert(offsetof(TFactorySettings, Active) == 18229);
static_assert(offsetof(TFactorySettings, ActiveOnLButtonDown) == 18230);
static_assert(offsetof(TFactorySettings, Tilex) == 18231);
static_assert(offsetof(TFactorySettings, TileY) == 18364);
static_assert(offsetof(TFactorySettings, MirrorHorz) == 18497);
static_assert(offsetof(TFactorySettings, MirrorVert) == 18498);
static_assert(offsetof(TFactorySettings, FlipXY) == 18499);
static_assert(offsetof(TFactorySettings, BufferWrites) == 18500);
static_assert(offsetof(TFactorySettings, NameEdit) == 18501);
static_assert(offsetof(TFactorySettings, Dragable) == 18505);
static_assert(offsetof(TFactorySettings, DrawCount) == 18507);
static_assert(offsetof(TFactorySettings, LifeOnLeft) == 18513);
static_assert(offsetof(TFactorySettings, LifeOffLeft) == 18515);
static_assert(offsetof(TFactorySettings, IsActive) == 18517);
static_assert(offsetof(TFactorySettings, ShutDown) == 18518);
static_assert(offsetof(TFactorySettings, FactoryX) == 18519);
static_assert(offsetof(TFactorySettings, FactoryY) == 18521);
static_assert(offsetof(TFactorySettings, HideOnDrag) == 18523);
static_assert(offsetof(TFactorySettings, ToggleActiveOnClick) == 18524);
static_assert(offsetof(TFactorySettings, PushButtonOnClick) == 18525);
static_assert(offsetof(TFactorySettings, PaintLinkOnClick) == 18526);
static_assert(offsetof(TFactorySettings, PaintLinkOn) == 18527);
static_assert(offsetof(TFactorySettings, PaintLastX) == 18528);
static_assert(offsetof(TFactorySettings, PaintLastY) == 18530);
static_assert(offsetof(TFactorySettings, PaintIndex) == 18532);
static_assert(offsetof(TFactorySettings, PaintDistance) == 18534);
static_assert(offsetof(TFactorySettings, IgnoreInteractive) == 18536);
static_assert(offsetof(TFactorySettings, Reserved3) == 18537);

// Made up of 21 settings of 133 bytes, which is 2793, and 204 bytes of modes, state and reserve.
static_assert(sizeof(TControlPointSettings) == 2997);
static_assert(offsetof(TControlPointSettings, LocY) == 133);
static_assert(offsetof(TControlPointSettings, LocXOffset) == 266);
static_assert(offsetof(TControlPointSettings, LocYOffset) == 267);
static_assert(offsetof(TControlPointSettings, VelocityX) == 268);
static_assert(offsetof(TControlPointSettings, VelocityY) == 401);
static_assert(offsetof(TControlPointSettings, FrictionX) == 534);
static_assert(offsetof(TControlPointSettings, FrictionY) == 667);
static_assert(offsetof(TControlPointSettings, Life) == 800);
static_assert(offsetof(TControlPointSettings, MinVelocityX) == 933);
static_assert(offsetof(TControlPointSettings, MinVelocityY) == 1066);
static_assert(offsetof(TControlPointSettings, MaxVelocityX) == 1199);
static_assert(offsetof(TControlPointSettings, MaxVelocityY) == 1332);
static_assert(offsetof(TControlPointSettings, MinTetherX) == 1465);
static_assert(offsetof(TControlPointSettings, MinTetherY) == 1598);
static_assert(offsetof(TControlPointSettings, MaxTetherX) == 1731);
static_assert(offsetof(TControlPointSettings, MaxTetherY) == 1864);
static_assert(offsetof(TControlPointSettings, MagneticChannel) == 1997);
static_assert(offsetof(TControlPointSettings, MagneticEffect) == 2130);
static_assert(offsetof(TControlPointSettings, PathCorrStrength1) == 2263);
static_assert(offsetof(TControlPointSettings, PathCorrStrength2) == 2396);
static_assert(offsetof(TControlPointSettings, PathCorrStrength3) == 2529);
static_assert(offsetof(TControlPointSettings, PathCorrMix) == 2662);
static_assert(offsetof(TControlPointSettings, WallReactionMode) == 2795);
static_assert(offsetof(TControlPointSettings, PathCorrection) == 2796);
static_assert(offsetof(TControlPointSettings, CurX) == 2797);
static_assert(offsetof(TControlPointSettings, CurY) == 2799);
static_assert(offsetof(TControlPointSettings, CurVelX) == 2801);
static_assert(offsetof(TControlPointSettings, CurVelY) == 2803);
static_assert(offsetof(TControlPointSettings, LifeLeft) == 2805);
static_assert(offsetof(TControlPointSettings, DrawX) == 2807);
static_assert(offsetof(TControlPointSettings, DrawY) == 2809);
static_assert(offsetof(TControlPointSettings, LastDrawX) == 2811);
static_assert(offsetof(TControlPointSettings, LastDrawY) == 2813);
static_assert(offsetof(TControlPointSettings, JustReset) == 2815);
static_assert(offsetof(TControlPointSettings, PathStarted) == 2816);
static_assert(offsetof(TControlPointSettings, PathI) == 2818);
// The six bytes from 2818 up to here hold PathI, PathJ and PathStepX.
static_assert(offsetof(TControlPointSettings, PathStepY) == 2824);
static_assert(offsetof(TControlPointSettings, PathLimit) == 2832);
static_assert(offsetof(TControlPointSettings, PathCount) == 2836);
static_assert(offsetof(TControlPointSettings, PathF) == 2864);
static_assert(offsetof(TControlPointSettings, Reserved) == 2896);

static_assert(sizeof(TColorSettings) == 1091);
static_assert(offsetof(TColorSettings, Variance) == 28);
static_assert(offsetof(TColorSettings, Hilight) == 42);
static_assert(offsetof(TColorSettings, HilightVariance) == 46);
static_assert(offsetof(TColorSettings, Life) == 48);
static_assert(offsetof(TColorSettings, BlendColors) == 181);
static_assert(offsetof(TColorSettings, ColorArray) == 182);
static_assert(offsetof(TColorSettings, ColorLifeLength) == 982);
static_assert(offsetof(TColorSettings, ColorLifeCountdown) == 984);
static_assert(offsetof(TColorSettings, CurrentHilight) == 986);
static_assert(offsetof(TColorSettings, Reserved) == 990);

static_assert(sizeof(TMagneticSettings) == 775);
static_assert(offsetof(TMagneticSettings, Strength) == 133);
static_assert(offsetof(TMagneticSettings, LifeOn) == 266);
static_assert(offsetof(TMagneticSettings, LifeOff) == 399);
static_assert(offsetof(TMagneticSettings, AttractToCPoint) == 532);
static_assert(offsetof(TMagneticSettings, RadiusPull) == 533);
static_assert(offsetof(TMagneticSettings, AllowNegPull) == 534);
static_assert(offsetof(TMagneticSettings, PullBeyondCenter) == 535);
static_assert(offsetof(TMagneticSettings, EvenXYDistribution) == 536);
static_assert(offsetof(TMagneticSettings, FadeDistance) == 537);
static_assert(offsetof(TMagneticSettings, MagLifeOnLeft) == 670);
static_assert(offsetof(TMagneticSettings, MagLifeOffLeft) == 672);
static_assert(offsetof(TMagneticSettings, Reserved) == 674);

// The sum of the parts: 18724 + 2 * 2997 + 1091 + 775. Growth in any part shows up here as well as
// in its own check.
static_assert(sizeof(TFactoryRecord) == 26584);
static_assert(offsetof(TFactoryRecord, Point) == 18724);
static_assert(offsetof(TFactoryRecord, Colors) == 18724 + 2 * 2997);
static_assert(offsetof(TFactoryRecord, Magnetics) == 18724 + 2 * 2997 + 1091);

static_assert(sizeof(TModuleHeader) == 665);
static_assert(offsetof(TModuleHeader, ScreenUpdateRate) == 2);
static_assert(offsetof(TModuleHeader, AutoResetTimer) == 6);
static_assert(offsetof(TModuleHeader, AutoResetRate) == 8);
static_assert(offsetof(TModuleHeader, AutoSaveRate) == 10);
static_assert(offsetof(TModuleHeader, AutoSaveName) == 12);
static_assert(offsetof(TModuleHeader, InteractDesc) == 16);
static_assert(offsetof(TModuleHeader, GeneralTrace) == 120);
static_assert(offsetof(TModuleHeader, DetailTrace) == 121);
static_assert(offsetof(TModuleHeader, ModTitle) == 122);
static_assert(offsetof(TModuleHeader, ModCreator) == 198);
static_assert(offsetof(TModuleHeader, ModDescription) == 299);
static_assert(offsetof(TModuleHeader, AutoCredits) == 555);
static_assert(offsetof(TModuleHeader, AutoRun) == 556);
static_assert(offsetof(TModuleHeader, AutoInteractive) == 557);
static_assert(offsetof(TModuleHeader, SavedCanvasWidth) == 558);
static_assert(offsetof(TModuleHeader, SavedCanvasHeight) == 560);
static_assert(offsetof(TModuleHeader, ScreenUpdateCountdown) == 562);
static_assert(offsetof(TModuleHeader, InteractivePos) == 564);
static_assert(offsetof(TModuleHeader, AutoWallpaperRate) == 580);
static_assert(offsetof(TModuleHeader, DisableAutoRangeCalc) == 582);
static_assert(offsetof(TModuleHeader, AutoColor) == 583);
static_assert(offsetof(TModuleHeader, MasterColors) == 584);
// Eight master colours of 4 bytes lie before it: 584 + 32 = 616.
static_assert(offsetof(TModuleHeader, FactoryCount) == 616);
static_assert(offsetof(TModuleHeader, Reserved2) == 618);

static_assert(sizeof(TModuleTrailer) == 621);
// Eight descriptions of 13 bytes come first, 8 * 13 = 104.
static_assert(offsetof(TModuleTrailer, InteractivePos2) == 104);
static_assert(offsetof(TModuleTrailer, Reserved) == 120);

}  // namespace vm
