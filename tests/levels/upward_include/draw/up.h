/*
 * Gives effects/reaches_up.cpp a header above its own level to include.
 */
#pragma once
inline int DrawLevel() { return 4; }
