#pragma once
// The host of a run without windows: messages go to stderr as one line each,
// presentation does nothing, bitmaps are decoded by Qt, trace lines can be
// collected without the trace window's limit.

#include <cstdio>
#include <string>

#include "platform/host.h"

namespace vm {

class HeadlessHost : public THost {
 public:
  explicit HeadlessHost(std::FILE* messages = stderr);

  // Every trace line from now on goes to this file, one per line, through a
  // safe write: FinishTrace puts the file in place; until then (and for
  // good when the run ends otherwise) the previous file stays as it was.
  FileResult CollectTrace(const std::string& path);
  FileResult FinishTrace();

  // Pictures of more pixels than this are refused (DecodeBitmapFile).
  void LimitPictures(std::int64_t pixels) { picturePixels_ = pixels; }

  void ShowMessage(std::string_view text, std::string_view caption) override;
  // The message's own line, then the detail on a line of the renderer's own.
  void ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) override;
  void PresentRect(const Canvas&, int, int, int, int) override {}
  ClockTime Now() override;
  void TraceLineAdded(std::string_view line) override;
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override;

 private:
  std::FILE* messages_;
  SafeFileWriter trace_;
  std::int64_t picturePixels_;
};

}  // namespace vm
