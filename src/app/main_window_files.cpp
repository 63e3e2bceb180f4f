// The File menu: modules, factories and the canvas image. The files are read
// and written on the runner's thread; a command that fails says so in a
// message box that names the file and the reason.

#include <QFileInfo>

#include "app/app_settings.h"
#include "app/gallery_window.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "app/run_status_bar.h"
#include "app/tool_windows/tool_window_manners.h"
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "engine/session.h"
#include "qt_support/canvas_image_file.h"
#include "state/module.h"

namespace vm {
namespace {

const QString kProduct = QStringLiteral("Vistamill");
constexpr int kSavedNoteMs = 3000;

}  // namespace

void MainWindow::ReportFailure(const FileResult& r) {
  if (!r) dialogs_->Message(this, QString::fromStdString(r.message), kProduct);
}

void MainWindow::PostReporting(std::function<FileResult(Module&)> command) {
  Ask<FileResult>(std::move(command), [this](FileResult r) { ReportFailure(r); });
}

void MainWindow::RunFileCommand(Command c) {
  switch (c) {
    case Command::NewModule:
      AfterChangesKept([this] { NewModuleNow(); });
      break;
    case Command::OpenModule:
      OpenModule();
      break;
    case Command::Examples:
      ShowGallery();
      break;
    case Command::RecordSession:
      RecordSession();
      break;
    case Command::StopRecording:
      StopRecording();
      break;
    case Command::AutoSavePng:
      // The check mark has already changed when the item runs.
      AppSettings::SetAutoSavePng(actions_.at(c)->isChecked());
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
    case Command::ExportVideo:
      ExportVideo();
      break;
    case Command::PlayAlong:
      PlayAlongCommand();
      break;
    case Command::PlayAlongLive:
      PlayAlongLiveCommand();
      break;
    case Command::Exit:
      close();
      break;
    default:
      break;
  }
}

void MainWindow::ShowGallery() {
  if (gallery_) {
    gallery_->raise();
    gallery_->activateWindow();
    return;
  }
  gallery_ = new GalleryWindow(AppSettings::ExamplesFolder(), this);
  gallery_->setAttribute(Qt::WA_DeleteOnClose);
  connect(gallery_, &GalleryWindow::Chosen, this, [this](const QString& path) {
    AfterChangesKept([this, path] {
      if (gallery_) gallery_->close();
      OpenModulePath(path);
    });
  });
  gallery_->show();
}

void MainWindow::NewModuleNow() {
  interactive_->Manners()->ShowForModule(false);
  masterColors_->Manners()->ShowForModule(false);
  NoteStopping(QStringLiteral("New Module"));
  StopRecording();
  runner_->PostUrgent([](Module& m) { NewModule(m); });
  undo_->Clear();
  SetModified(false);
}

void MainWindow::OpenModule() {
  if (KeepChanges([this] { OpenModule(); }) != ChangesKept::Now) return;
  const QString path = dialogs_->ChooseOpenFile(this, FileKind::Module);
  if (!path.isEmpty()) OpenModulePath(path);
}

void MainWindow::OpenModulePath(const QString& path) {
  struct Opened {
    FileResult result;
    TModuleHeader header;
  };
  // A file that is plainly not a module (or cannot be read) is refused here,
  // before the running module is asked anything: the open below abandons a
  // cycle in progress.
  if (const FileResult check = CheckModuleFile(path.toStdString()); !check) {
    ReportFailure(check);
    return;
  }
  // The file is read completely before the current module is replaced: a file
  // that cannot be read leaves the module as it was. The automatic actions
  // follow on this thread; AutoRun comes last, after the credits.
  NoteStopping(QStringLiteral("Open Module"));
  StopRecording();
  Ask<Opened>(
      [file = path.toStdString()](Module& m) {
        return Opened{OpenModuleFile(m, file), m.Header};
      },
      [this](Opened opened) {
        if (!opened.result) {
          ReportFailure(opened.result);
          return;
        }
        undo_->Clear();
        SetModified(false);
        TModuleHeader& h = opened.header;
        interactive_->Manners()->ShowForModule(h.AutoInteractive == 1);
        masterColors_->Manners()->ShowForModule(h.AutoColor == 1);
        if (h.AutoCredits == 1) dialogs_->EditModuleCredits(this, h, true);
        if (h.AutoRun == 1) runner_->Post([](Module& m) { RunModule(m); });
      },
      true);
}

void MainWindow::SaveModule() {
  const std::string name = View().ModuleFileName;
  if (!name.empty()) {
    PostSave(name, false);
    return;
  }
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Module, QString());
  if (!path.isEmpty()) PostSave(path.toStdString(), true);
}

void MainWindow::SaveModuleAs() {
  const QString path =
      dialogs_->ChooseSaveFile(this, FileKind::Module, QString::fromStdString(View().ModuleFileName));
  if (!path.isEmpty()) PostSave(path.toStdString(), true);
}

void MainWindow::PostSave(const std::string& path, bool rename, std::function<void()> saved, bool urgent) {
  // A running module gives its bytes between two cycles: after a long round
  // the save comes a while later, and the status bar says so meanwhile.
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  status_->showMessage(QStringLiteral("Saving %1...").arg(name));
  // An edit made while the save was on its way keeps the module modified.
  Ask<std::vector<std::uint8_t>>(
      [path, rename](Module& m) {
        if (rename) {
          m.ModuleFileName = path;
          m.host().SetCaption(CaptionText(m));
        }
        return ModuleFileBytes(m);
      },
      [this, path, name, saved = std::move(saved), edits = edits_](std::vector<std::uint8_t> bytes) {
        writer_->Write(path, std::move(bytes), [this, name, saved, edits](FileResult r) {
          ++activity_;
          status_->clearMessage();
          ReportFailure(r);
          if (!r) return;
          status_->showMessage(QStringLiteral("Saved %1").arg(name), kSavedNoteMs);
          if (edits == edits_) SetModified(false);
          if (saved) saved();
        });
      },
      urgent);
}

