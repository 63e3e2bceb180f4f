#pragma once
// TForm1, the main window: the menu bar, the client area with the canvas and
// the factory markers, the tool windows. The module belongs to a runner that
// runs its cycles on a thread of its own: every command is posted to the
// runner, and what the window shows comes from the runner's view and frames,
// so the window answers at once whatever the module does.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "app/breed_window.h"
#include "app/full_screen_view.h"
#include "app/gallery_window.h"
#include "app/qt_host.h"
#include "app/shell_dialogs.h"
#include "app/start_options.h"
#include "app/wallpaper_installer.h"
#include "engine/menu_rules.h"
#include "platform/file_io.h"
#include "runner/module_runner.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace vm {

class ClientArea;
class FactoryMarker;
class HelpWindow;
class InteractiveWindow;
class MasterColorsWindow;
class RunStatusBar;
class WelcomePanel;
class TraceWindow;

constexpr int kDesignClientWidth = 538;
constexpr int kDesignClientHeight = 396;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(StartOptions options = {}, std::unique_ptr<ShellDialogs> dialogs = nullptr);
  ~MainWindow() override;

  ModuleRunner& Runner() { return *runner_; }
  const ModuleView& View() const { return runner_->View(); }
  ShellDialogs& Dialogs() { return *dialogs_; }
  void SetDialogs(std::unique_ptr<ShellDialogs> dialogs) { dialogs_ = std::move(dialogs); }
  WallpaperInstaller& Wallpaper() { return wallpaper_; }

  ClientArea* Client() const { return client_; }
  InteractiveWindow* Interactive() const { return interactive_; }
  MasterColorsWindow* MasterColors() const { return masterColors_; }
  TraceWindow* Trace() const { return trace_; }
  HelpWindow* Help() const { return help_; }
  QLabel* BusyLabel() const;
  FullScreenView* FullScreen() const { return fullScreen_; }
  GalleryWindow* Gallery() const { return gallery_; }
  BreedWindow* Breeding() const { return breed_; }
  int Zoom() const;
  RunStatusBar* Status() const { return status_; }
  // The module differs from its file (a factory, a setting or an interactive
  // control changed; the picture does not count).
  bool Modified() const { return modified_; }
  QAction* ActionFor(Command c) const { return actions_.at(c); }
  const std::vector<QMenu*>& Menus() const { return menus_; }
  std::vector<FactoryMarker*> Markers() const { return markers_; }
  FactoryMarker* MarkerOf(const TFactory* f) const;
  int ClientWidth() const;
  int ClientHeight() const;
  bool AutoResetTimerActive() const { return autoReset_.isActive(); }
  int AutoResetInterval() const { return autoReset_.interval(); }

  // Runs a menu command; whatever it throws is discarded. The command takes
  // effect on the runner's thread; Settle() waits for it.
  void Execute(Command c);
  // Open Module with a chosen file name, then the automatic actions.
  void OpenModulePath(const QString& path);
  // Waits until the runner has applied every command posted so far and the
  // window shows the result (for tests and the start-up grab).
  void Settle();

  // Host requests (QtHost).
  void FactoriesChanged();
  void InteractiveChanged();
  void SetAutoResetInterval(int intervalMs);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void UpdateRunEnabling();
  void ServiceRunner();
  void ShowView();
  void SyncMarkers();
  void TakeFrame();
  void ShowStatus();
  void FitWindowToCanvas();
  void SetZoom(int zoom);
  // The largest whole zoom at which the canvas fits the window.
  int FitZoom() const;
  void ShowFullScreen();
  // The client area's size in the module's client pixels (screen pixels
  // divided by the zoom).
  void TakeClientSize();
  void StartUp();
  void FinishLimitedRun();
  void OpenFactorySettings(FactoryMarker* marker);
  void ToggleWindow(QWidget* w);
  void ShowHelpPage(const QString& page);
  void ShowAbout(bool atStart);
  void ReportFailure(const FileResult& r);
  // Posts a command whose failure is reported in a message box.
  void PostReporting(std::function<FileResult(Module&)> command);
  // Posts a command that changes what the module file would hold.
  void PostEdit(ModuleRunner::Command command);
  void SetModified(bool modified);
  // Asks "Save changes to NAME?" when the module is modified; false when the
  // user cancels (or a save that was asked for fails).
  bool MayDiscardChanges();
  // Saves under the module's name (asking for one when it has none) and waits
  // for the result.
  bool SaveAndWait();
  // Notes in the status bar that a command stopped the running module.
  void NoteStopping(const QString& command);
  // Asks the runner as ModuleRunner::Ask does, counting the answers served so
  // that Settle() also waits for the commands an answer posts.
  template <class R>
  void Ask(std::function<R(Module&)> question, std::function<void(R)> answer, bool urgent = false) {
    runner_->Ask<R>(
        std::move(question),
        [this, answer = std::move(answer)](R r) {
          ++answersServed_;
          answer(std::move(r));
        },
        urgent);
  }

  // Command bodies, grouped by menu (main_window_files.cpp, main_window_commands.cpp).
  void RunFileCommand(Command c);
  void RunFactoryCommand(Command c);
  void RunModuleCommand(Command c);
  void RunViewCommand(Command c);
  void SaveModule();
  void SaveModuleAs();
  void SaveModuleTo(const QString& path);
  // Posts a save; its success clears the modified mark.
  void PostSave(std::function<FileResult(Module&)> save);
  void OpenModule();
  void ShowGallery();
  // File > Record Session: the module saved, restarted with a seed, and what
  // the user does recorded; Stop Recording writes NAME.vmr beside the module.
  void RecordSession();
  void StopRecording();
  void OpenFactory();
  void SaveFactory();
  void SaveImage();
  void ExportVideo();  // main_window_export.cpp
  void UpdateWallpaperNow();
  void ResizeCanvas();
  void EditModuleSettings();
  void EditModuleCredits();
  void NewRandomModuleNow();
  void MutateNow();
  void UndoMutation();
  void ShowBreeding();
  // Replaces the module with what make builds, shown as after Open Module;
  // it runs when make says so.
  void ReplaceModule(std::function<bool(Module&)> make);
  // A seed for a random module or a mutation: from the clock, or, with a
  // fixed start seed, from it, so scripted runs repeat.
  std::uint32_t NewSeed() const;

  StartOptions options_;
  QtHost host_;
  std::unique_ptr<ShellDialogs> dialogs_;
  WallpaperInstaller wallpaper_;
  std::unique_ptr<ModuleRunner> runner_;
  ClientArea* client_ = nullptr;
  InteractiveWindow* interactive_ = nullptr;
  MasterColorsWindow* masterColors_ = nullptr;
  TraceWindow* trace_ = nullptr;
  HelpWindow* help_ = nullptr;
  RunStatusBar* status_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<FullScreenView> fullScreen_;
  QPointer<GalleryWindow> gallery_;
  QPointer<BreedWindow> breed_;
  std::vector<std::uint8_t> undoBytes_;  // the module before the last mutation
  std::optional<std::uint32_t> recordingSeed_;  // set while a session is recorded
  std::map<Command, QAction*> actions_;
  std::vector<QMenu*> menus_;
  std::vector<FactoryMarker*> markers_;
  QTimer autoReset_;
  QTimer frameTimer_;  // takes the runner's frame at most once a screen refresh
  QTimer statusTimer_;  // the cycle rate and a long round while the module runs
  int answersServed_ = 0;
  bool interactiveStale_ = true;
  bool modified_ = false;
  int edits_ = 0;  // edits posted so far
  QSize shownCanvas_;
  bool shownOnce_ = false;
  WelcomePanel* welcome_ = nullptr;  // the ways in, while the program has no module
  int clientWidth_ = kDesignClientWidth, clientHeight_ = kDesignClientHeight;
};

}  // namespace vm
