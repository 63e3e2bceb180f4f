// The Factory, Module, Views and Help menus of the main window. Each command
// is posted to the runner; the dialogs open on copies the runner hands back.

#include <cstring>

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>

#include "app/app_settings.h"
#include "app/breed_window.h"
#include "app/run_status_bar.h"
#include "app/factory_marker.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "app/tool_windows/tool_window_manners.h"
#include "app/trace_window.h"
#include "app/undo/module_restore.h"
#include "engine/factory_commands.h"
#include "engine/module_dialog_rules.h"
#include "engine/module_files.h"
#include "engine/mutation.h"
#include "engine/random_module.h"
#include "engine/run_commands.h"
#include "engine/session.h"
#include "engine/wallpaper.h"
#include "state/module.h"

namespace vm {
namespace {

// What the menu calls a change to the selected factory ("Delete bbb").
std::string OnSelected(Module& m, const char* what) {
  // With nothing selected the label is the bare verb, so callers need no check of their own. The
  // caption is read at the moment of the call, so it matters whether a command builds its label
  // before or after it changes the module.
  const TFactory* f = SelectedInList(m);
  return f ? std::string(what) + " " + f->Caption : std::string(what);
}

}  // namespace

void MainWindow::RunFactoryCommand(Command c) {
  // The client size is read here, on the window's thread, and copied into the commands, because
  // their bodies run later on the runner's thread.
  const int w = ClientWidth(), h = ClientHeight();
  switch (c) {
    case Command::AddFactory:
      PostEdit([w, h](Module& m) { return "Add " + AddFactory(m, w, h).Caption; });
      break;
    case Command::DuplicateFactory:
      PostEdit([w, h](Module& m) {
        // Built before the duplication, so the label names the factory that was copied, whatever
        // is selected afterwards.
        std::string label = OnSelected(m, "Duplicate");
        DuplicateFactory(m, w, h);
        return label;
      });
      break;
    case Command::ChangeFactory:
      // Works from the view alone and posts nothing here; without a selected factory that the view
      // can find, the command does nothing.
      if (View().Find(View().SelectedFactory)) OpenFactorySettings(MarkerOf(View().SelectedFactory));
      break;
    case Command::DeleteFactory:
      NoteStopping(QStringLiteral("Delete"));
      PostEdit([](Module& m) {
        // The label has to come first: after the deletion the selected factory is gone and its
        // caption with it.
        std::string label = OnSelected(m, "Delete");
        DeleteSelectedFactory(m);
        return label;
      });
      break;
    case Command::ShiftUp:
      PostEdit([](Module& m) {
        ShiftSelectedUp(m);
        return OnSelected(m, "Shift Up");
      });
      break;
    case Command::ShiftDown:
      PostEdit([](Module& m) {
        ShiftSelectedDown(m);
        return OnSelected(m, "Shift Down");
      });
      break;
    case Command::IgnoreInteractiveToggle:
      PostEdit([](Module& m) {
        ToggleIgnoreInteractive(m);
        return OnSelected(m, "Ignore Interactive Toggle");
      });
      break;
    default:
      break;
  }
}

void MainWindow::RunModuleCommand(Command c) {
  switch (c) {
    // The run commands are session events: a recording keeps them, and a
    // replay follows the resets of the cycle count they make.
    case Command::Run:
      runner_->Post([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Run}); });
      break;
    case Command::Stop:
      // Urgent, unlike the run commands around it: a stop that waited its turn would sit behind a
      // long cycle still in progress.
      runner_->PostUrgent([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Stop}); });
      break;
    case Command::Clear:
      runner_->Post([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Clear}); });
      break;
    case Command::Restart:
      runner_->Post([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Restart}); });
      break;
    case Command::RandomizeLocations:
      PostEdit([](Module& m) {
        RandomizeLocations(m);
        return std::string("Randomize Locations");
      });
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
      // One body serves both commands: the flag is true for ShowFactories and false for
      // HideFactories. It goes through Post and not PostEdit, so it leaves no undo step.
      runner_->Post([visible = c == Command::ShowFactories](Module& m) { SetFactoriesVisible(m, visible); });
      break;
    case Command::ModuleSettings:
      EditModuleSettings();
      break;
    case Command::ModuleCredits:
      EditModuleCredits();
      break;
    case Command::UpdateWallpaper:
      UpdateWallpaperNow();
      break;
    case Command::NewRandomModule:
      NewRandomModuleNow();
      break;
    case Command::Mutate:
      MutateNow();
      break;
    case Command::Undo:
      undo_->Undo();
      break;
    case Command::Redo:
      undo_->Redo();
      break;
    case Command::Breed:
      ShowBreeding();
      break;
    default:
      break;
  }
}

