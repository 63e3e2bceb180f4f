#include "qt_support/qt_images.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>

#include "canvas/canvas.h"
#include "platform/quoted_text.h"

namespace vm {

QImage CanvasImage(const Canvas& canvas, int fitSize) {
  if (!canvas.Exists(0)) return {};
  QImage image(canvas.CanvasWidth, canvas.CanvasHeight, QImage::Format_RGB888);
  for (int y = 0; y < canvas.CanvasHeight; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < canvas.CanvasWidth; ++x) {
      const RGB p = canvas.ReadPixel(0, x, y);
      line[3 * x] = p.r;
      line[3 * x + 1] = p.g;
      line[3 * x + 2] = p.b;
    }
  }
  if (fitSize > 0) image = image.scaled(fitSize, fitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

FileResult WriteCanvasPng(const Canvas& canvas, const std::string& path, int fitSize) {
  if (!canvas.Exists(0)) return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": there is no canvas");
  const QImage image = CanvasImage(canvas, fitSize);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG"))
    return FileResult::Fail("Cannot write " + QuotedFileName(path) + ": PNG encoding failed");
  return WriteFileSafely(path, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
}

bool DecodeBitmapFile(const std::string& path, LoadedBitmap& out, std::int64_t maxPixels) {
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  auto tooLarge = [&](QSize size) {
    if (static_cast<std::int64_t>(size.width()) * size.height() <= maxPixels) return false;
    out.refusal = "it has " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                  " pixels, more than the " + std::to_string(maxPixels) + " a picture may have";
    return true;
  };
  if (const QSize stated = reader.size(); stated.isValid() && tooLarge(stated)) return false;
  // Qt's bound is in megabytes of the decoded image, at most four bytes a pixel.
  reader.setAllocationLimit(static_cast<int>(std::min<std::int64_t>(maxPixels * 4 / (1024 * 1024) + 1, 1 << 30)));
  QImage image = reader.read();
  if (image.isNull() || tooLarge(image.size())) return false;
  image = image.convertToFormat(QImage::Format_RGB888);
  out.width = image.width();
  out.height = image.height();
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    const uchar* line = image.constScanLine(y);
    std::copy(line, line + 3 * out.width, out.rgb.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 3);
  }
  return true;
}

}  // namespace vm
