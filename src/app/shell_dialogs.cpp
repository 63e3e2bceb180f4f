/*
 * Runs the modal dialogs the window asks for and turns their outcome into plain values.
 * ChooseOpenFile and ChooseSaveFile both go through RunFileDialog, which takes its filter, suffix
 * and remembered folder from the kind of file; an empty string means that nothing was chosen. The
 * dialogs for settings, credits, size and video export fill values the caller hands in and return
 * whether they were accepted, so that applying them is left to the caller.
 */
#include "app/shell_dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

#include "app/app_settings.h"
#include "app/help_window.h"
#include "app/export_video_dialog.h"
#include "app/module_credits_dialog.h"
#include "app/module_settings_dialog.h"
#include "app/new_size_dialog.h"
#include "dialogs/factory_settings_hub.h"
#include "dialogs/help_request.h"

namespace vm {
namespace {

struct FileDialogSpec {
  const char* suffix;
  const char* filter;
};

// The filters list both letter cases: file names are case-sensitive here.
FileDialogSpec SpecOf(FileKind kind) {
  switch (kind) {
    case FileKind::Module:
      return {"vmd", "Vistamill Module (*.vmd *.VMD)"};
    case FileKind::Factory:
      return {"fac", "Factory (*.fac *.FAC)"};
    case FileKind::SoundTrack:
      return {"", "Sound Tracks (*.wav *.WAV *.flac *.FLAC *.mp3 *.MP3 *.ogg *.OGG *.oga *.opus *.m4a *.aac);;"
                  "All Files (*)"};
    // Image leaves the switch for the return below it, which also gives a result for a value that
    // no case names.
    case FileKind::Image:
      break;
  }
  return {"bmp", "Windows Bitmap (*.bmp *.BMP);;PNG Image (*.png *.PNG)"};
}

// The settings key of the folder each kind of file dialog remembers.
QString FolderKey(FileKind kind) {
  switch (kind) {
    case FileKind::Module:
      return QStringLiteral("module");
    case FileKind::Factory:
      return QStringLiteral("factory");
    case FileKind::SoundTrack:
      return QStringLiteral("sound");
    case FileKind::Image:
      break;
  }
  return QStringLiteral("image");
}

// Qt's own dialog: the name, size and date columns as wide as their content.
void WidenColumns(QFileDialog& dialog) {
  dialog.resize(760, 480);
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after the call for all columns, which would otherwise override it: the name column
    // takes the room the others leave.
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

QString RunFileDialog(QWidget* parent, FileKind kind, QFileDialog::AcceptMode mode, const QString& initialName) {
  const FileDialogSpec spec = SpecOf(kind);
  QFileDialog dialog(parent);
  dialog.setViewMode(QFileDialog::Detail);
  WidenColumns(dialog);
  const QString lastFolder = AppSettings::LastFolder(FolderKey(kind));
  if (!lastFolder.isEmpty()) dialog.setDirectory(lastFolder);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromLatin1(spec.filter));
  dialog.setDefaultSuffix(QString::fromLatin1(spec.suffix));
  // A name typed without an extension gets the one of the filter chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    // In "PNG Image (*.png *.PNG)" the pattern starts at index 11, so from is 13 and the text up
    // to the space at 16 is "png". A filter without "*.", such as "All Files (*)", makes from 1
    // and leaves the suffix as it was.
    const qsizetype from = filter.indexOf(QStringLiteral("*.")) + 2;
    if (from >= 2) dialog.setDefaultSuffix(filter.mid(from, filter.indexOf(QLatin1Char(' '), from) - from));
  });
  // Selected after the directory is set, so that the folder in a full path, such as that of
  // first.vmd, wins over the remembered one.
  if (!initialName.isEmpty()) dialog.selectFile(initialName);
  // Cancelling returns before the folder is stored, so only a file really chosen changes it.
  // Opening and saving share one folder for each kind.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  AppSettings::SetLastFolder(FolderKey(kind), QFileInfo(chosen).absolutePath());
  return chosen;
}

}  // namespace

