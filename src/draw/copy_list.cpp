#include "draw/copy_list.h"

#include <cmath>
#include <cstdlib>

#include "model/numbers.h"

namespace vm {
namespace {

// The degree-to-radian factor of the symmetry rotation, to eight digits: stored
// modules' symmetry copies land where this factor puts them.
constexpr double kSymmetryDegToRad = 0.01745329;

// One step of the rotation about (cx, cy), carried in 32-bit floats:
// p' = (cos a * (px - cx) - sin a * (py - cy)) + cx, and likewise for y.
struct FloatPoint {
  float x, y;
  void Rotate(double cosA, double sinA, int cx, int cy) {
    const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
    const float nx = static_cast<float>((cosA * dx - sinA * dy) + cx);
    const float ny = static_cast<float>((sinA * dx + cosA * dy) + cy);
    x = nx;
    y = ny;
  }
};

std::int16_t TruncTo16(float v) { return Wrap16(Trunc(v)); }

}  // namespace

bool DrawsInSquareBox(int drawMode) {
  return drawMode == 5 || drawMode == 8 || drawMode == 9 || (drawMode >= 17 && drawMode <= 20);
}

void CopyList::Build(const CopySettings& s) {
  copies_.clear();
  CopyRect first = s.points;
  // A square of side |x2 - x1| hanging below the first corner.
  if (DrawsInSquareBox(s.drawMode)) first.y2 = Wrap16(first.y1 + std::abs(Wrap16(first.x2 - first.x1)));
  copies_.push_back(first);
  if (s.flipXY) AppendFlip(s.canvasWidth, s.canvasHeight);
  AppendMirrors(s.mirrorHorz, s.mirrorVert, s.canvasWidth, s.canvasHeight);
  if (s.symmetry >= 2) AppendRotations(s.symmetry, s.canvasWidth, s.canvasHeight);
}

// Transposes the first corner of the last copy (x1 = Round(y1 * W/H),
// y1 = Round(x1 * H/W), both ratios 32-bit floats); the box keeps its size.
void CopyList::AppendFlip(int w, int h) {
  const CopyRect old = copies_.back();
  const float wh = static_cast<float>(static_cast<double>(w) / h);
  const float hw = static_cast<float>(static_cast<double>(h) / w);
  CopyRect c;
  c.x1 = Wrap16(Round(old.y1 * static_cast<double>(wh)));
  c.y1 = Wrap16(Round(old.x1 * static_cast<double>(hw)));
  c.x2 = Wrap16(old.x2 + (c.x1 - old.x1));
  c.y2 = Wrap16(old.y2 + (c.y1 - old.y1));
  copies_.push_back(c);
}

// Mirrors about W and H themselves (not W - 1): x = 0 goes to x = W, off the canvas.
void CopyList::AppendMirrors(bool horz, bool vert, int w, int h) {
  if (horz) {
    const std::size_t n = copies_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const CopyRect c = copies_[i];
      copies_.push_back({Wrap16(w - c.x1), c.y1, Wrap16(w - c.x2), c.y2});
    }
  }
  if (vert) {
    const std::size_t n = copies_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const CopyRect c = copies_[i];
      copies_.push_back({c.x1, Wrap16(h - c.y1), c.x2, Wrap16(h - c.y2)});
    }
  }
}

// Each copy present gets symmetry - 1 rotations by 360 - 360/s degrees about
// the canvas centre, appended after all of them; the corners are carried as
// floats from one rotation to the next.
void CopyList::AppendRotations(int symmetry, int w, int h) {
  const float step = static_cast<float>(360.0 / symmetry);
  const float angle = static_cast<float>((360.0 - step) * kSymmetryDegToRad);
  const double cosA = std::cos(static_cast<double>(angle)), sinA = std::sin(static_cast<double>(angle));
  const int cx = w / 2, cy = h / 2;
  const std::size_t n = copies_.size();
  copies_.reserve(n * static_cast<std::size_t>(symmetry));
  for (std::size_t i = 0; i < n; ++i) {
    const CopyRect c = copies_[i];
    FloatPoint p1{static_cast<float>(c.x1), static_cast<float>(c.y1)};
    FloatPoint p2{static_cast<float>(c.x2), static_cast<float>(c.y2)};
    for (int k = 1; k < symmetry; ++k) {
      p1.Rotate(cosA, sinA, cx, cy);
      p2.Rotate(cosA, sinA, cx, cy);
      copies_.push_back({TruncTo16(p1.x), TruncTo16(p1.y), TruncTo16(p2.x), TruncTo16(p2.y)});
    }
  }
}

}  // namespace vm