void MainWindow::SaveThen(std::function<void()> saved) {
  const std::string name = View().ModuleFileName;
  const std::string path =
      name.empty() ? dialogs_->ChooseSaveFile(this, FileKind::Module, QString()).toStdString() : name;
  if (!path.empty()) PostSave(path, name.empty(), std::move(saved), true);
}

MainWindow::ChangesKept MainWindow::KeepChanges(std::function<void()> afterSave) {
  if (!modified_) return ChangesKept::Now;
  const std::string& file = View().ModuleFileName;
  const QString name =
      file.empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(file)).fileName();
  switch (dialogs_->AskSaveChanges(this, name)) {
    case SaveChoice::Save:
      SaveThen(std::move(afterSave));
      return ChangesKept::AfterSave;
    case SaveChoice::Discard:
      return ChangesKept::Now;
    case SaveChoice::Cancel:
      break;
  }
  return ChangesKept::Never;
}

void MainWindow::AfterChangesKept(const std::function<void()>& proceed) {
  // After the save, the module is asked about again: an edit made while the
  // file was written keeps it modified.
  if (KeepChanges([this, proceed] { AfterChangesKept(proceed); }) == ChangesKept::Now) proceed();
}

void MainWindow::SetModified(bool modified) {
  modified_ = modified;
  setWindowModified(modified);
}

void MainWindow::PostEdit(ModuleUndo::Edit edit) {
  ++edits_;
  SetModified(true);
  undo_->Post(std::move(edit));
}

void MainWindow::OpenFactory() {
  const QString path = dialogs_->ChooseOpenFile(this, FileKind::Factory);
  if (path.isEmpty()) return;
  struct Opened {
    FileResult result;
    ModuleChange change;
  };
  Ask<Opened>(
      [file = path.toStdString(), name = QFileInfo(path).fileName().toStdString()](Module& m) {
        Opened opened;
        opened.change = ModuleUndo::Take(m, [&](Module& m) {
          opened.result = OpenFactoryFile(m, file);
          return "Open Factory " + name;
        });
        return opened;
      },
      [this](Opened opened) {
        ReportFailure(opened.result);
        if (!opened.result) return;
        SetModified(true);
        undo_->Push(std::move(opened.change));
      });
}

void MainWindow::SaveFactory() {
  const TFactory* f = View().SelectedFactory;
  if (!View().Find(f)) return;
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Factory, QString());
  if (path.isEmpty()) return;
  PostReporting([f, file = path.toStdString()](Module& m) {
    const int index = m.IndexOf(f);
    return index < 0 ? FileResult{} : SaveFactoryFile(m, *m.FactoryList[index], file);
  });
}

void MainWindow::SaveImage() {
  // The module keeps running: the file holds the canvas as it is between two
  // cycles, as PNG or BMP by its name.
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Image, QString());
  if (path.isEmpty()) return;
  PostReporting([file = path.toStdString()](Module& m) { return SaveCanvasImage(m, file); });
}

void MainWindow::RecordSession() {
  // A replay starts from the module's file, so the file must hold the module
  // as it is now: the recording starts once it does.
  if (modified_ || View().ModuleFileName.empty()) {
    SaveThen([this] { RecordSession(); });
    return;
  }
  const std::uint32_t seed = NewSeed();
  recordingSeed_ = seed;
  NoteStopping(QStringLiteral("Record Session"));
  runner_->PostUrgent([seed](Module& m) {
    m.FixedClockSeed = seed;
    RestartModule(m);
    m.Recording.emplace();
  });
  status_->showMessage(QStringLiteral("Recording the session (seed %1)").arg(seed));
  UpdateRecordingItems();
}

void MainWindow::StopRecording() {
  if (!recordingSeed_) return;
  Session session;
  session.seed = *recordingSeed_;
  recordingSeed_.reset();
  UpdateRecordingItems();
  const std::string sessionFile =
      QFileInfo(QString::fromStdString(View().ModuleFileName)).path().toStdString() + "/" +
      QFileInfo(QString::fromStdString(View().ModuleFileName)).completeBaseName().toStdString() + ".vmr";
  Ask<FileResult>(
      [session, sessionFile, seed = options_.seed](Module& m) mutable {
        if (!m.Recording) return FileResult::Fail("No session was being recorded");
        session.events = std::move(*m.Recording);
        session.endCycle = m.CycleCount;
        m.Recording.reset();
        m.FixedClockSeed = seed;
        const FileResult written = SaveSessionFile(session, sessionFile);
        if (written && session.TotalCycles() > kMaxSessionCycles)
          return FileResult::Fail("The session is saved as \"" + sessionFile + "\", but it ran for " +
                                  std::to_string(session.TotalCycles()) + " cycles, more than a replay runs (" +
                                  std::to_string(kMaxSessionCycles) + ").");
        return written;
      },
      [this, sessionFile](FileResult r) {
        ReportFailure(r);
        if (r) status_->showMessage(QStringLiteral("Session saved as %1").arg(QString::fromStdString(sessionFile)), 8000);
      });
}

}  // namespace vm
