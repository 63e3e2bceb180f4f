// The File menu: modules, factories and the canvas image. A command that
// fails says so in a message box that names the file and the reason.

#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

const QString kProduct = QStringLiteral("Vistamill");

}  // namespace

void MainWindow::ReportFailure(const FileResult& r) {
  if (!r) dialogs_->Message(this, QString::fromStdString(r.message), kProduct);
}

void MainWindow::RunFileCommand(Command c) {
  switch (c) {
    case Command::NewModule:
      NewModule(module_);
      break;
    case Command::OpenModule:
      OpenModule();
      break;
    case Command::SaveModule:
      SaveModule();
      break;
    case Command::SaveModuleAs:
      SaveModuleAs();
      break;
    case Command::OpenFactory:
      OpenFactory();
      break;
    case Command::SaveFactory:
      SaveFactory();
      break;
    case Command::SaveImage:
      SaveImage();
      break;
    case Command::Exit:
      close();
      break;
    default:
      break;
  }
}

void MainWindow::OpenModule() {
  const QString path = dialogs_->ChooseOpenFile(this, FileKind::Module);
  if (!path.isEmpty()) OpenModulePath(path);
}

void MainWindow::OpenModulePath(const QString& path) {
  // The file is read completely before the current module is replaced: a file
  // that cannot be read leaves the module as it was.
  const FileResult r = OpenModuleFile(module_, path.toStdString());
  SyncRunLoop();
  if (!r) {
    ReportFailure(r);
    return;
  }
  const TModuleHeader& h = module_.Header;
  if (h.AutoInteractive == 1) interactive_->show();
  if (h.AutoColor == 1) masterColors_->show();
  if (h.AutoCredits == 1) EditModuleCredits(true);
  if (module_.Header.AutoRun == 1) RunModule(module_);
  SyncRunLoop();
  RefreshMarkers();
}

void MainWindow::SaveModule() {
  if (module_.ModuleFileName.empty()) {
    const QString path = dialogs_->ChooseSaveFile(this, FileKind::Module, QString());
    if (path.isEmpty()) return;
    module_.ModuleFileName = path.toStdString();
    setWindowTitle(QString::fromStdString(CaptionText(module_)));
  }
  ReportFailure(SaveModuleFile(module_, module_.ModuleFileName));
}

void MainWindow::SaveModuleAs() {
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Module, QString::fromStdString(module_.ModuleFileName));
  if (path.isEmpty()) return;
  module_.ModuleFileName = path.toStdString();
  setWindowTitle(QString::fromStdString(CaptionText(module_)));
  SaveModule();
}

void MainWindow::OpenFactory() {
  const QString path = dialogs_->ChooseOpenFile(this, FileKind::Factory);
  if (path.isEmpty()) return;
  ReportFailure(OpenFactoryFile(module_, path.toStdString()));
}

void MainWindow::SaveFactory() {
  TFactory* f = SelectedInList(module_);
  if (!f) return;
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Factory, QString());
  if (path.isEmpty()) return;
  ReportFailure(SaveFactoryFile(module_, *f, path.toStdString()));
}

void MainWindow::SaveImage() {
  // The module keeps running: the file holds the canvas as it is now.
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Image, QString());
  if (path.isEmpty()) return;
  ReportFailure(SaveImageFile(module_, path.toStdString()));
}

}  // namespace vm
