/*
 * Stands above the effects level, as the target of an upward include.
 */
#pragma once
inline int EngineLevel() { return 5; }
