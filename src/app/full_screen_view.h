#pragma once
// Full Screen: the canvas alone on a black screen, centred, each canvas pixel
// a square of the largest whole size that fits, no markers; for showing a
// running module on a wall. F11 or Escape leaves.

#include <QWidget>

namespace vm {

class ClientArea;

class FullScreenView : public QWidget {
  Q_OBJECT
 public:
  explicit FullScreenView(ClientArea& client);

  // The whole factor the canvas is shown at for the view's present size.
  int Scale() const;
  // Where the canvas is drawn.
  QRect CanvasRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ClientArea& client_;
};

}  // namespace vm
