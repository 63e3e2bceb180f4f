#include "app/client_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/mouse_buttons.h"
#include "canvas/canvas.h"
#include "state/module.h"
#include "engine/paint_stroke.h"

namespace vm {
namespace {

const QColor kGrey(128, 128, 128);

}  // namespace

ClientArea::ClientArea(Module& module, QWidget* parent) : QWidget(parent), module_(module) {
  // The canvas covers what it paints and nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

QRect ClientArea::DrawBoxRect() const {
  return QRect(module_.DrawBoxLeft, module_.DrawBoxTop, module_.DrawBoxWidth, module_.DrawBoxHeight);
}

void ClientArea::FitShownToCanvas(const Canvas& canvas) {
  if (shown_.width() == canvas.CanvasWidth && shown_.height() == canvas.CanvasHeight) return;
  shown_ = QImage(std::max<int>(canvas.CanvasWidth, 0), std::max<int>(canvas.CanvasHeight, 0), QImage::Format_RGB888);
  shown_.fill(Qt::black);
}

void ClientArea::Present(const Canvas& canvas, int x1, int y1, int x2, int y2) {
  if (!canvas.Exists(0)) return;
  FitShownToCanvas(canvas);
  if (x1 > x2 || y1 > y2 || x1 < 0 || y1 < 0 || x2 >= canvas.CanvasWidth || y2 >= canvas.CanvasHeight) return;
  const std::uint8_t* block = canvas.Block(0).data();
  for (int y = y1; y <= y2; ++y) {
    const std::uint8_t* from = block + canvas.RowOffset(y) + 3 * x1;
    uchar* to = shown_.scanLine(y) + 3 * x1;
    for (int x = x1; x <= x2; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  // Inside a paint event the picture is drawn right after; elsewhere only the
  // presented rectangle is repainted.
  if (!painting_) update(QRect(module_.DrawBoxLeft + x1, module_.DrawBoxTop + y1, x2 - x1 + 1, y2 - y1 + 1));
}

void ClientArea::FillOutsideDrawBox(QPainter& painter, const QRect& u) const {
  // U and D as the platform gives them: right and bottom exclusive.
  const int uLeft = u.left(), uTop = u.top(), uRight = u.left() + u.width(), uBottom = u.top() + u.height();
  const QRect d = DrawBoxRect();
  const int dRight = d.left() + d.width(), dBottom = d.top() + d.height();
  auto fill = [&](int l, int t, int r, int b) {
    if (r > l && b > t) painter.fillRect(QRect(l, t, r - l, b - t), kGrey);
  };
  if (uLeft < d.left()) fill(uLeft, 0, d.left(), uBottom);
  if (uTop < d.top()) fill(d.left(), uTop, dRight, d.top());
  if (dRight < uRight) fill(dRight, 0, uRight, uBottom);
  if (dBottom < uBottom) fill(d.left(), dBottom, dRight, uBottom);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  const QRect u = event->rect();
  QPainter painter(this);
  FillOutsideDrawBox(painter, u);
  Canvas& canvas = module_.canvas;
  const int left = module_.DrawBoxLeft, top = module_.DrawBoxTop;
  canvas.ExtendChangedArea(u.left() - left, u.top() - top, u.left() + u.width() - left, u.top() + u.height() - top);
  painting_ = true;
  canvas.PresentChangedArea();
  painting_ = false;
  canvas.ChangedAreaValid = 0;
  if (!canvas.Exists(0)) return;
  FitShownToCanvas(canvas);
  painter.setClipRect(u);
  painter.drawImage(QPoint(left, top), shown_);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (DrawBoxRect().contains(p))
    StrokePress(module_, ToMouseButton(event->button()), p.x() - module_.DrawBoxLeft, p.y() - module_.DrawBoxTop);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  StrokeMove(module_, p.x() - module_.DrawBoxLeft, p.y() - module_.DrawBoxTop);
}

void ClientArea::mouseReleaseEvent(QMouseEvent*) { StrokeRelease(module_); }

}  // namespace vm
