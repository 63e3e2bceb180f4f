#pragma once
// The caption strip of a borderless tool window: dragging it moves the window
// by the mouse's travel, a double click hides the window.

#include <QLabel>

namespace vm {

class ToolCaption : public QLabel {
  Q_OBJECT
 public:
  ToolCaption(const QString& text, QWidget* toolWindow);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QWidget* window_;
  bool dragging_ = false;
  QPoint pressAt_;
};

}  // namespace vm
