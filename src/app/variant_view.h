#pragma once
// One variant of the breeding view: its runner's frame shown small, and a
// click that chooses it.

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace vm {

class ModuleRunner;

class VariantView : public QWidget {
  Q_OBJECT
 public:
  explicit VariantView(QWidget* parent);

  // The runner whose frames to show; nullptr shows nothing.
  void Show(ModuleRunner* runner);
  const QImage& Picture() const { return picture_; }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void TakeFrame();

  ModuleRunner* runner_ = nullptr;
  QImage picture_;
  QTimer frames_;
};

}  // namespace vm
