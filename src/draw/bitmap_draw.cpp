#include "draw/bitmap_draw.h"

#include <cstdio>
#include <vector>

#include "draw/draw_type_support.h"
#include "effects/pipeline.h"
#include "state/module.h"
#include "platform/data_file_path.h"
#include "platform/host.h"

namespace vm {
namespace {

// The name, or the host's answer when it is empty (asked in every round: the
// answer is not stored). An empty answer is the file open error.
std::string ChooseName(DrawCall& c, const std::string& setting) {
  std::string name = setting.empty() ? c.m.host().PickImageFile() : setting;
  if (name.empty()) throw FactoryError(ErrorKind::FileOpen, "No bitmap file chosen");
  return name;
}

// Decodes the file, looked for beside the module file and in the program
// directory when the path itself does not exist. Missing and undecodable
// files are the factory's error, its message naming the file and the reason.
LoadedBitmap LoadBitmapFile(Module& m, const std::string& path) {
  const std::optional<std::string> found = ResolveDataFile(path, {DirectoryOf(m.ModuleFileName), m.ProgramDirectory});
  if (!found) throw FactoryError::Picture(ErrorKind::FileOpen, path, "the file does not exist");
  LoadedBitmap image;
  const bool decoded = m.host().LoadBitmap(*found, image);
  const bool complete = image.width > 0 && image.height > 0 &&
                        image.rgb.size() == 3 * static_cast<std::size_t>(image.width) * image.height;
  if (!decoded)
    throw FactoryError::Picture(ErrorKind::InvalidImage, *found,
                                image.refusal.empty() ? "it cannot be read as a picture" : image.refusal);
  if (!complete) throw FactoryError::Picture(ErrorKind::InvalidImage, *found, "the decoded picture is incomplete");
  return image;
}

}  // namespace

std::string BitmapFilePath(const std::string& name, const std::string& programDirectory, const BitmapSeries& series) {
  const std::size_t cut = name.find_last_of(":\\/");
  std::string dir = cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
  const std::string filePart = cut == std::string::npos ? name : name.substr(cut + 1);
  if (dir.empty()) dir = programDirectory;
  if (!series.on) return dir + filePart;
  const std::int32_t rounds = Wrap32(static_cast<std::int64_t>(series.drawCount) - 1);
  const std::int32_t number =
      Wrap32(static_cast<std::int64_t>(Mod(Div(rounds, series.frequency), series.count)) + series.start);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.5d", number);
  return dir + filePart.substr(0, 3) + digits + ".BMP";
}

// Columns outer, rows inner; with transparency on (low 8 bits of
// DrawStrength1 not 0) every pixel of the colour of pixel (0, 0) is skipped.
void DrawBitmap(DrawCall& c) {
  const DrawParams p = ReadDrawParams(c.ctx);
  const BitmapSeries series{p.s2 > 0, c.ctx.Settings->DrawCount, p.s3, p.s4, p.s5};
  const std::string path = BitmapFilePath(ChooseName(c, p.s6), c.m.ProgramDirectory, series);
  const LoadedBitmap image = LoadBitmapFile(c.m, path);
  c.x2 = Wrap16(c.x1 + image.width - 1);
  c.y2 = Wrap16(c.y1 + image.height - 1);
  const bool transparent = (p.s1 & 0xFF) != 0;
  auto pixel = [&image](int x, int y) { return &image.rgb[3 * (static_cast<std::size_t>(y) * image.width + x)]; };
  const std::uint8_t* key = pixel(0, 0);
  for (int i = 0; i < image.width; ++i) {
    c.m.Cancel.ThrowIfAbandoned();
    for (int j = 0; j < image.height; ++j) {
      const std::uint8_t* q = pixel(i, j);
      if (transparent && q[0] == key[0] && q[1] == key[1] && q[2] == key[2]) continue;
      PlotWorkingPixel(c.m, Wrap16(c.x1 + i), Wrap16(c.y1 + j), q[0], q[1], q[2], 0, 1, 0.0f);
    }
  }
}

}  // namespace vm