// No case here posts to the runner itself; these commands act on the window, its tool windows and
// its zoom.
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
    case Command::ZoomIn:
      SetZoom(Zoom() + 1);
      break;
    case Command::ZoomOut:
      SetZoom(Zoom() - 1);
      break;
    case Command::Zoom1:
    case Command::Zoom2:
    case Command::Zoom3:
    case Command::Zoom4:
      // Relies on Zoom1 to Zoom4 being consecutive in Command: Zoom3 lies two after Zoom1, so it
      // gives 1 + 2 = 3. Inserting another command between them would shift the zooms.
      SetZoom(1 + static_cast<int>(c) - static_cast<int>(Command::Zoom1));
      break;
    case Command::ZoomToFit:
      SetZoom(FitZoom());
      break;
    case Command::FullScreen:
      ShowFullScreen();
      break;
    default:
      break;
  }
}

// Runs in three steps: BeginNewSize on the runner's thread hands back the current size, the dialog
// edits a copy on the window's thread, and FinishNewSize is posted back with the outcome.
void MainWindow::ResizeCanvas() {
  struct Size {
    int width, height;
  };
  // New Size stops the module first, so the question is urgent.
  NoteStopping(QStringLiteral("Resize Canvas"));
  Ask<Size>(
      [](Module& m) {
        BeginNewSize(m);
        return Size{m.canvas.CanvasWidth, m.canvas.CanvasHeight};
      },
      [this](Size current) {
        int width = current.width, height = current.height;
        const bool ok = dialogs_->EditNewSize(this, current.width, current.height, width, height);
        // Accepting the dialog with the size untouched, say 640 by 480 again, leaves the modified
        // mark as it was.
        if (ok && (width != current.width || height != current.height)) SetModified(true);
        // Posted on Cancel too, with ok false, so that each BeginNewSize gets its FinishNewSize.
        // The client size is read only now, since the window may have changed while the dialog was
        // open.
        undo_->PostFinish(ok, [ok, width, height, cw = ClientWidth(), ch = ClientHeight()](Module& m) {
          FinishNewSize(m, ok, width, height, cw, ch);
          return std::string("Resize Canvas");
        });
      },
      true);
}

void MainWindow::EditModuleSettings() {
  Ask<ModuleSettingsCopy>([](Module& m) { return BeginModuleSettings(m); },
                          [this](ModuleSettingsCopy copy) {
                            QString folder = AppSettings::ImageFolder();
                            // Kept from before the dialog, which edits copy in place, so the two
                            // can be compared afterwards.
                            const ModuleSettingsCopy before = copy;
                            const bool ok = dialogs_->EditModuleSettings(this, copy, folder);
                            // Only the header and trailer bytes decide whether the module counts
                            // as modified; choosing another image folder alone does not, because
                            // the folder is kept in the application's settings.
                            if (ok && (std::memcmp(&before.header, &copy.header, sizeof copy.header) != 0 ||
                                       std::memcmp(&before.trailer, &copy.trailer, sizeof copy.trailer) != 0))
                              SetModified(true);
                            std::string autoSaveDirectory;
                            // A cancelled dialog or an empty folder leaves autoSaveDirectory
                            // empty, which tells the command below to keep the module's present
                            // directory. Otherwise the path is made absolute and ends in a slash,
                            // as in /tmp/images/.
                            if (ok && !folder.isEmpty()) {
                              AppSettings::SetImageFolder(folder);
                              QDir().mkpath(folder);
                              autoSaveDirectory = QDir(folder).absolutePath().toStdString() + "/";
                            }
                            undo_->PostFinish(ok, [copy, ok, autoSaveDirectory](Module& m) {
                              FinishModuleSettings(m, copy, ok);
                              if (!autoSaveDirectory.empty()) m.AutoSaveDirectory = autoSaveDirectory;
                              return std::string("Module Settings");
                            });
                          });
}

// Follows the same begin, edit and finish steps as the module settings, with the header as the
// only part copied and compared.
void MainWindow::EditModuleCredits() {
  Ask<TModuleHeader>([](Module& m) { return BeginModuleCredits(m); },
                     [this](TModuleHeader copy) {
                       const TModuleHeader before = copy;
                       const bool ok = dialogs_->EditModuleCredits(this, copy, false);
                       if (ok && std::memcmp(&before, &copy, sizeof copy) != 0) SetModified(true);
                       undo_->PostFinish(ok, [copy, ok](Module& m) {
                         FinishModuleCredits(m, copy, ok, false);
                         return std::string("Module Credits");
                       });
                     });
}

void MainWindow::UpdateWallpaperNow() {
  PostReporting([directory = host_.WallpaperDirectory()](Module& m) { return UpdateWallpaper(m, directory); });
}

std::uint32_t MainWindow::NewSeed() const {
  // With a start seed of 100 and three edits so far the result is 103; the unsigned sum wraps
  // around at the top. Without a start seed the number comes from Qt's global generator and
  // differs from run to run.
  return options_.seed ? *options_.seed + static_cast<std::uint32_t>(edits_) : QRandomGenerator::global()->generate();
}