QString QtShellDialogs::ChooseOpenFile(QWidget* parent, FileKind kind) {
  // Until a module folder has been used, Open Module starts among the bundled
  // examples, first.vmd chosen; then it starts where modules were last opened
  // or saved.
  if (kind == FileKind::Module && AppSettings::LastFolder(FolderKey(kind)).isEmpty()) {
    return RunFileDialog(parent, kind, QFileDialog::AcceptOpen,
                         QDir(AppSettings::ExamplesFolder()).filePath(QStringLiteral("first.vmd")));
  }
  return RunFileDialog(parent, kind, QFileDialog::AcceptOpen, {});
}

QString QtShellDialogs::ChooseSaveFile(QWidget* parent, FileKind kind, const QString& initialName) {
  return RunFileDialog(parent, kind, QFileDialog::AcceptSave, initialName);
}

QString QtShellDialogs::ChooseImageFile(QWidget* parent) {
  // Uses none of the remembered folders: Qt picks where this dialog starts, and the folder chosen
  // is not stored in the settings here.
  return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                      QStringLiteral("Images (*.bmp *.BMP *.png *.jpg *.jpeg *.gif);;All files (*)"));
}

void QtShellDialogs::Message(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

void QtShellDialogs::DetailedMessage(QWidget* parent, const QString& text, const QString& caption,
                                     const QString& detail) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
  box.setInformativeText(detail);
  box.exec();
}

SaveChoice QtShellDialogs::AskSaveChanges(QWidget* parent, const QString& name) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Vistamill"), QStringLiteral("Save changes to %1?").arg(name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Enter saves, as Save is the default button.
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    // Closing the box or pressing Escape counts as Cancel too, so changes are given up only by an
    // explicit Discard.
    default:
      return SaveChoice::Cancel;
  }
}

bool QtShellDialogs::EditModuleSettings(QWidget* parent, ModuleSettingsCopy& copy, QString& imageFolder) {
  ModuleSettingsDialog dialog(copy, imageFolder, parent);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // WriteBack is called after Cancel as well, so the result alone tells the caller whether the
  // user accepted what copy and imageFolder now hold.
  dialog.WriteBack(copy, imageFolder);
  return ok;
}

bool QtShellDialogs::EditModuleCredits(QWidget* parent, TModuleHeader& copy, bool readOnly) {
  ModuleCreditsDialog dialog(copy, readOnly, parent);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Called whatever closed the dialog, as for the module settings: the caller must go by the
  // result.
  dialog.WriteBack(copy);
  return ok;
}

bool QtShellDialogs::EditNewSize(QWidget* parent, int currentWidth, int currentHeight, int& width, int& height) {
  NewSizeDialog dialog(currentWidth, currentHeight, parent);
  // After Cancel, width and height keep the caller's values.
  if (dialog.exec() != QDialog::Accepted) return false;
  width = dialog.NewWidth();
  height = dialog.NewHeight();
  return true;
}

void QtShellDialogs::OpenFactorySettings(QWidget* parent, Module& module, TFactory& factory) {
  // Set before the hub opens, so that the opener is in place when help is asked for there.
  SetHelpPageOpener(ShowHelpForDialog);
  OpenFactorySettingsHub(parent, module, factory);
}

// request gives the dialog its starting values and takes the answer; when the user cancels it
// keeps its old contents.
bool QtShellDialogs::AskVideoExport(QWidget* parent, VideoExportRequest& request) {
  ExportVideoDialog dialog(request, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  request = dialog.Request();
  return true;
}

bool QtShellDialogs::ChooseColor(QWidget* parent, Colour initial, Colour& chosen) {
  // Colour holds red in its lowest byte, then green, then blue: 0xFF8040 is red 0x40, green 0x80
  // and blue 0xFF. The answer is packed in the same order below.
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const QColor c = QColorDialog::getColor(start, parent, QString());
  // getColor returns an invalid colour when the user cancels; chosen is then left alone.
  if (!c.isValid()) return false;
  chosen = static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
  return true;
}

}  // namespace vm
