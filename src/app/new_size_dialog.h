#pragma once
// "New Size": the canvas size now and the size to make it (10..1024 by 10..768).

#include <QDialog>

class QSpinBox;

namespace vm {

class NewSizeDialog : public QDialog {
  Q_OBJECT
 public:
  NewSizeDialog(int currentWidth, int currentHeight, QWidget* parent = nullptr);
  int NewWidth() const;
  int NewHeight() const;

 private:
  QSpinBox* width_;
  QSpinBox* height_;
};

}  // namespace vm
