/*
 * Runs the dialog around a video export on another thread. A timer polls the export's frame counts
 * and turns them into the bar, the label and an estimate of the time left, until either the export
 * ends and its result is handed over, or Cancel closes the dialog first.
 */
#include "app/video_export_progress.h"

namespace vm {
namespace {

constexpr int kPollMs = 100;

QString TimeLeft(qint64 elapsedMs, int done, int wanted) {
  if (done == 0) return QStringLiteral("estimating the time left");
  // Assumes the remaining frames take as long as those done, and rounds up to whole seconds: 40 of
  // 300 frames in 10000 ms leave 65000 ms, shown as 1:05.
  const qint64 seconds = (elapsedMs * (wanted - done) / done + 999) / 1000;
  return QStringLiteral("about %1:%2 left").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

VideoExportProgress::VideoExportProgress(std::unique_ptr<VideoExport> job,
                                         std::function<void(const FileResult&)> finished, QWidget* parent)
    : QProgressDialog(parent), job_(std::move(job)), finished_(std::move(finished)) {
  setWindowTitle(QStringLiteral("Export Video"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  setMinimumDuration(0);
  setRange(0, job_->FramesWanted());
  setValue(0);
  setLabelText(QStringLiteral("Frame 0 of %1, estimating the time left").arg(job_->FramesWanted()));
  connect(this, &QProgressDialog::canceled, this, [this] {
    // Polling stops first, so a cancelled export never reaches finished_.
    poll_.stop();
    job_->Cancel();
    close();
  });
  connect(&poll_, &QTimer::timeout, this, &VideoExportProgress::Poll);
  clock_.start();
  poll_.start(kPollMs);
}

void VideoExportProgress::Poll() {
  const int done = job_->FramesDone(), wanted = job_->FramesWanted();
  if (maximum() != wanted) setRange(0, wanted);  // a track's length is known once it is read
  if (!job_->Done()) {
    setValue(done);
    setLabelText(
        QStringLiteral("Frame %1 of %2, %3").arg(done).arg(wanted).arg(TimeLeft(clock_.elapsed(), done, wanted)));
    return;
  }
  poll_.stop();
  const FileResult result = job_->Result();
  finished_(result);
  close();
}

}  // namespace vm
