#include "app/factory_marker.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/mouse_buttons.h"
#include "state/module.h"
#include "model/factory.h"

namespace vm {
namespace {

QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

bool CtrlHeld(const QMouseEvent* e) { return e->modifiers().testFlag(Qt::ControlModifier); }

}  // namespace

FactoryMarker::FactoryMarker(Module& module, TFactory& factory, QWidget* parent)
    : QWidget(parent), module_(module), factory_(&factory) {
  resize(kMarkerSize, kMarkerSize);
  SyncFromFactory();
}

FactoryMarker::Look FactoryMarker::CurrentLook() const {
  const TFactorySettings& s = factory_->rec().Settings;
  return Look{QString::fromStdString(factory_->Caption), factory_->FontColor, s.IsActive == 1, s.PaintLinkOn == 1,
              factory_->Visible};
}

void FactoryMarker::SyncFromFactory() {
  if (!factory_) return;
  if (pos() != QPoint(factory_->Left, factory_->Top)) move(factory_->Left, factory_->Top);
  // Hidden while dragged, a marker stays a widget that paints nothing: hiding
  // it would end the mouse grab and lose the release.
  const bool shownAsWidget = factory_->Visible || gesture_.Dragging;
  if (isVisibleTo(parentWidget()) != shownAsWidget) setVisible(shownAsWidget);
  const Look look = CurrentLook();
  if (!(look == shown_)) {
    shown_ = look;
    update();
  }
}

void FactoryMarker::Detach() {
  factory_ = nullptr;
  hide();
}

void FactoryMarker::paintEvent(QPaintEvent*) {
  if (!factory_ || !shown_.visible) return;
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, ToQColor(factory_->MarkerColor));
  // A raised bevel, as a panel has.
  p.setPen(Qt::white);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(QColor(128, 128, 128));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());

  QFont font(QString::fromStdString(factory_->FontName));
  font.setPointSize(factory_->FontPoints);
  p.setFont(font);
  p.setPen(ToQColor(factory_->FontColor));
  p.drawText(r, Qt::AlignCenter, shown_.caption);

  // Corner squares: (2, 2)-(6, 6) red when active, (8, 2)-(12, 6) blue while
  // the paint link is on; right and bottom exclusive.
  if (shown_.active) {
    p.setPen(Qt::red);
    p.setBrush(Qt::red);
    p.drawRect(QRect(2, 2, 3, 3));
  }
  if (shown_.paintLink) {
    p.setPen(QColor(0, 0, 255));
    p.setBrush(QColor(0, 0, 255));
    p.drawRect(QRect(8, 2, 3, 3));
  }
}

void FactoryMarker::mousePressEvent(QMouseEvent* e) {
  if (!factory_) return;
  const QPoint at = e->position().toPoint();
  MarkerPress(module_, *factory_, gesture_, ToMouseButton(e->button()), CtrlHeld(e), at.x(), at.y());
  SyncFromFactory();
  emit Changed();
}

void FactoryMarker::mouseMoveEvent(QMouseEvent* e) {
  if (!factory_) return;
  const QPoint at = e->position().toPoint();
  MarkerMove(*factory_, gesture_, at.x(), at.y());
  SyncFromFactory();
}

void FactoryMarker::mouseReleaseEvent(QMouseEvent* e) {
  if (!factory_) return;
  MarkerRelease(module_, *factory_, gesture_, CtrlHeld(e));
  SyncFromFactory();
  update();
  emit Changed();
}

void FactoryMarker::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!factory_ || e->button() != Qt::LeftButton) return;
  emit DoubleClicked(this);
}

}  // namespace vm
