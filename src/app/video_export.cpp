#include "app/video_export.h"

#include "qt_support/qt_images.h"
#include "state/module.h"

namespace vm {

bool VideoExport::ExportHost::LoadBitmap(const std::string& path, LoadedBitmap& out) {
  return DecodeBitmapFile(path, out);
}

VideoExport::VideoExport(std::vector<std::uint8_t> moduleBytes, std::string programDirectory,
                         VideoExportRequest request) {
  const std::string file = request.file.toStdString();
  CopyRunRequest run{file, std::move(programDirectory), request.cycles, request.every, request.seed};
  FrameSink sink{
      [this, file, settings = request.video](const Module& m) {
        return video_.emplace().Open(file, m.canvas.CanvasWidth, m.canvas.CanvasHeight, settings);
      },
      [this](const Canvas& canvas) { return video_->AddFrame(canvas); }, [this] { return video_->Finish(); },
      [this] { video_.reset(); }};
  run_ = std::make_unique<CopyRun>(std::move(moduleBytes), std::move(run), host_, std::move(sink));
}

}  // namespace vm
