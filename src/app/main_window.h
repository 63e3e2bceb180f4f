#pragma once
// TForm1, the main window: the menu bar, the client area with the canvas and
// the factory markers, the tool windows. The module belongs to a runner that
// runs its cycles on a thread of its own: every command is posted to the
// runner, and what the window shows comes from the runner's view and frames,
// so the window answers at once whatever the module does.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "app/breed_window.h"
#include "app/full_screen_view.h"
#include "app/gallery_window.h"
#include "app/help_window.h"
#include "app/presentation/screen_ticker.h"
#include "app/qt_host.h"
#include "app/saving/module_writer.h"
#include "app/shell_dialogs.h"
#include "app/start_options.h"
#include "app/undo/module_undo.h"
#include "app/wallpaper_installer.h"
#include "engine/menu_rules.h"
#include "platform/file_io.h"
#include "runner/frame_pacer.h"
#include "runner/module_runner.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace vm {

class ClientArea;
class FactoryMarker;
class InteractiveWindow;
class MasterColorsWindow;
class PlayAlong;
class LivePlayAlong;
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
  ModuleUndo& Undo() { return *undo_; }
  // File > Play Along, once it was first chosen.
  PlayAlong* PlayingAlong() const { return playAlong_; }
  // File > Play Along Live (made at the first call).
  LivePlayAlong& PlayingAlongLive();  // main_window_music.cpp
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
  // Waits until the runner has applied every command posted so far, the
  // files being saved are written and the window shows the result (for
  // tests).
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
  // The Views menu's check marks follow the tool windows.
  void UpdateToolWindowChecks();
  // Record Session or Stop Recording, and the status bar's indicator.
  void UpdateRecordingItems();
  // Asks the module which interactive bars it reads, for the Interactive
  // Controls window's rows; with refresh, their descriptions and positions
  // too (after a module was opened or its settings changed).
  void AskInteractiveRows(bool refresh);
  void ServiceRunner();
  void ShowView();
  void SyncMarkers();
  // Presents the frame's changes; false when there were none.
  bool TakeFrame();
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
  // Posts a command that changes what the module file would hold; it can be
  // undone.
  void PostEdit(ModuleUndo::Edit edit);
  void SetModified(bool modified);
  enum class ChangesKept { Now, AfterSave, Never };
  // Asks "Save changes to NAME?" when the module is modified. Now: nothing to
  // keep, or the user lets the changes go. AfterSave: the save runs, and
  // afterSave is called once it has succeeded. Never: the user cancelled.
  ChangesKept KeepChanges(std::function<void()> afterSave);
  // Runs proceed once the changes are kept (at once, or after the save).
  void AfterChangesKept(const std::function<void()>& proceed);
  // Saves under the module's name (asking for one when it has none); saved
  // runs once the file is written.
  void SaveThen(std::function<void()> saved);
  // Notes in the status bar that a command stopped the running module.
  void NoteStopping(const QString& command);
  // Asks the runner as ModuleRunner::Ask does, counting the questions and
  // answers so that Settle() waits for every answer and what it posts.
  template <class R>
  void Ask(std::function<R(Module&)> question, std::function<void(R)> answer, bool urgent = false) {
    ++asksPosted_;
    runner_->Ask<R>(
        [this, question = std::move(question)](Module& m) {
          try {
            return question(m);
          } catch (...) {
            asksDropped_.fetch_add(1, std::memory_order_relaxed);  // no answer comes
            throw;
          }
        },
        [this, answer = std::move(answer)](R r) {
          ++asksAnswered_;
          ++activity_;
          ShowView();  // as the question left the module
          answer(std::move(r));
        },
        urgent);
  }
  // Questions posted whose answer has not been served yet.
  int AsksPending() const { return asksPosted_ - asksAnswered_ - asksDropped_.load(std::memory_order_relaxed); }

  // Command bodies, grouped by menu (main_window_files.cpp, main_window_commands.cpp).
  void RunFileCommand(Command c);
  void RunFactoryCommand(Command c);
  void RunModuleCommand(Command c);
  void RunViewCommand(Command c);
  void SaveModule();
  void SaveModuleAs();
  // Posts a save: the module's bytes are taken between two cycles (under a
  // new name when rename is set), written by writer_, then reported; its
  // success clears the modified mark and runs saved. Urgent when the module
  // is about to go (a cycle in progress is abandoned).
  void PostSave(const std::string& path, bool rename, std::function<void()> saved = {}, bool urgent = false);
  void OpenModule();
  void NewModuleNow();
  void ShowGallery();
  // File > Record Session: the module saved, restarted with a seed, and what
  // the user does recorded; Stop Recording writes NAME.vmr beside the module
  // (and so does anything that replaces the module meanwhile).
  void RecordSession();
  void StopRecording();
  void OpenFactory();
  void SaveFactory();
  void SaveImage();
  void ExportVideo();  // main_window_export.cpp
  void PlayAlongCommand();      // main_window_music.cpp
  void PlayAlongLiveCommand();  // main_window_music.cpp
  void UpdateWallpaperNow();
  void ResizeCanvas();
  void EditModuleSettings();
  void EditModuleCredits();
  void NewRandomModuleNow();
  void MutateNow();
  void ShowBreeding();
  // Replaces the module with what make builds, shown as after Open Module
  // (under caption when one is given); it runs when make says so. The changes
  // of the module before cannot be undone.
  void ReplaceModule(std::function<bool(Module&)> make, std::string caption = {});
  void PostReplacement(std::function<bool(Module&)> make, std::string caption = {});
  // Undo and Redo: the module becomes these bytes, under its name, running
  // when it ran.
  void RestoreModuleBytes(const std::vector<std::uint8_t>& bytes);
  // A seed for a random module or a mutation: from the clock, or, with a
  // fixed start seed, from it, so scripted runs repeat.
  std::uint32_t NewSeed() const;

  StartOptions options_;
  QtHost host_;
  std::unique_ptr<ShellDialogs> dialogs_;
  WallpaperInstaller wallpaper_;
  std::unique_ptr<ModuleRunner> runner_;
  ModuleWriter* writer_ = nullptr;
  ClientArea* client_ = nullptr;
  InteractiveWindow* interactive_ = nullptr;
  MasterColorsWindow* masterColors_ = nullptr;
  TraceWindow* trace_ = nullptr;
  // Lent to a dialog while one shows a page; a dialog that went without
  // giving it back took it along.
  QPointer<HelpWindow> help_;
  RunStatusBar* status_ = nullptr;
  ModuleUndo* undo_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<FullScreenView> fullScreen_;
  QPointer<GalleryWindow> gallery_;
  QPointer<BreedWindow> breed_;
  std::optional<std::uint32_t> recordingSeed_;  // set while a session is recorded
  PlayAlong* playAlong_ = nullptr;
  LivePlayAlong* livePlayAlong_ = nullptr;
  std::map<Command, QAction*> actions_;
  std::vector<QMenu*> menus_;
  std::vector<FactoryMarker*> markers_;
  QTimer autoReset_;
  // Take the runner's frame at once after a quiet spell, then once a screen refresh while frames come.
  ScreenTicker frameTicker_{*this, [this] { framePacer_.Tick(); }};
  FramePacer framePacer_{frameTicker_, [this] { return TakeFrame(); }};
  QTimer statusTimer_;  // the cycle rate and a long round while the module runs
  int asksPosted_ = 0, asksAnswered_ = 0;
  std::atomic<int> asksDropped_{0};  // counted on the runner's thread
  int activity_ = 0;                 // answers served and saves reported
  bool modified_ = false;
  int edits_ = 0;  // edits posted so far
  QSize shownCanvas_;
  bool shownOnce_ = false;
  WelcomePanel* welcome_ = nullptr;  // the ways in, while the program has no module
  int clientWidth_ = kDesignClientWidth, clientHeight_ = kDesignClientHeight;
};

}  // namespace vm
