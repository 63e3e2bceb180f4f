#pragma once
// The copies of one drawing round: the control-point rectangle, then its
// flipped, mirrored and rotated copies, each step also copying the copies of
// the steps before it.
//
// FlipXY, both mirrors and Symmetry 20 ask for 2 x 2 x 2 x 20 = 160 copies,
// more than a fixed list of 141 would hold. Every requested copy is
// drawn: the list grows as needed and keeps its storage from round to round,
// so a round allocates only when it needs more copies than any round before.

#include <cstdint>
#include <vector>

namespace vm {

struct CopyRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const CopyRect&, const CopyRect&) = default;
};

// What the copy list is made from: the drawn control-point positions, the
// draw type (some draw in a square box) and the copy settings of the factory.
struct CopySettings {
  CopyRect points;
  int drawMode = 0;
  bool flipXY = false;
  bool mirrorHorz = false;
  bool mirrorVert = false;
  int symmetry = 1;
  int canvasWidth = 0, canvasHeight = 0;
};

// Draw types that draw in a square: "Circle", "Filled Circle", "Sphere" and
// the four corner high-lights.
bool DrawsInSquareBox(int drawMode);

class CopyList {
 public:
  // Replaces the list with the copies of one round, in drawing order.
  void Build(const CopySettings& s);

  const std::vector<CopyRect>& copies() const { return copies_; }

 private:
  void AppendFlip(int w, int h);
  void AppendMirrors(bool horz, bool vert, int w, int h);
  void AppendRotations(int symmetry, int w, int h);

  std::vector<CopyRect> copies_;
};

}  // namespace vm
