#pragma once
// The texture effects register their cached forms in the effect table: the
// parts of a pixel's value that depend on its column or its row alone are
// kept per column and per row. The plain forms compute every part afresh at
// every pixel; they are the reference the cached ones are tested against.

namespace vm {

struct EffectTable;

// "Turbulence (F)", "Spectral Synth. (F)", "fBm (F)" and "Contour Tiles"
// without the caches.
void RegisterPlainNoiseTextureEffects(EffectTable& t);

}  // namespace vm
