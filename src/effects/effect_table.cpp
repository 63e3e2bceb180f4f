/*
 * Maps an effect kind number to its display name and to the functions that carry it out. The
 * number is the only link between the two: position n in the name list and slot n in the function
 * table mean the same kind. The function table is assembled on the first call of Effects(), which
 * passes one empty table through the five family registrations in turn and then keeps it,
 * read-only, for the rest of the run.
 */
#include "effects/effect_table.h"

namespace vm {

// Position is meaning here: the cellular automaton family registers slots 46, 47 and 48, and
// counting from "None" at 0 those are "Cell Automaton 3 Base", "Cell Automaton 8 Base" and "Cell
// Automaton Func (F)". Inserting or removing a name in the middle would shift every later name
// away from its function. The compiler rejects more than kEffectKinds names, but accepts fewer and
// leaves the tail as empty views. The views point at string literals, so they stay valid for the
// whole run.
const std::array<std::string_view, kEffectKinds> kEffectNames = {"None",
                                                                 "No operation",
                                                                 "Value (F)",
                                                                 "Random (F)",
                                                                 "Jitter (F)",
                                                                 "Symmetry ",
                                                                 "Overlay",
                                                                 "Fat Dot",
                                                                 "Miscellanous 1",
                                                                 "Miscellanous 2",
                                                                 "Miscellanous 3",
                                                                 "Miscellanous 4",
                                                                 "xy Wave Add (F)",
                                                                 "xy Wave Mul (F)",
                                                                 "Lined",
                                                                 "Bared",
                                                                 "Interference",
                                                                 "Magnetic",
                                                                 "Mirror",
                                                                 "Dither",
                                                                 "Color Filter (F)",
                                                                 "Naturalize Color",
                                                                 "Checker (F)",
                                                                 "Circle (F)",
                                                                 "Box (F)",
                                                                 "Rectangle (F)",
                                                                 "Horizontal bar (F)",
                                                                 "Vertical bar (F)",
                                                                 "Concentric Circle (F)",
                                                                 "Concentric Box (F)",
                                                                 "Interlaced (F)",
                                                                 "Blur (I)",
                                                                 "Sharpen (I)",
                                                                 "Edge Detect (I)",
                                                                 "Emboss (I)",
                                                                 "Anti-Alias",
                                                                 "Rotate (P)",
                                                                 "Shear (P)",
                                                                 "Split (P)",
                                                                 "Turbulence (F)",
                                                                 "s Luminance (F)",
                                                                 "w Luminance (F)",
                                                                 "Spectral Synth. (F)",
                                                                 "fBm (F)",
                                                                 "XY Screen Pos (F)",
                                                                 "XY Draw Pos (F)",
                                                                 "Cell Automaton 3 Base",
                                                                 "Cell Automaton 8 Base",
                                                                 "Cell Automaton Func (F)",
                                                                 "Magnify",
                                                                 "Sawtooth (F)",
                                                                 "Pulse (F)",
                                                                 "Sphere Projection",
                                                                 "Contour Tiles",
                                                                 "Erase Flag (F)",
                                                                 "Tile",
                                                                 "Use draw result (F)",
                                                                 "Color Sample",
                                                                 "Wrap",
                                                                 "Master Color 1",
                                                                 "Master Color 2",
                                                                 "Master Color 3",
                                                                 "Master Color 4",
                                                                 "Master Color 5",
                                                                 "Master Color 6",
                                                                 "Master Color 7",
                                                                 "Master Color 8"};

const EffectTable& Effects() {
  // A function-local static is initialised once even when several threads make the first call
  // together; the others wait until the table is complete. A registration must not call Effects()
  // itself, because re-entering this initialiser is undefined behaviour. If one throws, the table
  // counts as not built and the next call starts again.
  static const EffectTable table = [] {
    // Both arrays start out all null, so a kind that no family registers keeps a null function and
    // a null block form.
    EffectTable t;
    // "None" (0) and "No operation" (1) do nothing: no function.
    RegisterFunctionGeneratorEffects(t);
    // Set overwrites both entries of a slot, so the order of these calls matters only if two
    // families claim the same index: the later one wins, and if it passes no block form it also
    // clears the earlier one.
    RegisterNoiseTextureEffects(t);
    RegisterGeometricEffects(t);
    RegisterPixelFilterEffects(t);
    // Fills slots 46 to 48; 46 and 47 also get a block form, while 48 leaves its block entry null.
    RegisterCellularAutomatonEffects(t);
    return t;
  }();
  // The reference stays valid until static objects are destroyed at program exit, so callers may
  // keep it.
  return table;
}

}  // namespace vm
