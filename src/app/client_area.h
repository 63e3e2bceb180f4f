#pragma once
// The main window's client area: grey outside the DrawBox, the canvas inside
// it, the factory markers on top. The canvas reaches the screen only through
// Present (the changed area of buffer 0) and through paint events, which
// present the exposed part as the changed area.

#include <QImage>
#include <QWidget>

namespace vm {

class Canvas;
struct Module;

class ClientArea : public QWidget {
  Q_OBJECT
 public:
  ClientArea(Module& module, QWidget* parent);

  // Copies the inclusive canvas rectangle from buffer 0's memory (bottom-up
  // BGR rows) into the picture on screen and repaints just that part.
  void Present(const Canvas& canvas, int x1, int y1, int x2, int y2);
  // What the screen shows of the canvas (for tests and the window grab).
  const QImage& Shown() const { return shown_; }
  QRect DrawBoxRect() const;

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FitShownToCanvas(const Canvas& canvas);
  void FillOutsideDrawBox(QPainter& painter, const QRect& update) const;

  Module& module_;
  QImage shown_;
  bool painting_ = false;
};

}  // namespace vm
