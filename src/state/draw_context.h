#pragma once
// The draw context: filled once at the start of every drawing round and read
// by the draw types and the effect pipeline for every pixel of the round, so a
// level behaves the same for all of them and nothing is re-read per pixel.

#include <cstdint>

#include "model/records.h"

namespace vm {

struct TDrawContext {
  std::uint8_t LevelType[kEffectLevels]{};
  std::int16_t LevelPercent1[kEffectLevels]{};
  std::int16_t LevelPercent2[kEffectLevels]{};
  std::int16_t LevelPercent3[kEffectLevels]{};
  std::int16_t LevelPercent4[kEffectLevels]{};
  std::int16_t LevelPercent5[kEffectLevels]{};
  std::uint8_t LevelModType[kEffectLevels]{};
  float LevelModValue[kEffectLevels]{};  // Effect1FuncResultModVal / 1000.0
  std::uint8_t LevelObjectType[kEffectLevels]{};
  std::int16_t LevelObjectVal1[kEffectLevels]{};
  std::int16_t LevelObjectVal2[kEffectLevels]{};
  std::int16_t LevelObjectVal3[kEffectLevels]{};
  std::int16_t LevelObjectVal4[kEffectLevels]{};
  std::int16_t WriteBuffer = 0;
  std::int16_t ReadBuffer = 0;
  // The factory's five record blocks.
  TFactorySettings* Settings = nullptr;
  TControlPointSettings* ControlPoint1 = nullptr;
  TControlPointSettings* ControlPoint2 = nullptr;
  TColorSettings* Colors = nullptr;
  TMagneticSettings* Magnetics = nullptr;
  std::int16_t LevelCount = 0;  // highest level in use, 0 if none
  std::int16_t PenWidth = 1;
  std::uint8_t NoiseTableBuilt = 0;
  std::uint8_t CellRulesParsed = 0;
  std::uint8_t EraseReplay = 0;
  std::int16_t CentreX = 0, CentreY = 0;
  std::int16_t ClipLeft = 0, ClipRight = 0, ClipTop = 0, ClipBottom = 0;
  std::int16_t FactoryX = 0, FactoryY = 0;
  std::int16_t PointX1 = 0, PointY1 = 0, PointX2 = 0, PointY2 = 0;
  std::int16_t PointsCentreX = 0, PointsCentreY = 0;
  std::uint8_t DetailTraceOn = 0;
  float DrawResult = 0.0f;
};

// Points the context at the five blocks of a factory's record.
inline void AttachFactoryBlocks(TDrawContext& ctx, TFactoryRecord& rec) {
  ctx.Settings = &rec.Settings;
  ctx.ControlPoint1 = &rec.Point[0];
  ctx.ControlPoint2 = &rec.Point[1];
  ctx.Colors = &rec.Colors;
  ctx.Magnetics = &rec.Magnetics;
}

}  // namespace vm
