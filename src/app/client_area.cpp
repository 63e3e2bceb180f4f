#include "app/client_area.h"

#include <cstring>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/mouse_buttons.h"
#include "engine/session.h"
#include "model/numbers.h"
#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {
namespace {

const QColor kGrey(128, 128, 128);

}  // namespace

ClientArea::ClientArea(ModuleRunner& runner, QWidget* parent) : QWidget(parent), runner_(runner) {
  // The canvas covers what it paints and nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Move events therefore arrive only while a button is held, so mouseMoveEvent sees drags and not
  // hovering.
  setMouseTracking(false);
}

QRect ClientArea::DrawBoxRect() const {
  const ModuleView& v = runner_.View();
  // One canvas pixel short of the picture each way: a canvas 100 wide at zoom 2 gives 198, not
  // 200. Presses are tested against this rectangle, and the grey runs under the picture's last
  // column and row until paintEvent draws over them.
  return QRect(v.DrawBoxLeft * zoom_, v.DrawBoxTop * zoom_, (v.CanvasWidth - 1) * zoom_, (v.CanvasHeight - 1) * zoom_);
}

// Divides by the zoom before subtracting, because the box position is in unzoomed units: at zoom 2
// with the box at 5, client x 9 gives 4 - 5 = -1. The result is not clamped to the canvas.
QPoint ClientArea::CanvasPoint(const QPoint& client) const {
  const ModuleView& v = runner_.View();
  // Rounded down, so the pixels left of and above the canvas are negative too.
  return QPoint(FloorDiv(client.x(), zoom_), FloorDiv(client.y(), zoom_)) - QPoint(v.DrawBoxLeft, v.DrawBoxTop);
}

void ClientArea::SetZoom(int zoom) {
  zoom_ = zoom;
  // Forgetting the last box gets past the equality test in ShowDrawBox.
  shownBox_ = {};
  ShowDrawBox();
}

void ClientArea::Present(const FrameImage& frame, const FrameRect& changed) {
  const bool resized = shown_.width() != frame.width || shown_.height() != frame.height;
  if (resized) {
    shown_ = QImage(frame.width, frame.height, QImage::Format_RGB888);
    shown_.fill(Qt::black);
  }
  // A resized frame is new from edge to edge.
  const FrameRect r = changed.Empty() ? FrameRect{0, 0, frame.width - 1, frame.height - 1} : changed;
  const qsizetype rowBytes = static_cast<qsizetype>(r.x2 - r.x1 + 1) * 3;
  for (int y = r.y1; y <= r.y2; ++y)
    std::memcpy(shown_.scanLine(y) + 3 * r.x1, frame.rgb.data() + (static_cast<std::size_t>(y) * frame.width + r.x1) * 3,
                static_cast<std::size_t>(rowBytes));
  const ModuleView& v = runner_.View();
  // The new size can reach the window before the new picture, and a paint in
  // between draws the old picture at the new place: all of it must go.
  if (resized)
    update();
  else
    update(QRect((v.DrawBoxLeft + r.x1) * zoom_, (v.DrawBoxTop + r.y1) * zoom_, (r.x2 - r.x1 + 1) * zoom_,
                 (r.y2 - r.y1 + 1) * zoom_));
  emit Presented();
}

void ClientArea::ShowDrawBox() {
  const ModuleView& v = runner_.View();
  const QRect box(v.DrawBoxLeft * zoom_, v.DrawBoxTop * zoom_, v.CanvasWidth * zoom_, v.CanvasHeight * zoom_);
  if (box == shownBox_) return;
  shownBox_ = box;
  setMinimumSize(box.size());
  update();
}

// Fills up to four bands: left and right over the full height, top and bottom only between them,
// so no band overlaps another. With a 100 x 100 box at (100, 50) and an update of 300 x 200 from
// the origin, the top band is x 100 to 200, y 0 to 50.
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
  if (!runner_.View().CanvasExists || shown_.isNull()) return;
  painter.setClipRect(u);
  // No smoothing: a zoomed canvas pixel is a sharp square.
  const ModuleView& v = runner_.View();
  // Sized by the stored picture rather than the view, so a view that is ahead of its frame does
  // not stretch the old picture.
  painter.drawImage(QRect(v.DrawBoxLeft * zoom_, v.DrawBoxTop * zoom_, shown_.width() * zoom_, shown_.height() * zoom_),
                    shown_);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A press outside the box posts nothing, but the moves and the release that follow it are still
  // posted, so the receiver must cope with them without a StrokePress.
  if (!DrawBoxRect().contains(p)) return;
  const QPoint at = CanvasPoint(p);
  runner_.Post([button = ToMouseButton(event->button()), x = at.x(), y = at.y()](Module& m) {
    ApplySessionEvent(m, {0, SessionEventKind::StrokePress, -1, static_cast<int>(button), x, y});
  });
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = CanvasPoint(event->position().toPoint());
  // Coordinates may be negative or past the canvas edge, since a drag keeps reporting after it
  // leaves the box.
  runner_.Post([x = at.x(), y = at.y()](Module& m) {
    ApplySessionEvent(m, {0, SessionEventKind::StrokeMove, -1, x, y});
  });
}

void ClientArea::mouseReleaseEvent(QMouseEvent*) {
  runner_.Post([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::StrokeRelease}); });
}

}  // namespace vm
