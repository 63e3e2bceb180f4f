/*
 * Polls a module runner on a timer and paints a private copy of its latest frame, scaled to fit
 * the widget. Painting works from the copy alone, so a repaint between two ticks does not touch
 * the runner. A left click is reported as a signal.
 */
#include "app/variant_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "runner/module_runner.h"

namespace vm {
namespace {

constexpr int kFrameIntervalMs = 40;

}  // namespace

VariantView::VariantView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 150);
  setCursor(Qt::PointingHandCursor);
  frames_.setInterval(kFrameIntervalMs);
  connect(&frames_, &QTimer::timeout, this, &VariantView::TakeFrame);
}

// The runner is not owned: call Show(nullptr) before it is destroyed, or the next tick uses a
// dangling pointer. The old picture is dropped so that it is not shown for the new runner.
void VariantView::Show(ModuleRunner* runner) {
  runner_ = runner;
  picture_ = QImage();
  if (runner_)
    frames_.start();
  else
    frames_.stop();
  update();
}

void VariantView::TakeFrame() {
  if (!runner_) return;
  runner_->Frame().TakeChanges([this](const FrameImage& image, FrameRect) {
    // The whole frame: it is small beside the cost of drawing it.
    picture_ = QImage(image.width, image.height, QImage::Format_RGB888);
    // Copied row by row because QImage pads its rows to 4 bytes while the frame is packed: at
    // width 5 a row is 15 bytes there and 16 here.
    for (int y = 0; y < image.height; ++y)
      std::memcpy(picture_.scanLine(y), image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3,
                  static_cast<std::size_t>(image.width) * 3);
  });
  update();
}

void VariantView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(32, 32, 32));
  if (picture_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A 400x300 picture in a 200x200 widget becomes 200x150 and starts at y = 25.
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture_);
}

void VariantView::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget does not count, so a press can be taken back by dragging away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
}

}  // namespace vm
