// File > Export Video: the module's bytes are taken between two cycles, a
// copy of them runs on a thread of its own (app/video_export.h) and a
// progress dialog follows it; the window's module runs on meanwhile.

#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/music/play_along.h"
#include "app/video_export_progress.h"
#include "engine/module_files.h"
#include "state/module.h"

namespace vm {

void MainWindow::ExportVideo() {
  VideoExportRequest request;
  // The track played along with last is offered, with the bars' map.
  if (playAlong_) request.track = playAlong_->LastTrack();
  request.map = interactive_->Map();
  if (!dialogs_->AskVideoExport(this, request)) return;
  struct Copy {
    std::vector<std::uint8_t> bytes;
    std::string programDirectory;
  };
  Ask<Copy>(
      [](Module& m) {
        return Copy{ModuleFileBytes(m), m.ProgramDirectory};
      },
      [this, request](Copy copy) {
        auto job = std::make_unique<VideoExport>(std::move(copy.bytes), std::move(copy.programDirectory), request);
        auto* progress = new VideoExportProgress(
            std::move(job), [this](const FileResult& r) { ReportFailure(r); }, this);
        progress->show();
      });
}

}  // namespace vm