void MainWindow::ReplaceModule(std::function<bool(Module&)> make, std::string caption) {
  // A session being recorded belongs to the module it began on.
  StopRecording();
  // Cleared here and not in PostReplacement, because undo and redo also go through PostReplacement
  // and must keep their history.
  undo_->Clear();
  PostReplacement(std::move(make), std::move(caption));
}

void MainWindow::PostReplacement(std::function<bool(Module&)> make, std::string caption) {
  // The new module is shown in this window: its DrawBox, markers and caption
  // as Open Module gives them.
  runner_->PostUrgent([make = std::move(make), caption = std::move(caption), w = ClientWidth(),
                       h = ClientHeight()](Module& m) {
    // make says whether the new module should run, but the run starts only at the end, once the
    // DrawBox, caption and markers belong to the new module.
    const bool run = make(m);
    PositionDrawBox(m, w, h);
    m.host().SetCaption(caption.empty() ? CaptionText(m) : caption);
    m.host().FactoriesChanged();
    m.host().InteractiveChanged();
    m.host().InvalidateWindow();
    if (run) RunModule(m);
  });
}

// Counts as an edit and sets the modified mark without comparing the bytes with the file. The
// bytes are copied into the command, which may run after the caller's vector is gone.
void MainWindow::RestoreModuleBytes(const std::vector<std::uint8_t>& bytes) {
  ++edits_;
  SetModified(true);
  PostReplacement([bytes](Module& m) { return RestoreModule(m, bytes); });
}

void MainWindow::NewRandomModuleNow() {
  // When the user chooses to save, this call ends here and the method is called afresh after the
  // save succeeds; by then there is normally nothing left to keep. A cancel ends it for good.
  if (KeepChanges([this] { NewRandomModuleNow(); }) != ChangesKept::Now) return;
  const std::uint32_t seed = NewSeed();
  interactive_->Manners()->ShowForModule(false);
  masterColors_->Manners()->ShowForModule(false);
  NoteStopping(QStringLiteral("New Random Module"));
  ReplaceModule(
      [seed](Module& m) {
        NewModule(m);
        MakeRandomModule(m, seed);
        return true;
      },
      "Vistamill - Random " + std::to_string(seed));
  // The seed makes it again: nothing to save until the user changes it.
  SetModified(false);
  status_->showMessage(QStringLiteral("Random module %1 (its seed is in the credits)").arg(seed), 8000);
}

// Uses Ask and not PostEdit because a mutation may change nothing, which is known only after it
// has run on the runner's thread.
void MainWindow::MutateNow() {
  struct Mutated {
    ModuleChange change;
    std::string changed;
  };
  const std::uint32_t seed = NewSeed();
  // Raised after the seed is taken, so with a fixed start seed the next mutation gets a different
  // one.
  ++edits_;
  Ask<Mutated>(
      [seed](Module& m) {
        Mutated result;
        // The edit fills result.changed by reference while Take records the change for undo, so
        // both leave the runner's thread together.
        result.change = ModuleUndo::Take(m, [&](Module& m) {
          result.changed = MutateModule(m, seed);
          m.host().FactoriesChanged();
          return std::string("Mutation");
        });
        return result;
      },
      [this, seed](Mutated result) {
        // An empty description means nothing was mutated: no undo step, no modified mark and no
        // message.
        if (result.changed.empty()) return;
        undo_->Push(std::move(result.change));
        SetModified(true);
        status_->showMessage(QStringLiteral("Mutation %1: %2").arg(seed).arg(QString::fromStdString(result.changed)),
                             8000);
      });
}

void MainWindow::ShowBreeding() {
  // At most one breeding window is kept in breed_. It deletes itself on closing, which resets the
  // QPointer, so the next call builds a new one from the module as it is then.
  if (breed_) {
    breed_->raise();
    return;
  }
  Ask<std::vector<std::uint8_t>>([](Module& m) { return ModuleFileBytes(m); },
                                 [this](std::vector<std::uint8_t> bytes) {
                                   breed_ = new BreedWindow(std::move(bytes), NewSeed(), this);
                                   breed_->setAttribute(Qt::WA_DeleteOnClose);
                                   connect(breed_, &BreedWindow::Kept, this,
                                           [this](const std::vector<std::uint8_t>& kept) {
                                             // kept is captured by value because the user may have
                                             // to save first, and the replacement then happens
                                             // long after the signal has returned.
                                             AfterChangesKept([this, kept] {
                                               ReplaceModule([kept](Module& m) {
                                                 OpenModuleBytes(m, "", kept);
                                                 // The bred module belongs to no file, so saving it
                                                 // asks for a name and cannot overwrite the parent's
                                                 // file.
                                                 m.ModuleFileName.clear();
                                                 return true;
                                               });
                                               // Kept as bred: nothing to save until the user changes it.
                                               SetModified(false);
                                             });
                                           });
                                   breed_->show();
                                 });
}

}  // namespace vm
