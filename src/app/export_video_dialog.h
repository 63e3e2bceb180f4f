#pragma once
// "Export Video": the file (MP4, WebM or GIF by its extension), the number of
// cycles, one frame every K cycles, frames per second, the scale and the seed
// of the copy that is run.

#include <QDialog>

#include "app/video_export.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vm {

class ExportVideoDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ExportVideoDialog(const VideoExportRequest& initial, QWidget* parent = nullptr);
  VideoExportRequest Request() const;

  void accept() override;

 private:
  QLineEdit* file_;
  QSpinBox* cycles_;
  QSpinBox* every_;
  QSpinBox* fps_;
  QComboBox* scale_;
  QSpinBox* seed_;
  QLineEdit* track_;
  AudioMap map_;
  QLabel* problem_;
};

}  // namespace vm
