// The "(I)" effects: the screen pixel under the working pixel filtered with a
// 3 x 3 kernel replaces the working colour. And "Anti-Alias", which rings the
// working pixel with a more transparent halo of itself.

#include "effects/block_plotting.h"
#include "effects/effect_level_helpers.h"
#include "effects/effect_table.h"
#include "effects/filter_screen.h"

namespace vm {
namespace {

void ApplyKernel(LevelCall& c, const PreparedKernel& k) {
  const Rgb16 f = FilterScreen(c.m.canvas, c.ctx.ReadBuffer, c.x, c.y, k);
  c.r = f.r;
  c.g = f.g;
  c.b = f.b;
}

// The block forms read their parameters from level 1, the only level a
// block runs through.
LevelParams LevelOneParams(const PixelBlock& b) { return ParamsOfLevel(b.m.Draw.ctx, 0); }

// Corners P1 * 0.01, sides P1 * 0.03, centre 1 - P1 * 0.16: the weights sum to 1.
PreparedKernel BlurKernel(std::int16_t amount) {
  const float corner = static_cast<float>(amount * 0.01);
  const float side = static_cast<float>(amount * 0.03);
  const float centre = static_cast<float>(1.0 - amount * 0.16);
  return PrepareKernel({corner, side, corner, side, centre, side, corner, side, corner});
}

void Blur(LevelCall& c) { ApplyKernel(c, BlurKernel(Params(c).P1)); }
bool BlurBlock(const PixelBlock& b) { return FilterBlock(b, BlurKernel(LevelOneParams(b).P1), 0); }

constexpr PreparedKernel kSharpen = PrepareKernel({0, -1, 0, -1, 5, -1, 0, -1, 0});
void Sharpen(LevelCall& c) { ApplyKernel(c, kSharpen); }
bool SharpenBlock(const PixelBlock& b) { return FilterBlock(b, kSharpen, 0); }

constexpr PreparedKernel kEdgeDetect = PrepareKernel({0, -1, 0, -1, 4, 0, -1, 0, -1});
void EdgeDetect(LevelCall& c) { ApplyKernel(c, kEdgeDetect); }
bool EdgeDetectBlock(const PixelBlock& b) { return FilterBlock(b, kEdgeDetect, 0); }

// Direction P1 = d in 1..8: the neighbour opposite eight-neighbour d - 1 adds,
// neighbour d - 1 subtracts; then 128 is added (at most 255). Any other
// direction leaves every weight 0, so the colour becomes grey 128.
PreparedKernel EmbossKernel(std::int16_t direction) {
  FilterKernel k{};
  if (direction >= 1 && direction <= 8) {
    const int j = direction - 1;
    k[KernelIndexOfNeighbour(7 - j)] = 1.0f;
    k[KernelIndexOfNeighbour(j)] = -1.0f;
  }
  return PrepareKernel(k);
}
constexpr int kEmbossLift = 128;

void Emboss(LevelCall& c) {
  ApplyKernel(c, EmbossKernel(Params(c).P1));
  c.r = Min(Wrap16(c.r + kEmbossLift), 255);
  c.g = Min(Wrap16(c.g + kEmbossLift), 255);
  c.b = Min(Wrap16(c.b + kEmbossLift), 255);
}
bool EmbossBlock(const PixelBlock& b) { return FilterBlock(b, EmbossKernel(LevelOneParams(b).P1), kEmbossLift); }

// The eight neighbours get the working colour (limited to 0..255) with alpha
// trunc(2.55 * w) + alpha, w = P1 * 0.75 on the diagonals and P1 on the sides.
// With P2 = 1 a separate read buffer takes the colour too, so later pixels of
// the round see it. The working pixel itself goes on.
void AntiAlias(LevelCall& c) {
  const LevelParams p = Params(c);
  Clamp3(c.r, c.g, c.b);
  const float diagonal = static_cast<float>(p.P1 * 0.75);
  const float side = p.P1;
  for (int i = 0; i < 8; ++i) {
    const bool isDiagonal = i == 0 || i == 2 || i == 5 || i == 7;
    const int a = ClampChannel(Wrap16(Trunc(2.55 * (isDiagonal ? diagonal : side)) + c.alpha));
    PlotPixelAtNextLevel(c, c.x + kEightNeighbours[i].dx, c.y + kEightNeighbours[i].dy, c.r, c.g, c.b, a);
  }
  if (p.P2 == 1 && c.ctx.ReadBuffer != 0) {
    c.m.canvas.WritePixel(c.ctx.ReadBuffer, c.x, c.y, static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                          static_cast<std::uint8_t>(c.b));
  }
  c.m.canvas.ExtendChangedArea(c.x - 2, c.y - 2, c.x + 2, c.y + 2);
}

}  // namespace

void RegisterKernelFilterEffects(EffectTable& t) {
  t.Set(31, Blur, BlurBlock);
  t.Set(32, Sharpen, SharpenBlock);
  t.Set(33, EdgeDetect, EdgeDetectBlock);
  t.Set(34, Emboss, EmbossBlock);
  t.Set(35, AntiAlias);
}

}  // namespace vm
