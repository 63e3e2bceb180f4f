#pragma once
// vistamill-render --thumbnail SIZE: the preview a file manager asks for
// through the freedesktop thumbnailer entry (data/vistamill.thumbnailer).

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "cli/render_options.h"

namespace vm {

class HeadlessHost;

// The seed of a thumbnail run unless --seed gives one: the same file always
// gives the same preview.
inline constexpr std::uint32_t kThumbnailSeed = 1;
// However long the module's cycles are, the run stops this long after the
// start and the picture is written as it is then.
inline constexpr std::chrono::milliseconds kThumbnailTime{2000};
// A module that does not stop at the deadline (work between the drawing
// loops' checks) is given this much more; then the program exits with status
// 1 and no picture rather than keep the file manager waiting.
inline constexpr std::chrono::milliseconds kThumbnailGrace{1500};
// What a thumbnail holds at most, whatever the file: a module file of 16 MiB
// (some 630 factories; larger ones are refused before they are read), Bitmap
// pictures of 4096 x 4096 pixels (larger ones are refused before they are
// decoded, and the factory drawing them stops), and canvases of 4096 x 4096
// pixels, as every module opens.
inline constexpr std::uint64_t kThumbnailModuleBytes = std::uint64_t{16} << 20;
inline constexpr std::int64_t kThumbnailPicturePixels = std::int64_t{4096} * 4096;

// Opens the module within those bounds, runs options.cycles cycles (or until kThumbnailTime has
// passed) with the thumbnail seed and no automatic image series or wallpaper,
// and writes options.out as a PNG whose larger side is options.thumbnail
// pixels. Returns the exit status (0, or 1 with one line on err).
int RenderThumbnail(const RenderOptions& options, HeadlessHost& host, std::FILE* err);

}  // namespace vm
