#include "dialogs/preview_canvas.h"

#include <QPainter>
#include <algorithm>

namespace vm {

namespace {
// The screen's refresh is faster, but a preview needs no more.
constexpr int kPollMs = 40;
}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent, FactoryPreviewScene scene) : QWidget(parent), preview_(std::move(scene)) {
  setObjectName(QStringLiteral("Preview"));
  setToolTip(QStringLiteral("Preview: this factory alone with the settings shown, from its first cycle."));
  const FactoryPreviewScene& s = preview_.Scene();
  // 240 pixels wide, the canvas' proportions.
  const int height = s.CanvasWidth > 0 ? 240 * s.CanvasHeight / s.CanvasWidth : 180;
  setFixedSize(240, std::clamp(height, 40, 240));
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &PreviewCanvas::TakeFrame);
}

void PreviewCanvas::Show(const TFactoryRecord& record) {
  preview_.Show(record);
  if (preview_.Active()) poll_.start();
}

void PreviewCanvas::Stop() {
  poll_.stop();
  preview_.Stop();
}

void PreviewCanvas::TakeFrame() {
  const bool changed = preview_.TakeFrame([this](const FrameImage& frame, const FrameRect&) {
    image_ = QImage(frame.rgb.data(), frame.width, frame.height, frame.width * 3, QImage::Format_RGB888).copy();
  });
  if (!changed) return;
  ++framesShown_;
  update();
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  // Averaged, so a line one pixel wide still shows at a third of its size.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!image_.isNull()) painter.drawImage(rect(), image_);
}

}  // namespace vm
