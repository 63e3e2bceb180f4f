/*
 * Copies a factory's configured values into its run-time fields, then restarts both control points
 * and the colour table.
 */
#include "engine/factory_reset.h"

#include "state/module.h"

namespace vm {

void ReloadLifePhases(TFactory& f) {
  TFactorySettings& s = f.rec().Settings;
  s.LifeOnLeft = s.LifeOn.value;
  s.LifeOffLeft = s.LifeOff.value;
}

void ReloadMagneticLife(TFactory& f) {
  TMagneticSettings& m = f.rec().Magnetics;
  m.MagLifeOnLeft = m.LifeOn.value;
  m.MagLifeOffLeft = m.LifeOff.value;
}

void ResetFactory(Module& module, TFactory& f) {
  TFactorySettings& s = f.rec().Settings;
  s.DrawCount = 1;
  f.Caption = s.NameEdit.str();
  ReloadLifePhases(f);
  s.IsActive = s.Active;
  s.ShutDown = 0;
  f.DisabledReason.clear();
  s.PaintLinkOn = 0;
  // Overrides the phases just reloaded, so it must follow them: a LifeStart of 5 gives LifeOnLeft
  // 0 and LifeOffLeft 5.
  if (s.LifeStart.value > 0) {
    s.LifeOnLeft = 0;
    s.LifeOffLeft = s.LifeStart.value;
  }
  ResetControlPoint(module, f, 0);
  ResetControlPoint(module, f, 1);
  ResetColorRange(module, f);
  ReloadMagneticLife(f);
}

}  // namespace vm
