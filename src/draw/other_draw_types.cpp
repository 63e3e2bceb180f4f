// "Clear Screen", "Message Box" and "Feather Brush"; "DLA" lives in dla.cpp.

#include <cmath>

#include "draw/dla.h"
#include "draw/draw_type_support.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "platform/host.h"

namespace vm {
namespace {

// The write buffer to black, past the effect levels; the rectangle becomes
// the whole canvas so the changed area covers it.
void DrawClearScreen(DrawCall& c) {
  c.m.canvas.ClearImageBuffer(c.ctx.WriteBuffer, 0, 0, 0);
  c.x1 = 0;
  c.y1 = 0;
  c.x2 = Wrap16(c.m.canvas.CanvasWidth - 1);
  c.y2 = Wrap16(c.m.canvas.CanvasHeight - 1);
}

// MessageShowing keeps cycles from starting while the modal box is open.
void DrawMessageBox(DrawCall& c) {
  struct Showing {
    std::uint8_t& flag;
    explicit Showing(std::uint8_t& f) : flag(f) { flag = 1; }
    ~Showing() { flag = 0; }
  } showing(c.m.MessageShowing);
  c.m.host().ShowMessage(c.ctx.Settings->DrawStrength6.str(), "Information");
}

// A round brush about control point 1 of size S1: alpha T inside the radius
// rIn, fading linearly to invisible (255) at rOut; rIn, rOut and the band
// between them are 32-bit floats, the distance and the fade double.
void DrawFeatherBrush(DrawCall& c) {
  const DrawParams p = ReadDrawParams(c.ctx);
  const int size = p.s1, transparency = p.s3;
  const int xs = Wrap16(c.x1 - (size - size / 2)), xe = Wrap16(c.x1 + size / 2);
  const int ys = Wrap16(c.y1 - (size - size / 2)), ye = Wrap16(c.y1 + size / 2);
  // The inner diameter is formed in double precision, so 70 % of 10 is 7.
  const int inner = Trunc(size * ((100 - p.s2) / 100.0));
  const float rIn = static_cast<float>(inner / 2.0), rOut = static_cast<float>(size / 2.0), band = rOut - rIn;
  for (int x = xs; x <= xe; ++x) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int y = ys; y <= ye; ++y) {
      const double dist = std::sqrt(static_cast<double>((x - c.x1) * (x - c.x1) + (y - c.y1) * (y - c.y1)));
      if (dist > rOut) continue;
      int alpha = transparency;
      if (dist > rIn) {
        alpha = transparency + Trunc((255 - transparency) * ((dist - rIn) / band));
        if (alpha >= 255) continue;
      }
      PlotWorkingPixel(c.m, Wrap16(x), Wrap16(y), c.r, c.g, c.b, Wrap16(alpha), 1, 0.0f);
    }
  }
  c.m.canvas.ExtendChangedArea(xs - 1, ys - 1, xe + 1, ye + 1);
}

}  // namespace

void RegisterOtherDrawTypes(DrawTypeTable& t) {
  t.Set(37, DrawClearScreen);
  t.Set(38, DrawMessageBox);
  t.Set(39, DrawDla);
  t.Set(40, DrawFeatherBrush);
}

}  // namespace vm
