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
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "engine/session.h"
#include "qt_support/canvas_image_file.h"
#include "state/module.h"

namespace vm {
namespace {

const QString kProduct = QStringLiteral("Vistamill");

// The save's command: the module takes the new name, then is written.
std::function<FileResult(Module&)> SaveUnder(const QString& path) {
  return [file = path.toStdString()](Module& m) {
    m.ModuleFileName = file;
    m.host().SetCaption(CaptionText(m));
    return SaveModuleFile(m, file);
  };
}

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
      if (!MayDiscardChanges()) break;
      NoteStopping(QStringLiteral("New Module"));
      runner_->PostUrgent([](Module& m) { NewModule(m); });
      SetModified(false);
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
    if (!MayDiscardChanges()) return;
    gallery_->close();
    OpenModulePath(path);
  });
  gallery_->show();
}

void MainWindow::OpenModule() {
  if (!MayDiscardChanges()) return;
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
  Ask<Opened>(
      [file = path.toStdString()](Module& m) {
        return Opened{OpenModuleFile(m, file), m.Header};
      },
      [this](Opened opened) {
        if (!opened.result) {
          ReportFailure(opened.result);
          return;
        }
        SetModified(false);
        TModuleHeader& h = opened.header;
        if (h.AutoInteractive == 1) interactive_->show();
        if (h.AutoColor == 1) masterColors_->show();
        if (h.AutoCredits == 1) dialogs_->EditModuleCredits(this, h, true);
        if (h.AutoRun == 1) runner_->Post([](Module& m) { RunModule(m); });
      },
      true);
}

void MainWindow::SaveModule() {
  const std::string name = View().ModuleFileName;
  if (!name.empty()) {
    PostSave([name](Module& m) { return SaveModuleFile(m, name); });
    return;
  }
  const QString path = dialogs_->ChooseSaveFile(this, FileKind::Module, QString());
  if (!path.isEmpty()) SaveModuleTo(path);
}

void MainWindow::SaveModuleAs() {
  const QString path =
      dialogs_->ChooseSaveFile(this, FileKind::Module, QString::fromStdString(View().ModuleFileName));
  if (!path.isEmpty()) SaveModuleTo(path);
}

void MainWindow::SaveModuleTo(const QString& path) { PostSave(SaveUnder(path)); }

void MainWindow::PostSave(std::function<FileResult(Module&)> save) {
  // An edit made while the save was on its way keeps the module modified.
  Ask<FileResult>(std::move(save), [this, edits = edits_](FileResult r) {
    ReportFailure(r);
    if (r && edits == edits_) SetModified(false);
  });
}

bool MainWindow::SaveAndWait() {
  QString path = QString::fromStdString(View().ModuleFileName);
  if (path.isEmpty()) path = dialogs_->ChooseSaveFile(this, FileKind::Module, QString());
  if (path.isEmpty()) return false;
  FileResult r;
  runner_->Call([&, save = SaveUnder(path)](Module& m) { r = save(m); });
  ReportFailure(r);
  if (r) SetModified(false);
  return static_cast<bool>(r);
}

bool MainWindow::MayDiscardChanges() {
  if (!modified_) return true;
  const std::string& file = View().ModuleFileName;
  const QString name =
      file.empty() ? QStringLiteral("Untitled") : QFileInfo(QString::fromStdString(file)).fileName();
  switch (dialogs_->AskSaveChanges(this, name)) {
    case SaveChoice::Save:
      return SaveAndWait();
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void MainWindow::SetModified(bool modified) {
  modified_ = modified;
  setWindowModified(modified);
}

void MainWindow::PostEdit(ModuleRunner::Command command) {
  ++edits_;
  SetModified(true);
  runner_->Post(std::move(command));
}

void MainWindow::OpenFactory() {
  const QString path = dialogs_->ChooseOpenFile(this, FileKind::Factory);
  if (path.isEmpty()) return;
  Ask<FileResult>([file = path.toStdString()](Module& m) { return OpenFactoryFile(m, file); },
                  [this](FileResult r) {
                    ReportFailure(r);
                    if (r) SetModified(true);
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
  // as it is now.
  if ((modified_ || View().ModuleFileName.empty()) && !SaveAndWait()) return;
  const std::uint32_t seed = NewSeed();
  recordingSeed_ = seed;
  NoteStopping(QStringLiteral("Record Session"));
  runner_->PostUrgent([seed](Module& m) {
    m.FixedClockSeed = seed;
    RestartModule(m);
    m.Recording.emplace();
  });
  status_->showMessage(QStringLiteral("Recording the session (seed %1)").arg(seed));
}

void MainWindow::StopRecording() {
  if (!recordingSeed_) return;
  Session session;
  session.seed = *recordingSeed_;
  recordingSeed_.reset();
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
        const std::string text = SessionText(session);
        return WriteFileSafely(sessionFile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      },
      [this, sessionFile](FileResult r) {
        ReportFailure(r);
        if (r) status_->showMessage(QStringLiteral("Session saved as %1").arg(QString::fromStdString(sessionFile)), 8000);
      });
}

}  // namespace vm
