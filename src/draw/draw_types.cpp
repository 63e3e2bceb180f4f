/*
 * Supplies the two lookups that turn a DrawMode index into something usable: its display name and
 * the function that draws it. The names are a constant array, while the function table is put
 * together on the first call of DrawTypes() by letting each family write its own slots. After that
 * the table is read-only and shared by all callers.
 */
#include "draw/draw_types.h"

namespace vm {

// Position is the DrawMode value: "None" is 0, "Dot" 1 and "Feather Brush" 40. Reordering or
// inserting a name relabels the types after it without changing what they draw, so a new type
// needs the same index here, in kDrawTypeTexts and in its family's registration.
const std::array<std::string_view, kDrawTypes> kDrawTypeNames = {"None",
                                                                 "Dot",
                                                                 "Line",
                                                                 "Ellipse",
                                                                 "Box",
                                                                 "Circle",
                                                                 "Filled Ellipse",
                                                                 "Filled Box",
                                                                 "Filled Circle",
                                                                 "Sphere",
                                                                 "Pyramid",
                                                                 "Line End High-light",
                                                                 "Line Center High-light",
                                                                 "High-light Right",
                                                                 "High-light Left",
                                                                 "High-light Bottom",
                                                                 "High-light Top",
                                                                 "High-light Bottom Right",
                                                                 "High-light Bottom Left",
                                                                 "High-light Top-Right",
                                                                 "High-light Top-Left",
                                                                 "Pixel Storm",
                                                                 "Shrink",
                                                                 "Grow",
                                                                 "Shift Up",
                                                                 "Shift Down",
                                                                 "Shift Left",
                                                                 "Shift Right",
                                                                 "Pickup",
                                                                 "Bitmap",
                                                                 "Large Line Fade",
                                                                 "Small Line Fade",
                                                                 "Time Escape Fractal",
                                                                 "Pattern Gen1",
                                                                 "Turtle Drawing",
                                                                 "Mandelbrot",
                                                                 "Julia Set",
                                                                 "Clear Screen",
                                                                 "Message Box",
                                                                 "DLA",
                                                                 "Feather Brush"};

// Returns a reference to one table that lasts until the program ends. A slot may be null, so a
// caller has to test the function before calling it.
const DrawTypeTable& DrawTypes() {
  // A local static is initialised once, on the first call, and other threads calling meanwhile
  // wait for it. The registration functions must therefore not call DrawTypes() themselves, as
  // that would re-enter the unfinished initialisation.
  static const DrawTypeTable table = [] {
    // Starts with each slot null through the member's fn{} initialiser, so an index that no family
    // sets stays null.
    DrawTypeTable t;
    // Each family writes through Set, which overwrites silently and does not check the index: it
    // must be 0 to 40, and if two families set the same one, the later call here wins. With
    // distinct indices the order of the calls does not matter.
    RegisterShapeDrawTypes(t);
    RegisterShadedDrawTypes(t);
    RegisterPixelBlockDrawTypes(t);
    RegisterFractalDrawTypes(t);
    RegisterOtherDrawTypes(t);
    // The filled table becomes the const static, so no slot can change after this point.
    return t;
  }();
  return table;
}

}  // namespace vm
