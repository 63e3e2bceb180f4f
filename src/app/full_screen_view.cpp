/*
 * Paints the client area's current image in a top-level window of its own and repaints when a new
 * one is presented. Scale feeds CanvasRect, which paintEvent draws into, so the picture follows
 * the window's size at each paint.
 */
#include "app/full_screen_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "app/client_area.h"

namespace vm {

FullScreenView::FullScreenView(ClientArea& client) : QWidget(nullptr, Qt::Window), client_(client) {
  setObjectName(QStringLiteral("FullScreen"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::BlankCursor);
  connect(&client_, &ClientArea::Presented, this, qOverload<>(&QWidget::update));
  connect(&client_, &QObject::destroyed, this, &QWidget::close);
}

int FullScreenView::Scale() const {
  const QImage& shown = client_.Shown();
  if (shown.isNull()) return 1;
  // Integer division rounds down: 640x480 on 1920x1080 gives min(3, 2) = 2. An image larger than
  // the view stays at 1, and centring cuts it evenly at both sides.
  return std::max(1, std::min(width() / shown.width(), height() / shown.height()));
}

QRect FullScreenView::CanvasRect() const {
  const QSize canvas = client_.Shown().size() * Scale();
  return QRect(QPoint((width() - canvas.width()) / 2, (height() - canvas.height()) / 2), canvas);
}

void FullScreenView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!client_.Shown().isNull()) painter.drawImage(CanvasRect(), client_.Shown());
}

void FullScreenView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vm
