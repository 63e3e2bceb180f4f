#pragma once
// TForm1, the main window: the menu bar, the client area with the canvas and
// the factory markers, the run loop, the tool windows. Every command calls
// the core and then shows what the core's state has become.

#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "app/qt_host.h"
#include "app/shell_dialogs.h"
#include "app/start_options.h"
#include "app/wallpaper_installer.h"
#include "engine/menu_rules.h"
#include "platform/file_io.h"
#include "state/module.h"

class QAction;
class QMenu;

namespace vm {

class ClientArea;
class FactoryMarker;
class HelpWindow;
class InteractiveWindow;
class MasterColorsWindow;
class TraceWindow;

constexpr int kDesignClientWidth = 538;
constexpr int kDesignClientHeight = 396;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(StartOptions options = {}, std::unique_ptr<ShellDialogs> dialogs = nullptr);
  ~MainWindow() override;

  Module& module() { return module_; }
  ShellDialogs& Dialogs() { return *dialogs_; }
  void SetDialogs(std::unique_ptr<ShellDialogs> dialogs) { dialogs_ = std::move(dialogs); }
  WallpaperInstaller& Wallpaper() { return wallpaper_; }

  ClientArea* Client() const { return client_; }
  InteractiveWindow* Interactive() const { return interactive_; }
  MasterColorsWindow* MasterColors() const { return masterColors_; }
  TraceWindow* Trace() const { return trace_; }
  HelpWindow* Help() const { return help_; }
  QAction* ActionFor(Command c) const { return actions_.at(c); }
  const std::vector<QMenu*>& Menus() const { return menus_; }
  std::vector<FactoryMarker*> Markers() const { return markers_; }
  FactoryMarker* MarkerOf(const TFactory* f) const;
  int ClientWidth() const;
  int ClientHeight() const;
  bool IdleTimerActive() const { return idle_.isActive(); }
  bool AutoResetTimerActive() const { return autoReset_.isActive(); }
  int AutoResetInterval() const { return autoReset_.interval(); }

  // Runs a menu command; whatever it throws is discarded.
  void Execute(Command c);
  // Open Module with a chosen file name, then the automatic actions.
  void OpenModulePath(const QString& path);
  // One pass of the idle handler: one cycle while the module runs.
  void IdleStep();

  // Host requests.
  void RebuildMarkers();
  void RefreshMarkers();
  void RefreshToolWindows();
  void SetAutoResetInterval(int intervalMs);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void UpdateRunEnabling();
  void SyncRunLoop();
  void AfterCycle();
  void StartUp();
  void FinishLimitedRun();
  void OpenFactorySettings(FactoryMarker* marker);
  void ToggleWindow(QWidget* w);
  void ShowHelpPage(const QString& page);
  void ShowAbout(bool atStart);
  void ReportFailure(const FileResult& r);

  // Command bodies, grouped by menu (main_window_files.cpp, main_window_commands.cpp).
  void RunFileCommand(Command c);
  void RunFactoryCommand(Command c);
  void RunModuleCommand(Command c);
  void RunViewCommand(Command c);
  void SaveModule();
  void SaveModuleAs();
  void OpenModule();
  void OpenFactory();
  void SaveFactory();
  void SaveImage();
  void UpdateWallpaperNow();
  void ResizeCanvas();
  void EditModuleSettings();
  void EditModuleCredits(bool readOnly);

  StartOptions options_;
  QtHost host_;
  Module module_{host_};
  std::unique_ptr<ShellDialogs> dialogs_;
  WallpaperInstaller wallpaper_;
  ClientArea* client_ = nullptr;
  InteractiveWindow* interactive_ = nullptr;
  MasterColorsWindow* masterColors_ = nullptr;
  TraceWindow* trace_ = nullptr;
  HelpWindow* help_ = nullptr;
  std::map<Command, QAction*> actions_;
  std::vector<QMenu*> menus_;
  std::vector<FactoryMarker*> markers_;
  QTimer idle_;
  QTimer autoReset_;
  bool inCycle_ = false;
  bool restartPending_ = false;
  bool shownOnce_ = false;
  long long cyclesRun_ = 0;
  int clientWidth_ = kDesignClientWidth, clientHeight_ = kDesignClientHeight;
};

}  // namespace vm
