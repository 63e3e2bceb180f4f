#pragma once
// The About box: a borderless black box with a picture the program renders
// itself, the product name and the version. A click or a key closes it; shown
// at start it also closes by itself after 2500 ms.

#include <QDialog>
#include <QImage>

namespace vm {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  AboutBox(QWidget* parent, bool closesByItself);

  // A small canvas drawn by a few factories with a fixed seed.
  static QImage RenderPicture(int size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace vm
