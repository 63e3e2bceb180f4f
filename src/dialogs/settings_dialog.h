#pragma once
// The frame every factory settings dialog shares: a caption, "Ok" (the default
// button, so Enter confirms) and "Cancel" (Escape), hints on, and a close
// handler that writes every control back into the working copy whichever
// button closed it. Aqua spin edits open the Advanced Value Control dialog on
// their setting's value control.

#include <QDialog>
#include <functional>

#include "model/records.h"

class QBoxLayout;

namespace vm {

class SpinEdit;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  void done(int result) override;

  // A double click on the edit edits the control that get() reads and set()
  // writes (both on the working copy); the edit's limits and value go along.
  void ConnectValueControl(SpinEdit* edit, std::function<TValueControl()> get, std::function<void(TValueControl)> set);

 protected:
  SettingsDialog(QWidget* parent, const QString& caption);
  // The controls go into this layout; the buttons sit below it.
  QBoxLayout* Body() const { return body_; }
  // Writes the controls into the working copy.
  virtual void StoreControls() = 0;

 private:
  QBoxLayout* body_;
};

}  // namespace vm
