#pragma once
// The main window's client area: grey outside the DrawBox, the canvas inside
// it, the factory markers on top. The canvas picture is the runner's frame:
// Present copies the rectangle that changed into the picture on screen. At a
// zoom of z every client coordinate the module knows (the DrawBox, the
// markers, the mouse) is z screen pixels, and a canvas pixel a sharp z x z
// square.

#include <QImage>
#include <QWidget>

namespace vm {

class ModuleRunner;
struct FrameImage;
struct FrameRect;

class ClientArea : public QWidget {
  Q_OBJECT
 public:
  ClientArea(ModuleRunner& runner, QWidget* parent);

  // Copies the changed rectangle of the frame into the picture on screen and
  // repaints just that part.
  void Present(const FrameImage& frame, const FrameRect& changed);
  // The DrawBox of the latest view moved or resized: repaint all.
  void ShowDrawBox();
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // What the screen shows of the canvas (for tests and the window grab).
  const QImage& Shown() const { return shown_; }
  // The DrawBox in screen pixels.
  QRect DrawBoxRect() const;

 signals:
  void Resized();
  // The picture on screen changed.
  void Presented();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FillOutsideDrawBox(QPainter& painter, const QRect& update) const;
  QPoint CanvasPoint(const QPoint& client) const;

  ModuleRunner& runner_;
  QImage shown_;
  QRect shownBox_;
  int zoom_ = 1;
};

}  // namespace vm
