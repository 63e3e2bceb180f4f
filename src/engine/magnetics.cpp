/*
 * Steps one of the two magnetic countdowns per call and reloads both once they reach zero.
 */
#include "engine/magnetics.h"

#include <cmath>

#include "engine/control_point_motion.h"
#include "engine/factory_reset.h"
#include "state/module.h"
#include "model/numbers.h"

namespace vm {

void AdvanceMagneticLife(TFactory& factory) {
  TMagneticSettings& g = factory.rec().Magnetics;
  if (g.MagLifeOnLeft > 0)
    g.MagLifeOnLeft = Wrap16(g.MagLifeOnLeft - 1);
  else if (g.MagLifeOffLeft > 0)
    g.MagLifeOffLeft = Wrap16(g.MagLifeOffLeft - 1);
  // LifeOn 2 and LifeOff 1 step (2,1), (1,1), (0,1), then (2,1) again.
  if (g.MagLifeOnLeft == 0 && g.MagLifeOffLeft == 0) ReloadMagneticLife(factory);
}

}  // namespace vm
