// The Factory, Module, Views and Help menus of the main window.

#include <QApplication>
#include <QDir>

#include "app/app_settings.h"
#include "app/client_area.h"
#include "app/factory_marker.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "app/trace_window.h"
#include "engine/factory_commands.h"
#include "engine/module_dialog_rules.h"
#include "engine/wallpaper.h"
#include "engine/run_commands.h"

namespace vm {

void MainWindow::RunFactoryCommand(Command c) {
  switch (c) {
    case Command::AddFactory:
      AddFactory(module_, ClientWidth(), ClientHeight());
      RebuildMarkers();
      break;
    case Command::DuplicateFactory:
      DuplicateFactory(module_, ClientWidth(), ClientHeight());
      RebuildMarkers();
      break;
    case Command::ChangeFactory:
      if (TFactory* f = SelectedInList(module_)) OpenFactorySettings(MarkerOf(f));
      break;
    case Command::DeleteFactory:
      if (DeleteSelectedFactory(module_)) RebuildMarkers();
      break;
    case Command::ShiftUp:
      ShiftSelectedUp(module_);
      break;
    case Command::ShiftDown:
      ShiftSelectedDown(module_);
      break;
    case Command::IgnoreInteractiveToggle:
      ToggleIgnoreInteractive(module_);
      break;
    default:
      break;
  }
}

void MainWindow::RunModuleCommand(Command c) {
  switch (c) {
    case Command::Run:
      RunModule(module_);
      break;
    case Command::Stop:
      StopModule(module_);
      break;
    case Command::Clear:
      ClearModule(module_);
      break;
    case Command::Restart:
      RestartModule(module_);
      break;
    case Command::RandomizeLocations:
      RandomizeLocations(module_);
      break;
    case Command::ResizeCanvas:
      ResizeCanvas();
      break;
    case Command::ShowTrace:
      trace_->Flush();
      ToggleWindow(trace_);
      break;
    case Command::ShowFactories:
    case Command::HideFactories:
      SetFactoriesVisible(module_, c == Command::ShowFactories);
      break;
    case Command::ModuleSettings:
      EditModuleSettings();
      break;
    case Command::ModuleCredits:
      EditModuleCredits(false);
      break;
    case Command::UpdateWallpaper:
      UpdateWallpaperNow();
      break;
    default:
      break;
  }
}

void MainWindow::RunViewCommand(Command c) {
  switch (c) {
    case Command::ToggleInteractiveControls:
      ToggleWindow(interactive_);
      break;
    case Command::ToggleMasterColors:
      ToggleWindow(masterColors_);
      break;
    case Command::Help:
      ShowHelpPage(QStringLiteral("index.html"));
      break;
    case Command::Tutorial:
      ShowHelpPage(QStringLiteral("tutorial.html"));
      break;
    case Command::About:
      ShowAbout(false);
      break;
    default:
      break;
  }
}

void MainWindow::ResizeCanvas() {
  BeginNewSize(module_);
  SyncRunLoop();
  int width = module_.canvas.CanvasWidth, height = module_.canvas.CanvasHeight;
  const bool ok = dialogs_->EditNewSize(this, module_.canvas.CanvasWidth, module_.canvas.CanvasHeight, width, height);
  FinishNewSize(module_, ok, width, height, ClientWidth(), ClientHeight());
}

void MainWindow::EditModuleSettings() {
  ModuleSettingsCopy copy = BeginModuleSettings(module_);
  QString folder = AppSettings::ImageFolder();
  const bool ok = dialogs_->EditModuleSettings(this, copy, folder);
  FinishModuleSettings(module_, copy, ok);
  if (ok && !folder.isEmpty()) {
    AppSettings::SetImageFolder(folder);
    QDir().mkpath(folder);
    module_.AutoSaveDirectory = QDir(folder).absolutePath().toStdString() + "/";
  }
}

void MainWindow::EditModuleCredits(bool readOnly) {
  TModuleHeader copy = BeginModuleCredits(module_);
  const bool ok = dialogs_->EditModuleCredits(this, copy, readOnly);
  FinishModuleCredits(module_, copy, ok, readOnly);
}

void MainWindow::UpdateWallpaperNow() { ReportFailure(UpdateWallpaper(module_, host_.WallpaperDirectory())); }

}  // namespace vm
