/*
 * Keeps the canvas's image buffers as complete 24-bit BMP files in memory, headers included, with
 * rows stored bottom-up. The buffers share one size, one stride and one table of row offsets, so
 * the same offset addresses the same pixel in each. Drawing code widens the changed area, and
 * presenting clamps it to the canvas, copies it to the snapshot buffer if that is in use and
 * passes it to the host.
 */
#include "canvas/canvas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/host.h"

namespace vm {
namespace {

void Put16(std::vector<std::uint8_t>& b, int at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Writes just the nonzero header fields, low byte first; the rest rely on the block having been
// zero-filled. A positive height tells BMP readers that the bottom row comes first.
void Canvas::WriteHeaders(std::vector<std::uint8_t>& b) const {
  const std::uint32_t fileSize = static_cast<std::uint32_t>(CanvasHeight) * RowStride + kBmpHeaderSize;
  Put16(b, 0, 0x4D42);  // "BM"
  Put32(b, 2, fileSize);
  Put32(b, 10, kBmpHeaderSize);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(static_cast<std::int32_t>(CanvasWidth)));
  Put32(b, 22, static_cast<std::uint32_t>(static_cast<std::int32_t>(CanvasHeight)));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, fileSize - kBmpHeaderSize);
}

// Replaces the buffer at index and sets the size that all buffers share, so buffers in use
// together must be created with the same width and height. On failure the index has no buffer and
// the user gets a message.
void Canvas::CreateImageBuffer(int index, int width, int height) {
  FreeImageBuffer(index);
  // A size the 16-bit canvas state cannot hold is treated like a failed
  // allocation: the program goes on without the buffer.
  const bool sizeOk =
      width > 0 && height > 0 && width <= 32767 && height <= 32767 && static_cast<long>(width) * 3 <= 32764;
  if (sizeOk) {
    CanvasWidth = static_cast<std::int16_t>(width);
    CanvasHeight = static_cast<std::int16_t>(height);
    // Rounds a row up to a multiple of 4 bytes, as BMP requires: 5 pixels take 15 bytes, so the
    // stride is 16.
    RowStride = static_cast<std::int16_t>((width * 3 + 3) / 4 * 4);
    try {
      block_[index].assign(static_cast<std::size_t>(height) * RowStride + kBmpHeaderSize, 0);
      rowOffset_.resize(height);
    } catch (const std::bad_alloc&) {
      block_[index] = {};
    }
  }
  if (block_[index].empty()) {
    FreeImageBuffer(index);
    if (index == 0) CanvasWidth = CanvasHeight = 0;
    if (host_) host_->ShowMessage("Out of memory creating bitmap image! Unable to continue.", "Vistamill Error");
    return;
  }
  base_[index] = block_[index].data();
  WriteHeaders(block_[index]);
  // Row 0 is the top of the picture but lies last in the block. With stride 16 and height 3 it
  // starts 32 bytes after the header, and row 2 directly after it. ClearImageBuffer needs this
  // table, so it comes last.
  for (int y = 0; y < height; ++y)
    rowOffset_[y] = static_cast<std::uint32_t>(RowStride) * (height - 1 - y) + kBmpHeaderSize;
  ClearImageBuffer(index, 0, 0, 0);
}

void Canvas::FreeImageBuffer(int index) {
  if (block_[index].empty()) return;
  block_[index] = {};
  base_[index] = nullptr;
  // The canvas size belongs to buffer 0; freeing another buffer leaves it alone.
  if (index == 0) CanvasWidth = CanvasHeight = 0;
}

void Canvas::ClearImageBuffer(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (!Exists(index) || CanvasHeight <= 0) return;
  // The top row is drawn pixel by pixel and then copied to the others; headers and row padding are
  // not touched.
  for (int x = 0; x < CanvasWidth; ++x) WritePixel(index, x, 0, r, g, b);
  const std::uint8_t* row0 = base_[index] + rowOffset_[0];
  const std::size_t bytes = static_cast<std::size_t>(CanvasWidth) * 3;
  for (int y = 1; y < CanvasHeight; ++y) std::memcpy(base_[index] + rowOffset_[y], row0, bytes);
}

void Canvas::CopyImageRect(int dst, int src, int x1, int y1, int x2, int y2) {
  if (!Exists(dst) || !Exists(src) || y1 > y2 || x2 < x1) return;
  // Callers pass rectangles inside the canvas; stay inside the block anyway.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, CanvasWidth - 1);
  y2 = std::min(y2, CanvasHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  const std::size_t bytes = static_cast<std::size_t>(x2 - x1 + 1) * 3;
  for (int y = y1; y <= y2; ++y) {
    // One offset serves both buffers because they share the row table.
    const std::uint32_t at = rowOffset_[y] + 3 * x1;
    std::memcpy(base_[dst] + at, base_[src] + at, bytes);
  }
}

// Grows the area to cover the rectangle plus one pixel on each side that moves: x from 5 to 8 on a
// fresh area gives MinX 4 and MaxX 9. The result may lie outside the canvas until
// PresentChangedArea clamps it.
void Canvas::ExtendChangedArea(int x1, int y1, int x2, int y2) {
  if (!ChangedAreaValid) {
    // Start values beyond any canvas coordinate in normal use, so the first rectangle replaces all
    // four.
    MinX = MinY = 10000;
    MaxX = MaxY = -10000;
    ChangedAreaValid = 1;
  }
  if (x1 < MinX) MinX = static_cast<std::int16_t>(x1 - 1);
  if (y1 < MinY) MinY = static_cast<std::int16_t>(y1 - 1);
  if (x2 > MaxX) MaxX = static_cast<std::int16_t>(x2 + 1);
  if (y2 > MaxY) MaxY = static_cast<std::int16_t>(y2 + 1);
}

// Stores the clamped bounds back: at width 100 a MinX of -1 becomes 0 and a MaxX of 100 becomes
// 99. ChangedAreaValid is not reset here, so the area keeps growing until it is cleared elsewhere.
void Canvas::PresentChangedArea() {
  MinX = static_cast<std::int16_t>(std::min<int>(std::max<int>(MinX, 0), CanvasWidth - 1));
  MinY = static_cast<std::int16_t>(std::min<int>(std::max<int>(MinY, 0), CanvasHeight - 1));
  MaxX = static_cast<std::int16_t>(std::max<int>(std::min<int>(MaxX, CanvasWidth - 1), 0));
  MaxY = static_cast<std::int16_t>(std::max<int>(std::min<int>(MaxY, CanvasHeight - 1), 0));
  if (SnapshotInUse) CopyImageRect(1, 0, MinX, MinY, MaxX, MaxY);
  if (Exists(0) && host_) host_->PresentRect(*this, MinX, MinY, MaxX, MaxY);
}

// A rectangle wholly outside comes out inverted: at width 100, x from 120 to 130 becomes 120 to
// 99. CopyImageRect treats such a rectangle as empty.
void Canvas::ClampRectToCanvas(CanvasRect& rect) const {
  if (rect.x1 < 0) rect.x1 = 0;
  if (rect.y1 < 0) rect.y1 = 0;
  if (rect.x2 > CanvasWidth - 1) rect.x2 = static_cast<std::int16_t>(CanvasWidth - 1);
  if (rect.y2 > CanvasHeight - 1) rect.y2 = static_cast<std::int16_t>(CanvasHeight - 1);
}

}  // namespace vm
