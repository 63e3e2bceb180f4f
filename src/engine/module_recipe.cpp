/*
 * Turns a recipe into a live module. BuildModule empties the factory list, creates the canvas,
 * fills in header fields, colours and bars, then makes each factory from the defaults and writes
 * its recipe over them. The Write functions copy plain fields from recipe to record. TieToBar and
 * Oscillate set up changing values and can be called from a recipe's finish function.
 */
#include "engine/module_recipe.h"

#include <algorithm>

#include "engine/factory_reset.h"
#include "engine/run_commands.h"
#include "state/module.h"

namespace vm {
namespace {

// The settings keep one array per parameter, indexed by level. The caller must keep level below
// kEffectLevels.
void WriteLevel(TFactorySettings& s, int level, const LevelRecipe& r) {
  s.Effect1Type[level] = r.effect;
  s.Effect1Percent1.value[level] = r.p[0];
  s.Effect1Percent2.value[level] = r.p[1];
  s.Effect1Percent3.value[level] = r.p[2];
  s.Effect1Percent4.value[level] = r.p[3];
  s.Effect1Percent5.value[level] = r.p[4];
  s.Effect1Percent6[level].set(r.p6);
  s.Effect1FuncResultModType[level] = r.modifier;
  s.Effect1FuncResultModVal.value[level] = r.modifierValue;
  s.Effect1ObjectType[level] = r.destination;
  s.Effect1ObjectVal1.value[level] = r.d[0];
  s.Effect1ObjectVal2.value[level] = r.d[1];
  s.Effect1ObjectVal3.value[level] = r.d[2];
  s.Effect1ObjectVal4.value[level] = r.d[3];
}

// Start positions are absolute canvas positions, not offsets from the marker,
// so a recipe reads as the picture it makes.
void WritePoint(TControlPointSettings& p, const PointRecipe& r) {
  p.LocX.value = r.x;
  p.LocY.value = r.y;
  p.LocXOffset = 0;
  p.LocYOffset = 0;
  p.VelocityX.value = r.vx;
  p.VelocityY.value = r.vy;
  p.MaxVelocityX.value = r.maxSpeed;
  p.MaxVelocityY.value = r.maxSpeed;
  p.MinTetherX.value = r.minTether;
  p.MinTetherY.value = r.minTether;
  p.MaxTetherX.value = r.tether;
  p.MaxTetherY.value = r.tether;
  p.WallReactionMode = r.wall;
  p.PathCorrection = r.path;
  p.PathCorrStrength1.value = r.pathStrength[0];
  p.PathCorrStrength2.value = r.pathStrength[1];
  p.PathCorrStrength3.value = r.pathStrength[2];
}

// Overwrites only what a recipe describes, so rec must already hold the new-factory defaults.
void WriteFactory(TFactoryRecord& rec, const FactoryRecipe& r) {
  TFactorySettings& s = rec.Settings;
  s.NameEdit.set(r.name);
  s.DrawMode = r.draw;
  s.DrawStrength1.value = r.strength[0];
  s.DrawStrength2.value = r.strength[1];
  s.DrawStrength3.value = r.strength[2];
  s.DrawStrength4.value = r.strength[3];
  s.DrawStrength5.value = r.strength[4];
  s.DrawStrength6.set(r.strength6);
  // Levels beyond kEffectLevels are dropped; levels the recipe does not give keep their defaults.
  const int levels = std::min(static_cast<int>(r.levels.size()), kEffectLevels);
  for (int i = 0; i < levels; ++i) WriteLevel(s, i, r.levels[static_cast<std::size_t>(i)]);
  s.DrawsPerCycle.value = r.drawsPerCycle;
  s.HistoryLength.value = r.history;
  s.Symmetry.value = r.symmetry;
  s.Tilex.value = r.tileX;
  s.TileY.value = r.tileY;
  s.MirrorHorz = r.mirrorHorz;
  s.MirrorVert = r.mirrorVert;
  s.TotalLife = r.totalLife;
  s.LifeStart.value = r.lifeStart;
  s.LifeOn.value = r.lifeOn;
  s.LifeOff.value = r.lifeOff;
  for (int i = 0; i < 2; ++i) WritePoint(rec.Point[i], r.points[static_cast<std::size_t>(i)]);
  TColorSettings& c = rec.Colors;
  // With three colours, elements 0 to 2 take them in turn and 3 to 6 repeat the third. An empty
  // list leaves the defaults and keeps size() - 1 from wrapping around.
  for (std::size_t i = 0; i < 7 && !r.colours.empty(); ++i) c.Element[i] = r.colours[std::min(i, r.colours.size() - 1)];
  c.Hilight = r.hilight;
  c.Life.value = r.colourLife;
  // Runs last, so it can override any field written above.
  if (r.finish) r.finish(rec);
}

}  // namespace

// Bars count from 1, so bar 8 gives type 12. The control is copied, changed and stored back, which
// keeps its other fields.
void TieToBar(TValueParam& value, int bar, std::int16_t min, std::int16_t max) {
  TValueControl c = value.control;
  c.ValueChangeType = static_cast<std::uint8_t>(4 + bar);  // "Interactive 1" is type 5
  c.Parm1 = min;
  c.Parm2 = max;
  value.control = c;
}

void Oscillate(TValueParam& value, std::int16_t min, std::int16_t max, std::int16_t cycles) {
  TValueControl c = value.control;
  c.ValueChangeType = 3;  // "Bounce Low to High"
  c.Parm1 = min;
  c.Parm2 = max;
  c.Parm3 = cycles;
  value.control = c;
}

// Header settings not assigned here keep the values the module already had.
void BuildModule(Module& m, const ModuleRecipe& r) {
  m.FactoryList.clear();
  // The selection may point at a factory the clear has just removed.
  m.SelectedFactory = nullptr;
  m.canvas.CreateImageBuffer(0, r.width, r.height);
  // The client area is taken to be the canvas itself. The markers below need the DrawBox in place.
  PositionDrawBox(m, r.width, r.height);
  TModuleHeader& h = m.Header;
  h.ModTitle.set(r.title);
  h.ModCreator.set(r.creator);
  h.ModDescription.set(r.description);
  h.AutoRun = 1;
  h.AutoResetRate = r.autoResetRate;
  // The swatches are what the effects read and what a save writes back.
  for (int i = 0; i < kMasterColorCount; ++i)
    h.MasterColors[i] = m.Interactive.MasterColor[i] = r.masterColours[static_cast<std::size_t>(i)];
  bool bars = false;
  for (std::size_t i = 0; i < r.bars.size(); ++i) {
    h.InteractDesc[i].set(r.bars[i]);
    m.Interactive.Position[i] = r.barPositions[i];
    bars = bars || !r.bars[i].empty();
  }
  // One described bar is enough to have the bars shown on opening.
  h.AutoInteractive = bars ? 1 : 0;
  for (const FactoryRecipe& fr : r.factories) {
    auto f = MakeNewFactory();
    WriteFactory(f->rec(), fr);
    // The marker sits where control point 1 starts.
    f->Left = m.DrawBoxLeft + std::clamp<int>(fr.points[0].x, 0, r.width - 1);
    // The clamp keeps the marker on the canvas while the point keeps its own start: on a height of
    // 480, y = 500 puts the marker at 479. The height must be at least 1.
    f->Top = m.DrawBoxTop + std::clamp<int>(fr.points[0].y, 0, r.height - 1);
    m.FactoryList.push_back(std::move(f));
    // Comes last, once the record, the marker and the place in the list are set.
    ResetFactory(m, *m.FactoryList.back());
  }
}

}  // namespace vm
