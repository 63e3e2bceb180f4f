#pragma once
// The frame every factory settings dialog shares: a caption, "Ok" (the default
// button, so Enter confirms) and "Cancel" (Escape), hints on, and a close
// handler that writes every control back into the working copy whichever
// button closed it. Aqua spin edits open the Advanced Value Control dialog on
// their setting's value control. F1 opens the dialog's help page; one line
// above the buttons shows the hint of the control under the mouse or, when
// the mouse is on none, of the control with the focus. A dialog on a part of
// a factory can show a preview of the factory beside its controls.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "model/records.h"

class QBoxLayout;
class QLabel;

namespace vm {

class PreviewCanvas;
class SpinEdit;
struct FactoryPreviewScene;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  void done(int result) override;

  // A double click on the edit edits the control that get() reads and set()
  // writes (both on the working copy); the edit's limits and value go along.
  // The edit shows the source of the value the control gives.
  void ConnectValueControl(SpinEdit* edit, std::function<TValueControl()> get, std::function<void(TValueControl)> set);

  // Runs the scene's factory beside the controls with the working copy in
  // it (writeCopy puts the copy into a record), from now on and again after
  // every change, until the dialog closes.
  void AttachPreview(const FactoryPreviewScene& scene, std::function<void(TFactoryRecord&)> writeCopy);
  PreviewCanvas* Preview() const { return preview_; }

  // The whole text of the hint line (the line itself cuts it to its width).
  QString HintLineText() const { return hintText_; }

 signals:
  // A control changed the working copy (or will, when the dialog stores it).
  void Changed();

 protected:
  SettingsDialog(QWidget* parent, const QString& caption, const QString& helpPage);
  // The controls go into this layout; the buttons sit below it.
  QBoxLayout* Body() const { return body_; }
  // Writes the controls into the working copy.
  virtual void StoreControls() = 0;
  // Each value edit shows the source its control reads now (after the
  // controls behind the edits changed, as a level tab does).
  void ShowValueSources();

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowHintOf(QWidget* w);
  void WatchChanges();
  void RestartPreview();

  QBoxLayout* body_;
  QBoxLayout* side_;
  QLabel* hintLine_;
  QString hintText_;
  QWidget* hintSource_ = nullptr;
  bool watchingHints_ = false;
  PreviewCanvas* preview_ = nullptr;
  std::function<void(TFactoryRecord&)> writeCopy_;
  QTimer previewDelay_;
  std::vector<std::pair<SpinEdit*, std::function<TValueControl()>>> valueEdits_;
};

}  // namespace vm
