#pragma once
// "Factory Settings": one button per settings dialog, each editing a working
// copy of one block of the factory's record that replaces the block only when
// the dialog closes with "Ok". The caller stops the module before and resets
// the factory after (MarkerSettingsOpening / MarkerSettingsClosed).

#include <QDialog>

namespace vm {

struct Module;
struct TFactory;

class FactorySettingsHub : public QDialog {
  Q_OBJECT
 public:
  FactorySettingsHub(QWidget* parent, Module& module, TFactory& factory);

 private:
  Module& module_;
};

// Shows the hub modally.
void OpenFactorySettingsHub(QWidget* parent, Module& module, TFactory& factory);

}  // namespace vm
