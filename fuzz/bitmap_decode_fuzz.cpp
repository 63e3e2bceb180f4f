// The bitmap reader as the "Bitmap" draw type uses it in the renderer and the
// desktop: the bytes are a picture file, decoded by Qt's image reader through
// DecodeBitmapFile (the function both hosts' LoadBitmap call) and drawn by a
// factory's round onto a small canvas. Nothing may crash, report undefined
// behaviour or leak; a decoded picture must be complete.
//
// Qt is not instrumented: the fuzzer's guidance comes from our code only, so
// the corpus carries a valid small picture of each format Qt reads. Qt's
// allocation limit is lowered so that one run decodes at most about a
// quarter of a million pixels, however large a size the file claims, and
// only its top-left 64 x 64 pixels are drawn.

#include <sys/mman.h>
#include <unistd.h>

#include <QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw/draw_round.h"
#include "model/errors.h"
#include "model/factory.h"
#include "platform/silent_host.h"
#include "qt_support/qt_images.h"
#include "state/module.h"

namespace {

constexpr int kCanvasW = 48, kCanvasH = 32;
constexpr int kBitmapDrawMode = 29;
constexpr int kMaxDrawnSide = 64;

// A broken expectation is a crash with the expectation named.
#define Require(condition) \
  ((condition) ? (void)0 : (std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition), std::abort()))

int PictureFd() {
  static const int fd = ::memfd_create("vistamill-fuzz-picture", MFD_CLOEXEC);
  return fd;
}

class DecodingHost : public vm::SilentHost {
 public:
  bool LoadBitmap(const std::string& path, vm::LoadedBitmap& out) override {
    const bool decoded = vm::DecodeBitmapFile(path, out);
    if (!decoded) return false;
    Require(out.width > 0 && out.height > 0);
    Require(out.rgb.size() == 3 * static_cast<std::size_t>(out.width) * out.height);
    CropToDrawnPart(out);
    return true;
  }

 private:
  // Every pixel of a picture is drawn, on the canvas or not, the same way:
  // the top-left part that can reach the canvas is drawing enough.
  static void CropToDrawnPart(vm::LoadedBitmap& image) {
    const int w = std::min(image.width, kMaxDrawnSide), h = std::min(image.height, kMaxDrawnSide);
    if (w == image.width && h == image.height) return;
    std::vector<std::uint8_t> part(3 * static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(&image.rgb[3 * static_cast<std::size_t>(y) * image.width], 3 * w, &part[3 * static_cast<std::size_t>(y) * w]);
    image = {w, h, std::move(part)};
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QImageReader::setAllocationLimit(1);  // megabytes
  if (PictureFd() < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = PictureFd();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  DecodingHost host;
  vm::Module m(host);
  m.canvas.CreateImageBuffer(0, kCanvasW, kCanvasH);
  auto factory = vm::MakeNewFactory();
  vm::TFactorySettings& s = factory->rec().Settings;
  s.DrawMode = kBitmapDrawMode;
  s.DrawStrength1.value = static_cast<std::int16_t>(size & 1);  // transparency
  s.DrawStrength6.set(path);
  const auto x = static_cast<std::int16_t>(static_cast<int>(size % 40) - 20);
  try {
    vm::DrawRound(m, 0, 0, x, x, static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(x + 10), *factory, true,
                  false);
  } catch (const vm::FactoryError&) {
    // A picture that cannot be read shuts the factory down; that is all.
  }
  return 0;
}
