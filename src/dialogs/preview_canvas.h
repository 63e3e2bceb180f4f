#pragma once
// The small canvas beside a settings dialog's controls: a factory preview
// (runner/factory_preview.h) shown scaled to fit, taken from the preview's
// published frame on a timer while the preview runs.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "runner/factory_preview.h"

namespace vm {

class PreviewCanvas : public QWidget {
  Q_OBJECT
 public:
  PreviewCanvas(QWidget* parent, FactoryPreviewScene scene);

  FactoryPreview& Preview() { return preview_; }
  // Runs the record (a preview of other settings starts over).
  void Show(const TFactoryRecord& record);
  void Stop();
  // How often the picture has changed on screen.
  int FramesShown() const { return framesShown_; }
  // The picture last taken, at the canvas' size.
  const QImage& Picture() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void TakeFrame();

  FactoryPreview preview_;
  QTimer poll_;
  QImage image_;
  int framesShown_ = 0;
};

}  // namespace vm
