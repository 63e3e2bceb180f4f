#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "app/about_box.h"
#include "app/app_settings.h"
#include "app/client_area.h"
#include "app/factory_marker.h"
#include "app/help_window.h"
#include "app/interactive_window.h"
#include "app/master_colors_window.h"
#include "app/trace_window.h"
#include "engine/factory_commands.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

const QString kProduct = QStringLiteral("Vistamill");

template <class F>
void Discarding(F&& f) {
  // The application's exception handler: an error that escapes a command or
  // an event ends it silently.
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

MainWindow::MainWindow(StartOptions options, std::unique_ptr<ShellDialogs> dialogs)
    : options_(std::move(options)),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtShellDialogs>()),
      wallpaper_([this](const QString& text) { dialogs_->Message(this, text, kProduct); }) {
  host_.Attach(this);
  module_.FixedClockSeed = options_.seed;
  client_ = new ClientArea(module_, this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client_);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  client_->setPalette(grey);
  BuildMenus();
  resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
  client_->resize(kDesignClientWidth, kDesignClientHeight);

  module_.canvas.CreateImageBuffer(0, kDesignClientWidth, kDesignClientHeight);
  PositionDrawBox(module_, ClientWidth(), ClientHeight());
  module_.ProgramDirectory = QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
  const QString images = AppSettings::ImageFolder();
  QDir().mkpath(images);
  module_.AutoSaveDirectory = QDir(images).absolutePath().toStdString() + "/";

  interactive_ = new InteractiveWindow(
      module_, [this] { IdleStep(); }, this);
  masterColors_ = new MasterColorsWindow(
      module_, [this](QWidget* parent, Colour from, Colour& to) { return dialogs_->ChooseColor(parent, from, to); },
      this);
  trace_ = new TraceWindow(module_.Trace, this);
  help_ = new HelpWindow(this);
  setWindowTitle(kProduct);

  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &MainWindow::IdleStep);
  autoReset_.setSingleShot(false);
  connect(&autoReset_, &QTimer::timeout, this, [this] {
    if (inCycle_) {
      restartPending_ = true;
      return;
    }
    Discarding([this] { RestartModule(module_); });
    SyncRunLoop();
  });
  connect(client_, &ClientArea::Resized, this, [this] {
    clientWidth_ = client_->width();
    clientHeight_ = client_->height();
    PositionDrawBox(module_, clientWidth_, clientHeight_);
    RefreshMarkers();
    client_->update();
  });
}

MainWindow::~MainWindow() {
  idle_.stop();
  autoReset_.stop();
  host_.Attach(nullptr);
}

int MainWindow::ClientWidth() const { return clientWidth_; }
int MainWindow::ClientHeight() const { return clientHeight_; }

void MainWindow::BuildMenus() {
  for (const Menu& menu : MainMenu()) {
    QMenu* m = menuBar()->addMenu(QString::fromUtf8(menu.caption.data(), static_cast<qsizetype>(menu.caption.size())));
    menus_.push_back(m);
    for (const MenuEntry& item : menu.items) {
      if (item.command == Command::Separator) {
        m->addSeparator();
        continue;
      }
      QAction* a = m->addAction(QString::fromUtf8(item.caption.data(), static_cast<qsizetype>(item.caption.size())));
      if (!item.shortcut.empty())
        a->setShortcut(
            QKeySequence(QString::fromUtf8(item.shortcut.data(), static_cast<qsizetype>(item.shortcut.size()))));
      const Command c = item.command;
      connect(a, &QAction::triggered, this, [this, c] { Execute(c); });
      actions_[c] = a;
    }
    if (menu.caption == "&Module") connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateRunEnabling);
  }
  UpdateRunEnabling();
}

void MainWindow::UpdateRunEnabling() {
  actions_.at(Command::Run)->setEnabled(IsCommandEnabled(module_, Command::Run));
  actions_.at(Command::Stop)->setEnabled(IsCommandEnabled(module_, Command::Stop));
}

void MainWindow::Execute(Command c) {
  Discarding([&] {
    RunFileCommand(c);
    RunFactoryCommand(c);
    RunModuleCommand(c);
    RunViewCommand(c);
  });
  SyncRunLoop();
  RefreshMarkers();
}

void MainWindow::SyncRunLoop() {
  // While stopped no timer runs, so the program uses no processor time.
  if (module_.Running == 1 && !idle_.isActive()) idle_.start();
  if (module_.Running != 1 && idle_.isActive()) idle_.stop();
  UpdateRunEnabling();
}

