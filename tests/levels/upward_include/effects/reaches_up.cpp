// A fixture for the include-level check: an effect reaching up into the engine.
#include "engine/cycle_driver.h"
