/*
 * Copies canvas buffer 0 into packed RGB, has the program's picture codec encode it and writes the
 * bytes to disk; decoding hands the path to the same codec. Both directions ask for the codec on
 * each call. When there is none, its reason travels back in the failure text or in the bitmap's
 * refusal.
 */
#include "qt_support/picture_files.h"

#include "canvas/canvas.h"
#include "platform/quoted_text.h"
#include "qt_support/picture_codec.h"

namespace vm {

std::vector<std::uint8_t> CanvasRgb(const Canvas& canvas) {
  if (!canvas.Exists(0)) return {};
  // The size is widened before multiplying, so the product is not computed in int; a 4 x 2 canvas
  // takes 24 bytes.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(canvas.CanvasWidth) * canvas.CanvasHeight * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < canvas.CanvasHeight; ++y)
    for (int x = 0; x < canvas.CanvasWidth; ++x) {
      const RGB p = canvas.ReadPixel(0, x, y);
      *out++ = p.r;
      *out++ = p.g;
      *out++ = p.b;
    }
  return rgb;
}

FileResult WriteCanvasPng(const Canvas& canvas, const std::string& path, int fitSize) {
  if (!canvas.Exists(0)) return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": there is no canvas");
  std::string reason;
  const PictureCodec* codec = UsedPictureCodec(reason);
  if (!codec) return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": " + reason);
  std::vector<std::uint8_t> png;
  // The vector from CanvasRgb is a temporary that lives until this call returns, so the codec must
  // not keep the pointer.
  if (!codec->encodePng(CanvasRgb(canvas).data(), canvas.CanvasWidth, canvas.CanvasHeight, fitSize, png))
    return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": PNG encoding failed");
  return WriteFileSafely(path, png.data(), png.size());
}

bool DecodeBitmapFile(const std::string& path, LoadedBitmap& out, std::int64_t maxPixels) {
  std::string reason;
  const PictureCodec* codec = UsedPictureCodec(reason);
  if (!codec) {
    out.refusal = reason;
    return false;
  }
  return codec->decode(path, out, maxPixels);
}

}  // namespace vm
