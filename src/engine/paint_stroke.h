#pragma once
// The mouse stroke painted on the canvas: recorded while the left button is
// held, read by the control points that follow the stroke and by the
// paint-link test of the draw dispatcher.

namespace vm {

struct Module;
enum class MouseButton;

// x, y are canvas coordinates (the DrawBox's own).
void StrokePress(Module& m, MouseButton button, int x, int y);
void StrokeMove(Module& m, int x, int y);
// Any button ends the stroke.
void StrokeRelease(Module& m);

}  // namespace vm
