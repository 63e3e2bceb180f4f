/*
 * Builds factory records and fills them with starting values. A TFactory owns a zeroed record on
 * the heap, and MakeNewFactory then writes the defaults over it. The module reader uses the same
 * defaults before it reads a record.
 */
#include "model/factory.h"

#include <cstring>

namespace vm {
namespace {

void SetControlPointDefaults(TControlPointSettings& p, std::int16_t loc) {
  p.LocX.value = loc;
  p.LocY.value = loc;
  p.LocXOffset = 1;
  p.LocYOffset = 1;
  p.VelocityX.value = 4;
  p.VelocityY.value = 4;
  p.MaxVelocityX.value = 10;
  p.MaxVelocityY.value = 10;
  p.MaxTetherX.value = 9999;
  p.MaxTetherY.value = 9999;
  p.MagneticEffect.value = 100;
  p.PathCorrStrength1.value = 50;
  p.PathCorrMix.value = 100;
  p.WallReactionMode = 1;  // "Random Bounce"
}

}  // namespace

TFactory::TFactory() : record(std::make_unique<TFactoryRecord>()) {
  std::memset(record.get(), 0, sizeof(TFactoryRecord));
}

// Clears the record first, so it may be passed uninitialised or used. ReadRecord relies on this:
// fields a short file does not reach keep these defaults.
void WriteNewFactoryDefaults(TFactoryRecord& rec) {
  std::memset(&rec, 0, sizeof rec);
  TFactorySettings& s = rec.Settings;
  s.Version = 21;
  s.LifeOn.value = 1;
  s.DrawsPerCycle.value = 1;
  s.DrawMode = 2;  // "Line"
  s.DrawStrength1.value = 1;
  s.Active = 1;
  s.ActiveOnLButtonDown = 1;
  s.NameEdit.set("000");
  s.Dragable = 1;
  SetControlPointDefaults(rec.Point[0], -10);
  SetControlPointDefaults(rec.Point[1], 10);
  TColorSettings& c = rec.Colors;
  // Even elements get 0x000000FF and odd ones 0x00FF0000.
  for (int i = 0; i < 7; ++i) c.Element[i] = (i % 2 == 0) ? 0x000000FFu : 0x00FF0000u;
  c.Hilight = 0x00FFFFFF;
  c.Life.value = 600;
  c.BlendColors = 1;
  rec.Magnetics.LifeOn.value = 1;
}

std::unique_ptr<TFactory> MakeNewFactory() {
  auto f = std::make_unique<TFactory>();
  WriteNewFactoryDefaults(f->rec());
  return f;
}

// Only the record is copied; marker position, caption and colours live in TFactory and stay as
// they are.
void DuplicateRecord(const TFactoryRecord& from, TFactoryRecord& to) {
  to.Settings = from.Settings;
  to.Point[0] = from.Point[0];
  to.Point[1] = from.Point[1];
  to.Colors = from.Colors;
  to.Magnetics = from.Magnetics;
}

}  // namespace vm
