/*
 * Stands below the effects level, as the include that is allowed.
 */
#pragma once
inline int StateLevel() { return 2; }
