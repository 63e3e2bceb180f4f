#pragma once
// The canvas: two 24-bit image buffers held in memory exactly as a Windows
// bitmap file lies on disk (headers, bottom-up rows padded to four bytes), so
// saving an image writes the block unchanged. Buffer 0 is the canvas; buffer 1
// is the snapshot read by factories that buffer their writes.

#include <cstdint>
#include <vector>

namespace vm {

class THost;

constexpr int kBmpHeaderSize = 54;

struct RGB {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const RGB&, const RGB&) = default;
};

struct CanvasRect {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class Canvas {
 public:
  explicit Canvas(THost* host = nullptr) : host_(host) {}

  void SetHost(THost* host) { host_ = host; }

  void CreateImageBuffer(int index, int width, int height);
  void FreeImageBuffer(int index);
  bool Exists(int index) const { return !block_[index].empty(); }

  // Clipped pixel access: writes outside the canvas are dropped, reads give black.
  inline void WritePixel(int index, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (x < 0 || y < 0 || x >= CanvasWidth || y >= CanvasHeight) return;
    std::uint8_t* p = base_[index];
    if (!p) return;
    p += rowOffset_[y] + 3 * x;
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
  inline RGB ReadPixel(int index, int x, int y) const {
    if (x < 0 || y < 0 || x >= CanvasWidth || y >= CanvasHeight) return {};
    const std::uint8_t* p = base_[index];
    if (!p) return {};
    p += rowOffset_[y] + 3 * x;
    return RGB{p[2], p[1], p[0]};
  }

  void ClearImageBuffer(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void CopyImageRect(int dst, int src, int x1, int y1, int x2, int y2);
  void ExtendChangedArea(int x1, int y1, int x2, int y2);
  // Clamps the changed area, refreshes the snapshot and hands the rectangle to
  // the host. Leaves ChangedAreaValid as it is: the callers reset it.
  void PresentChangedArea();
  void ClampRectToCanvas(CanvasRect& rect) const;

  // The whole memory block of a buffer: a complete BMP file.
  const std::vector<std::uint8_t>& Block(int index) const { return block_[index]; }
  std::uint32_t RowOffset(int y) const { return rowOffset_[y]; }
  // The first pixel of row y (0 <= y < CanvasHeight) of a buffer, B G R per
  // pixel; null when the buffer does not exist. For loops that have checked
  // their own bounds once.
  const std::uint8_t* PixelRow(int index, int y) const { return base_[index] ? base_[index] + rowOffset_[y] : nullptr; }
  std::uint8_t* PixelRow(int index, int y) { return base_[index] ? base_[index] + rowOffset_[y] : nullptr; }

  std::int16_t CanvasWidth = 0;
  std::int16_t CanvasHeight = 0;
  std::int16_t RowStride = 0;

  std::int16_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  std::uint8_t ChangedAreaValid = 0;
  std::uint8_t SnapshotInUse = 0;

 private:
  void WriteHeaders(std::vector<std::uint8_t>& block) const;

  THost* host_;
  std::vector<std::uint8_t> block_[2];
  std::uint8_t* base_[2] = {nullptr, nullptr};
  std::vector<std::uint32_t> rowOffset_;
};

}  // namespace vm
