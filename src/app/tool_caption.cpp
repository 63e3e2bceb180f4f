/*
 * Draws a label in the highlight colours and turns mouse events on it into moves of its tool
 * window. A press records the grab point, moves shift the window until the release, and a double
 * click hides it.
 */
#include "app/tool_caption.h"

#include <QMouseEvent>
#include <QPalette>

namespace vm {

ToolCaption::ToolCaption(const QString& text, QWidget* toolWindow) : QLabel(text), window_(toolWindow) {
  setAutoFillBackground(true);
  QPalette p = palette();
  // The Active colours are set for all colour groups, so the strip looks the same when its window
  // is inactive.
  p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
  setContentsMargins(4, 1, 4, 1);
}

void ToolCaption::mousePressEvent(QMouseEvent* e) {
  dragging_ = true;
  pressAt_ = e->position().toPoint();
}

void ToolCaption::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  // Positions are relative to the strip, which moves along with the window. Grabbed at x = 10 and
  // now at 13, the window moves 3 and the pointer is back at 10, so pressAt_ stays valid.
  const QPoint travel = e->position().toPoint() - pressAt_;
  window_->move(window_->pos() + travel);
}

void ToolCaption::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void ToolCaption::mouseDoubleClickEvent(QMouseEvent*) {
  dragging_ = false;
  window_->hide();
}

}  // namespace vm
