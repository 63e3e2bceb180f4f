#pragma once
// The progress of File > Export Video: frames done, the time left and
// Cancel. It owns the export and ends with it: closing the window or Cancel
// stops the copy and leaves no partial file.

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/video_export.h"

namespace vm {

class VideoExportProgress : public QProgressDialog {
  Q_OBJECT
 public:
  // finished gets the result once the export has ended, unless it was cancelled.
  VideoExportProgress(std::unique_ptr<VideoExport> job, std::function<void(const FileResult&)> finished,
                      QWidget* parent);

 private:
  void Poll();

  std::unique_ptr<VideoExport> job_;
  std::function<void(const FileResult&)> finished_;
  QTimer poll_;
  QElapsedTimer clock_;
};

}  // namespace vm
