/*
 * Converts between packed RGB rows and Qt images, for PNG encoding, scaling and decoding. Encoding
 * builds its image with RgbImage and saves it into memory, leaving the file to the caller.
 * Decoding checks the size both before and after reading, then copies the pixels out as packed
 * rows.
 */
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>

#include "qt_support/picture_codec.h"
#include "qt_support/qt_images.h"

namespace vm {

QImage RgbImage(const std::uint8_t* rgb, int width, int height, int fitSize) {
  QImage image(width, height, QImage::Format_RGB888);
  // QImage pads each row to a multiple of four bytes, so rows are copied singly: 5 pixels fill 15
  // bytes of a 16-byte row.
  for (int y = 0; y < height; ++y)
    std::copy_n(rgb + static_cast<std::ptrdiff_t>(y) * width * 3, width * 3, image.scanLine(y));
  if (fitSize > 0) image = image.scaled(fitSize, fitSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

namespace {

bool EncodePng(const std::uint8_t* rgb, int width, int height, int fitSize, std::vector<std::uint8_t>& png) {
  const QImage image = RgbImage(rgb, width, height, fitSize);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  png.assign(bytes.constBegin(), bytes.constEnd());
  return true;
}

bool Decode(const std::string& path, LoadedBitmap& out, std::int64_t maxPixels) {
  QImageReader reader(QString::fromStdString(path));
  // The content decides the format, so a misnamed file still decodes.
  reader.setDecideFormatFromContent(true);
  auto tooLarge = [&](QSize size) {
    if (static_cast<std::int64_t>(size.width()) * size.height() <= maxPixels) return false;
    out.refusal = "it has " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                  " pixels, more than the " + std::to_string(maxPixels) + " a picture may have";
    return true;
  };
  // An invalid size means the header states none; the check after reading then applies.
  if (const QSize stated = reader.size(); stated.isValid() && tooLarge(stated)) return false;
  // Qt's bound is in megabytes of the decoded image, at most four bytes a pixel.
  reader.setAllocationLimit(static_cast<int>(std::min<std::int64_t>(maxPixels * 4 / (1024 * 1024) + 1, 1 << 30)));
  // For 8192 x 8192 pixels the limit is 256 + 1 = 257 MB. A failed read returns false without
  // setting refusal.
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

}  // namespace

const PictureCodec& QtPictureCodec() {
  // Built once on first use; its address stays valid for callers that keep the pointer.
  static const PictureCodec codec{EncodePng, Decode};
  return codec;
}

}  // namespace vm