void MainWindow::IdleStep() {
  if (module_.Running != 1) {
    SyncRunLoop();
    return;
  }
  if (module_.MessageShowing == 1 || inCycle_) return;
  inCycle_ = true;
  Discarding([this] { RunCycle(module_); });
  inCycle_ = false;
  ++cyclesRun_;
  if (restartPending_) {
    restartPending_ = false;
    Discarding([this] { RestartModule(module_); });
  }
  AfterCycle();
  if (options_.cycleLimit > 0 && cyclesRun_ >= options_.cycleLimit && module_.Running == 1) {
    StopModule(module_);
    FinishLimitedRun();
  }
  SyncRunLoop();
}

void MainWindow::AfterCycle() {
  RefreshMarkers();
  interactive_->RefreshValues();
  trace_->Flush();
}

void MainWindow::FinishLimitedRun() {
  if (options_.grabFile.isEmpty()) return;
  // The markers would cover the canvas in the picture: hide them (what lay
  // under them is painted from the canvas) and let the last presented
  // rectangles reach the screen before the grab.
  SetFactoriesVisible(module_, false);
  RefreshMarkers();
  QTimer::singleShot(500, this, [this] {
    const QRect box(client_->mapTo(this, QPoint(module_.DrawBoxLeft, module_.DrawBoxTop)),
                    QSize(module_.canvas.CanvasWidth, module_.canvas.CanvasHeight));
    QPixmap shot;
    if (QWindow* w = windowHandle(); w && w->screen())
      shot = w->screen()->grabWindow(winId(), box.x(), box.y(), box.width(), box.height());
    if (shot.isNull()) shot = grab(box);
    QApplication::exit(shot.save(options_.grabFile, "PNG") ? 0 : 3);
  });
}

FactoryMarker* MainWindow::MarkerOf(const TFactory* f) const {
  for (FactoryMarker* m : markers_)
    if (m->Factory() == f) return m;
  return nullptr;
}

void MainWindow::RebuildMarkers() {
  for (FactoryMarker* m : markers_) {
    m->Detach();
    m->deleteLater();
  }
  markers_.clear();
  for (const auto& f : module_.FactoryList) {
    auto* marker = new FactoryMarker(module_, *f, client_);
    connect(marker, &FactoryMarker::Changed, this, &MainWindow::RefreshMarkers);
    connect(marker, &FactoryMarker::DoubleClicked, this, &MainWindow::OpenFactorySettings);
    markers_.push_back(marker);
  }
}

void MainWindow::RefreshMarkers() {
  for (FactoryMarker* m : markers_) m->SyncFromFactory();
}

void MainWindow::RefreshToolWindows() {
  if (interactive_) interactive_->Refresh();
  if (masterColors_) masterColors_->Refresh();
}

void MainWindow::SetAutoResetInterval(int intervalMs) {
  if (intervalMs > 0)
    autoReset_.start(intervalMs);
  else
    autoReset_.stop();
}

void MainWindow::OpenFactorySettings(FactoryMarker* marker) {
  TFactory* f = marker ? marker->Factory() : nullptr;
  if (!f) return;
  Discarding([&] {
    MarkerSettingsOpening(module_);
    SyncRunLoop();
    dialogs_->OpenFactorySettings(this, module_, *f);
    if (module_.IndexOf(f) >= 0) MarkerSettingsClosed(module_, *f, marker->Gesture());
  });
  SyncRunLoop();
  RefreshMarkers();
}

void MainWindow::ToggleWindow(QWidget* w) {
  if (w->isVisible()) {
    w->hide();
  } else {
    w->show();
    w->raise();
    w->activateWindow();
  }
}

void MainWindow::ShowHelpPage(const QString& page) { help_->ShowPage(AppSettings::HelpFolder(), page); }

void MainWindow::ShowAbout(bool atStart) {
  AboutBox box(this, atStart);
  box.exec();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  QTimer::singleShot(0, this, &MainWindow::StartUp);
}

void MainWindow::StartUp() {
  // A palette display (256 colours or fewer) shows the canvas badly.
  if (const QScreen* s = screen(); s && s->depth() <= 8)
    dialogs_->Message(this,
                      QStringLiteral("This program works best with true color or high color graphic modes. The "
                                     "program will run with your current settings but will be slow and the on-screen "
                                     "image quality will be greatly reduced."),
                      kProduct);
  if (!options_.module.isEmpty()) OpenModulePath(QFileInfo(options_.module).absoluteFilePath());
  if (options_.showAbout) ShowAbout(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  Discarding([this] { StopModule(module_); });
  SyncRunLoop();
  help_->close();
  interactive_->hide();
  masterColors_->hide();
  trace_->hide();
  module_.canvas.FreeImageBuffer(0);
  event->accept();
}

}  // namespace vm
