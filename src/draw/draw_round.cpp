#include "draw/draw_round.h"

#include <algorithm>
#include <string>

#include "draw/copy_list.h"
#include "draw/draw_types.h"
#include "draw/tile_grid.h"
#include "effects/cycle_work.h"
#include "effects/pipeline.h"
#include "state/module.h"

namespace vm {
namespace {

// The copies are rebuilt every round; their storage is kept so that rounds do
// not allocate. Rounds do not nest (a modal message box inside a round keeps
// new cycles from starting), so one list per thread serves every module:
// modules running on threads of their own never share it, the fractal helper
// threads never touch it, and Build empties it first, so nothing of one round
// (not even of a cycle abandoned half-way) reaches the next module drawn on
// the same thread. The module's state cannot hold it: state/ is below draw/.
CopyList& RoundCopies() {
  thread_local CopyList list;
  return list;
}

// The highest level (1-10) whose effect type is not "None"; a "None" level
// between used levels does not end the scan.
std::int16_t CountLevelsInUse(const TFactorySettings& s) {
  std::int16_t count = 0;
  for (int i = 0; i < kEffectLevels; ++i)
    if (s.Effect1Type[i] != 0) count = static_cast<std::int16_t>(i + 1);
  return count;
}

void CopyLevelValues(const TFactorySettings& s, TDrawContext& ctx) {
  for (int i = 0; i < kEffectLevels; ++i) {
    ctx.LevelType[i] = s.Effect1Type[i];
    ctx.LevelPercent1[i] = s.Effect1Percent1.value[i];
    ctx.LevelPercent2[i] = s.Effect1Percent2.value[i];
    ctx.LevelPercent3[i] = s.Effect1Percent3.value[i];
    ctx.LevelPercent4[i] = s.Effect1Percent4.value[i];
    ctx.LevelPercent5[i] = s.Effect1Percent5.value[i];
    ctx.LevelModType[i] = s.Effect1FuncResultModType[i];
    ctx.LevelModValue[i] = static_cast<float>(s.Effect1FuncResultModVal.value[i] / 1000.0);
    ctx.LevelObjectType[i] = s.Effect1ObjectType[i];
    ctx.LevelObjectVal1[i] = s.Effect1ObjectVal1.value[i];
    ctx.LevelObjectVal2[i] = s.Effect1ObjectVal2.value[i];
    ctx.LevelObjectVal3[i] = s.Effect1ObjectVal3.value[i];
    ctx.LevelObjectVal4[i] = s.Effect1ObjectVal4.value[i];
  }
}

// (max - min) div 2 + min, in 16-bit arithmetic.
std::int16_t MidPoint(std::int16_t a, std::int16_t b) {
  const std::int16_t lo = Min(a, b), hi = Max(a, b);
  return Wrap16(Wrap16(hi - lo) / 2 + lo);
}

void FillDrawContext(Module& m, TFactoryRecord& rec, int writeBuffer, int readBuffer, const CopyRect& points,
                     bool eraseReplay) {
  TDrawContext& ctx = m.Draw.ctx;
  TFactorySettings& s = rec.Settings;
  const int w = m.canvas.CanvasWidth, h = m.canvas.CanvasHeight;
  CopyLevelValues(s, ctx);
  ctx.WriteBuffer = Wrap16(writeBuffer);
  ctx.ReadBuffer = s.BufferWrites == 1 ? Wrap16(readBuffer) : ctx.WriteBuffer;
  AttachFactoryBlocks(ctx, rec);
  ctx.LevelCount = CountLevelsInUse(s);
  ctx.PenWidth = 1;
  ctx.NoiseTableBuilt = 0;
  ctx.CellRulesParsed = 0;
  ctx.EraseReplay = eraseReplay ? 1 : 0;
  ctx.CentreX = Wrap16(w / 2);
  ctx.CentreY = Wrap16(h / 2);
  ctx.ClipLeft = 0;
  ctx.ClipRight = Wrap16(w - 1);
  ctx.ClipTop = 0;
  ctx.ClipBottom = Wrap16(h - 1);
  ctx.FactoryX = s.FactoryX;
  ctx.FactoryY = s.FactoryY;
  ctx.PointX1 = points.x1;
  ctx.PointY1 = points.y1;
  ctx.PointX2 = points.x2;
  ctx.PointY2 = points.y2;
  ctx.PointsCentreX = MidPoint(points.x1, points.x2);
  ctx.PointsCentreY = MidPoint(points.y1, points.y2);
  ctx.DetailTraceOn = m.Header.DetailTrace;
  ctx.DrawResult = 0.0f;
}

CopySettings CopySettingsOf(const TFactorySettings& s, const CopyRect& points, const Canvas& canvas) {
  CopySettings c;
  c.points = points;
  c.drawMode = s.DrawMode;
  c.flipXY = s.FlipXY == 1;
  c.mirrorHorz = s.MirrorHorz == 1;
  c.mirrorVert = s.MirrorVert == 1;
  c.symmetry = s.Symmetry.value;
  c.canvasWidth = canvas.CanvasWidth;
  c.canvasHeight = canvas.CanvasHeight;
  return c;
}

void TraceDrawType(Module& m, const TFactorySettings& s) {
  m.AddTraceItem("        Draw Type: " + std::to_string(s.DrawMode));
  m.AddTraceItem("        Draw Parm: " + std::to_string(s.DrawStrength1.value) + " " +
                 std::to_string(s.DrawStrength2.value) + " " + std::to_string(s.DrawStrength3.value) + " " +
                 std::to_string(s.DrawStrength4.value) + " " + std::to_string(s.DrawStrength5.value) + " " +
                 s.DrawStrength6.str());
}

void TraceTile(Module& m, const CopyRect& r, const Rgb16& c) {
  m.AddTraceItem("            x1 y1 x2 y2: " + std::to_string(r.x1) + " " + std::to_string(r.y1) + " " +
                 std::to_string(r.x2) + " " + std::to_string(r.y2));
  m.AddTraceItem("            rgb: " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
}

// The shape and shaded types (2-20) draw with a pen as wide as DrawStrength1.
bool UsesPen(int drawMode) { return drawMode >= 2 && drawMode <= 20; }

// What one copy's tiles did to the round.
enum class CopyOutcome { Continue, EndRound };

CopyOutcome DrawCopyTiles(Module& m, TFactorySettings& s, const CopyRect& copy, const Rgb16& colour,
                          bool trackChangedArea) {
  const TileGrid grid = TileGrid::FromSettings(s, m.canvas.CanvasWidth, m.canvas.CanvasHeight);
  const bool trace = m.Header.GeneralTrace != 0;
  if (trace) TraceDrawType(m, s);
  const int mode = s.DrawMode;
  const DrawTypeFn draw = mode < kDrawTypes ? DrawTypes().fn[mode] : nullptr;
  for (int tx = 0; tx < grid.columns; ++tx) {
    for (int ty = 0; ty < grid.rows; ++ty) {
      // Tiles of one pixel make a draw per canvas pixel: each counts as work.
      CountCycleWork(m);
      const CopyRect r = grid.Tile(copy, tx, ty);
      if (trace) TraceTile(m, r, colour);
      DrawCall call{m, m.Draw.ctx, r.x1, r.y1, r.x2, r.y2, colour.r, colour.g, colour.b};
      call.TrackChangedArea = trackChangedArea;
      if (draw) {
        if (UsesPen(mode)) m.Draw.ctx.PenWidth = s.DrawStrength1.value;
        draw(call);
      }
      if (call.EndRound) return CopyOutcome::EndRound;
      if (call.EndCopyTiles) return CopyOutcome::Continue;
      if (trackChangedArea)
        m.canvas.ExtendChangedArea(Min(call.x1, call.x2), Min(call.y1, call.y2), Max(call.x1, call.x2),
                                   Max(call.y1, call.y2));
    }
  }
  return CopyOutcome::Continue;
}

}  // namespace

// Entry Trunc((P - C) * (200 / P)). A length of 0 (a factory never reset)
// picks entry 0 rather than dividing by zero, and a length and countdown out
// of step, as a file may hold them, are held to the table's 0-199.
Rgb16 RoundColour(const TColorSettings& colors) {
  const std::int16_t length = colors.ColorLifeLength, countdown = colors.ColorLifeCountdown;
  int index = 0;
  if (length != 0) {
    const float perCycle = static_cast<float>(200.0 / length);
    index = std::clamp(Trunc(Wrap16(length - countdown) * static_cast<double>(perCycle)), 0, kColorArraySize - 1);
  }
  const Colour c = colors.ColorArray[index];
  return {static_cast<std::int16_t>(c & 0xFF), static_cast<std::int16_t>((c >> 8) & 0xFF),
          static_cast<std::int16_t>((c >> 16) & 0xFF)};
}

void DrawRound(Module& m, int writeBuffer, int readBuffer, std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2, TFactory& factory, bool trackChangedArea, bool eraseReplay) {
  TFactoryRecord& rec = factory.rec();
  TFactorySettings& s = rec.Settings;
  if (s.DrawMode == 0) return;
  // A paint-linked factory draws only while a stroke is painted or recorded
  // positions remain to be followed.
  if (s.PaintLinkOn == 1 && m.PaintingActive == 0 && s.PaintIndex >= static_cast<int>(m.PaintPositions.size())) return;
  const CopyRect points{x1, y1, x2, y2};
  FillDrawContext(m, rec, writeBuffer, readBuffer, points, eraseReplay);
  PlanPipeline(m);
  const Rgb16 colour = RoundColour(rec.Colors);
  CopyList& list = RoundCopies();
  list.Build(CopySettingsOf(s, points, m.canvas));
  // By index and by value: should a round ever run inside a draw (the message
  // box guard keeps cycles from starting), it could refill the list but never
  // leave this loop reading freed storage.
  for (std::size_t i = 0; i < list.copies().size(); ++i) {
    const CopyRect copy = list.copies()[i];
    if (DrawCopyTiles(m, s, copy, colour, trackChangedArea) == CopyOutcome::EndRound) return;
  }
  if (s.PushButtonOnClick == 1) s.IsActive = 0;
}

}  // namespace vm
