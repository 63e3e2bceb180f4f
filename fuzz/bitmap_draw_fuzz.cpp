// The "Bitmap" draw type's side of the bitmap reader: a decoded picture (as
// THost::LoadBitmap hands it over) drawn by a factory's round onto a small
// canvas. The bytes give the picture, its claimed size (which may not match
// its pixels), where it is drawn and the factory's drawing settings; the
// round must never crash, report undefined behaviour or leak, and may fail
// only with a factory error. The decoding itself is Qt's (the renderer's and
// the desktop's): bitmap_decode_fuzz feeds it.
//
// Layout: [0] width, [1] height (1-64; 0 claims a width or height of 0),
// [2] [3] the top-left corner (signed, times 2, around the 48 x 32 canvas),
// [4] transparency (bit 0), mirrors and flip (bits 1-3), symmetry (bits 4-5),
// [5] a series (bit 0) and its start, frequency and count (bits 1-7),
// [6] the host fails (bit 0), the pixels are taken as they come (bit 1) or
// cut and padded to the claimed size, [7..] the pixels, r g b.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/draw_round.h"
#include "model/errors.h"
#include "model/factory.h"
#include "platform/silent_host.h"
#include "state/module.h"

namespace {

constexpr int kCanvasW = 48, kCanvasH = 32;
constexpr int kBitmapDrawMode = 29;
constexpr std::size_t kHeader = 7;

class PictureHost : public vm::SilentHost {
 public:
  bool LoadBitmap(const std::string&, vm::LoadedBitmap& out) override {
    out = picture;
    return decodes;
  }
  vm::LoadedBitmap picture;
  bool decodes = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  PictureHost host;
  host.picture.width = data[0] == 0 ? 0 : 1 + data[0] % 64;
  host.picture.height = data[1] == 0 ? 0 : 1 + data[1] % 64;
  host.decodes = (data[6] & 1) == 0;
  host.picture.rgb.assign(data + kHeader, data + size);
  if ((data[6] & 2) == 0)
    host.picture.rgb.resize(3 * static_cast<std::size_t>(host.picture.width) * host.picture.height, 0x80);

  vm::Module m(host);
  m.canvas.CreateImageBuffer(0, kCanvasW, kCanvasH);
  auto factory = vm::MakeNewFactory();
  vm::TFactorySettings& s = factory->rec().Settings;
  s.DrawMode = kBitmapDrawMode;
  s.DrawStrength1.value = data[4] & 1;
  s.MirrorHorz = (data[4] >> 1) & 1;
  s.MirrorVert = (data[4] >> 2) & 1;
  s.FlipXY = (data[4] >> 3) & 1;
  s.Symmetry.value = static_cast<std::int16_t>((data[4] >> 4) & 3);
  s.DrawStrength2.value = data[5] & 1;
  s.DrawStrength3.value = static_cast<std::int16_t>((data[5] >> 1) & 7);
  s.DrawStrength4.value = static_cast<std::int16_t>((data[5] >> 4) & 3);
  s.DrawStrength5.value = static_cast<std::int16_t>((data[5] >> 6) & 3);
  s.DrawCount = data[5];
  // A file that exists, so that the round asks the host to decode it.
  s.DrawStrength6.set("/dev/null");
  const auto x1 = static_cast<std::int16_t>(static_cast<std::int8_t>(data[2]) * 2);
  const auto y1 = static_cast<std::int16_t>(static_cast<std::int8_t>(data[3]) * 2);
  try {
    vm::DrawRound(m, 0, 0, x1, y1, static_cast<std::int16_t>(x1 + 10), static_cast<std::int16_t>(y1 + 10), *factory,
                  true, false);
  } catch (const vm::FactoryError&) {
    // A picture that cannot be drawn shuts the factory down; that is all.
  }
  return 0;
}
