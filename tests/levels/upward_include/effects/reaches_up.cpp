// Two includes that go up a level, one in angle brackets and one with two
// spaces, and one that goes down.
#include <engine/up.h>
#include  "draw/up.h"
#include "state/below.h"

int ReachesUp() { return EngineLevel() + DrawLevel() + StateLevel(); }
