#include "app/factory_marker.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "app/mouse_buttons.h"
#include "engine/factory_commands.h"
#include "engine/session.h"
#include "model/factory.h"
#include "model/numbers.h"
#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {
namespace {

QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const QColor kDisabledCaption(128, 128, 128);

bool CtrlHeld(const QMouseEvent* e) { return e->modifiers().testFlag(Qt::ControlModifier); }

bool SameLook(const FactoryView& a, const FactoryView& b) {
  return a.Caption == b.Caption && a.FontColor == b.FontColor && a.MarkerColor == b.MarkerColor &&
         a.FontName == b.FontName && a.FontPoints == b.FontPoints && a.IsActive == b.IsActive &&
         a.PaintLinkOn == b.PaintLinkOn && a.Visible == b.Visible && a.DisabledReason == b.DisabledReason;
}

}  // namespace

FactoryMarker::FactoryMarker(ModuleRunner& runner, const TFactory* factory, QWidget* parent)
    : QWidget(parent), runner_(runner), factory_(factory) {
  resize(kMarkerSize, kMarkerSize);
}

void FactoryMarker::Show(const FactoryView& view, int zoom) {
  if (!factory_) return;
  const bool repaint = !SameLook(view, shown_);
  if (view.IgnoresNextPress != shown_.IgnoresNextPress) pressIgnored_ = false;
  shown_ = view;
  zoom_ = zoom;
  const QPoint at(view.Left * zoom, view.Top * zoom);
  if (!dragging_ && pos() != at) move(at);
  ShowAsWidget();
  if (repaint) {
    setToolTip(view.DisabledReason.empty()
                   ? QString()
                   : QStringLiteral("Disabled: %1").arg(QString::fromStdString(view.DisabledReason)));
    update();
  }
}

void FactoryMarker::ShowAsWidget() {
  // Hidden while dragged, a marker stays a widget that paints nothing: hiding
  // it would end the mouse grab and lose the release.
  const bool shownAsWidget = shown_.Visible || dragging_;
  if (isVisibleTo(parentWidget()) != shownAsWidget) setVisible(shownAsWidget);
}

void FactoryMarker::Detach() {
  factory_ = nullptr;
  hide();
}

void FactoryMarker::paintEvent(QPaintEvent*) {
  if (!factory_ || !shown_.Visible) return;
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, ToQColor(shown_.MarkerColor));
  // A raised bevel, as a panel has.
  p.setPen(Qt::white);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QColor(128, 128, 128));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());

  QFont font(QString::fromStdString(shown_.FontName));
  font.setPointSize(shown_.FontPoints);
  p.setFont(font);
  // A factory an error shut down draws nothing: a grey caption and no active
  // square say so.
  const bool disabled = !shown_.DisabledReason.empty();
  p.setPen(disabled ? kDisabledCaption : ToQColor(shown_.FontColor));
  p.drawText(r, Qt::AlignCenter, QString::fromStdString(shown_.Caption));

  // Corner squares: (2, 2)-(6, 6) red when active, (8, 2)-(12, 6) blue while
  // the paint link is on; right and bottom exclusive.
  if (shown_.IsActive && !disabled) {
    p.setPen(Qt::red);
    p.setBrush(Qt::red);
    p.drawRect(QRect(2, 2, 3, 3));
  }
  if (shown_.PaintLinkOn) {
    p.setPen(QColor(0, 0, 255));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRect(8, 2, 3, 3));
  }
}

QPoint FactoryMarker::PixelOf(const QPoint& p) const {
  // The rules work in the module's client pixels, zoom screen pixels each;
  // rounded down, so a pointer left of or above the marker is negative.
  return QPoint(FloorDiv(p.x(), zoom_), FloorDiv(p.y(), zoom_));
}

void FactoryMarker::mousePressEvent(QMouseEvent* e) {
  if (!factory_) return;
  const QPoint at = e->position().toPoint();
  const MouseButton button = ToMouseButton(e->button());
  const bool ignored = shown_.IgnoresNextPress && !pressIgnored_;
  if (ignored) pressIgnored_ = true;
  dragging_ = !ignored && button == MouseButton::Left;
  moved_ = false;
  pressAt_ = at;
  emit Pressed();
  const QPoint pixel = PixelOf(at);
  runner_.Post([f = factory_, button, ctrl = CtrlHeld(e), x = pixel.x(), y = pixel.y()](Module& m) {
    ApplySessionEvent(m, {0, SessionEventKind::MarkerPress, m.IndexOf(f), static_cast<int>(button), ctrl, x, y});
  });
}

void FactoryMarker::mouseMoveEvent(QMouseEvent* e) {
  if (!factory_) return;
  // The rules see the module pixel under the pointer; the marker moves by
  // whole module pixels, as the rules move the factory, so the pixel it was
  // grabbed at stays under the pointer.
  const QPoint at = PixelOf(e->position().toPoint());
  const QPoint moved = at - PixelOf(pressAt_);
  if (dragging_ && shown_.Dragable && !moved.isNull()) {
    move(pos() + moved * zoom_);
    moved_ = true;
    emit Moved();
  }
  runner_.Post([f = factory_, x = at.x(), y = at.y()](Module& m) {
    ApplySessionEvent(m, {0, SessionEventKind::MarkerMove, m.IndexOf(f), x, y});
  });
}

void FactoryMarker::mouseReleaseEvent(QMouseEvent* e) {
  if (!factory_) return;
  dragging_ = false;
  runner_.Post([f = factory_, ctrl = CtrlHeld(e)](Module& m) {
    ApplySessionEvent(m, {0, SessionEventKind::MarkerRelease, m.IndexOf(f), ctrl});
  });
  emit Released(std::exchange(moved_, false));
  ShowAsWidget();
}

void FactoryMarker::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!factory_ || e->button() != Qt::LeftButton) return;
  emit DoubleClicked(this);
}

}  // namespace vm
