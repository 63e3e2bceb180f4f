#pragma once
// Every modal question the main window asks goes through this interface, so
// tests can answer with a script instead of a person. QtShellDialogs asks
// with the real dialogs.

#include <QString>

#include "app/video_export.h"
#include "engine/module_dialog_rules.h"
#include "model/records.h"

class QWidget;

namespace vm {

struct Module;
struct TFactory;

enum class FileKind { Module, Factory, Image, SoundTrack };
enum class SaveChoice { Save, Discard, Cancel };

class ShellDialogs {
 public:
  virtual ~ShellDialogs() = default;
  // An empty name means cancelled.
  virtual QString ChooseOpenFile(QWidget* parent, FileKind kind) = 0;
  virtual QString ChooseSaveFile(QWidget* parent, FileKind kind, const QString& initialName) = 0;
  // Any image file, for the "Bitmap" draw type.
  virtual QString ChooseImageFile(QWidget* parent) = 0;
  virtual void Message(QWidget* parent, const QString& text, const QString& caption) = 0;
  // A message with a second line under it that says which file and why.
  virtual void DetailedMessage(QWidget* parent, const QString& text, const QString& caption, const QString& detail) = 0;
  // "Save changes to NAME?" before unsaved changes would be lost.
  virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& name) = 0;
  // Each returns true when closed with "Ok"; the copies hold what the controls
  // held when the dialog closed.
  virtual bool EditModuleSettings(QWidget* parent, ModuleSettingsCopy& copy, QString& imageFolder) = 0;
  virtual bool EditModuleCredits(QWidget* parent, TModuleHeader& copy, bool readOnly) = 0;
  virtual bool EditNewSize(QWidget* parent, int currentWidth, int currentHeight, int& width, int& height) = 0;
  // The factory settings hub, modal.
  virtual void OpenFactorySettings(QWidget* parent, Module& module, TFactory& factory) = 0;
  // The master colour dialog, starting from initial; false when cancelled.
  virtual bool ChooseColor(QWidget* parent, Colour initial, Colour& chosen) = 0;
  // The Export Video settings, starting from request; false when cancelled.
  // A front end without the dialog cancels.
  virtual bool AskVideoExport(QWidget* parent, VideoExportRequest& request) {
    (void)parent;
    (void)request;
    return false;
  }
};

class QtShellDialogs : public ShellDialogs {
 public:
  QString ChooseOpenFile(QWidget* parent, FileKind kind) override;
  QString ChooseSaveFile(QWidget* parent, FileKind kind, const QString& initialName) override;
  QString ChooseImageFile(QWidget* parent) override;
  void Message(QWidget* parent, const QString& text, const QString& caption) override;
  void DetailedMessage(QWidget* parent, const QString& text, const QString& caption, const QString& detail) override;
  SaveChoice AskSaveChanges(QWidget* parent, const QString& name) override;
  bool EditModuleSettings(QWidget* parent, ModuleSettingsCopy& copy, QString& imageFolder) override;
  bool EditModuleCredits(QWidget* parent, TModuleHeader& copy, bool readOnly) override;
  bool EditNewSize(QWidget* parent, int currentWidth, int currentHeight, int& width, int& height) override;
  void OpenFactorySettings(QWidget* parent, Module& module, TFactory& factory) override;
  bool ChooseColor(QWidget* parent, Colour initial, Colour& chosen) override;
  bool AskVideoExport(QWidget* parent, VideoExportRequest& request) override;
};

}  // namespace vm
