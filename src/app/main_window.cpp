#include "app/main_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScreen>
#include <QWindow>

#include "app/about_box.h"
#include "app/app_settings.h"
#include "app/client_area.h"
#include "app/factory_marker.h"
#include "app/full_screen_view.h"
#include "app/help_window.h"
#include "app/interactive_window.h"
#include "app/master_colors_window.h"
#include "app/run_status_bar.h"
#include "app/speed/speed_menu.h"
#include "app/trace_window.h"
#include "app/undo/undo_actions.h"
#include "app/welcome/comfortable_zoom.h"
#include "app/welcome/welcome_panel.h"
#include "engine/module_files.h"
#include "engine/factory_commands.h"
#include "engine/run_commands.h"
#include "engine/session.h"
#include "engine/tool_windows.h"
#include "state/module.h"
#include "model/discarding.h"

namespace vm {
namespace {

const QString kProduct = QStringLiteral("Vistamill");
constexpr int kStatusCheckMs = 250;
constexpr int kMaxZoom = 8;

}  // namespace

MainWindow::MainWindow(StartOptions options, std::unique_ptr<ShellDialogs> dialogs)
    : options_(std::move(options)),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtShellDialogs>()),
      wallpaper_([this](const QString& text) { dialogs_->Message(this, text, kProduct); }) {
  host_.Attach(this);
  const QString images = AppSettings::ImageFolder();
  QDir().mkpath(images);
  const std::string programDirectory =
      QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
  const std::string autoSaveDirectory = QDir(images).absolutePath().toStdString() + "/";
  runner_ = std::make_unique<ModuleRunner>(
      host_, [this] { QMetaObject::invokeMethod(this, [this] { ServiceRunner(); }, Qt::QueuedConnection); },
      [&](Module& m) {
        m.FixedClockSeed = options_.seed;
        m.canvas.CreateImageBuffer(0, kDesignClientWidth, kDesignClientHeight);
        PositionDrawBox(m, kDesignClientWidth, kDesignClientHeight);
        m.ProgramDirectory = programDirectory;
        m.AutoSaveDirectory = autoSaveDirectory;
      });

  writer_ = new ModuleWriter(this);
  client_ = new ClientArea(*runner_, this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  client_->setPalette(grey);
  // A canvas larger than the window scrolls; a smaller one sits in the middle.
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(client_);
  scroll_->setPalette(grey);
  setCentralWidget(scroll_);
  status_ = new RunStatusBar(this);
  setStatusBar(status_);
  undo_ = new ModuleUndo(
      *runner_, [this](const std::vector<std::uint8_t>& bytes) { RestoreModuleBytes(bytes); }, this);
  connect(undo_, &ModuleUndo::Restored, this, [this](const QString& what) { status_->showMessage(what, 8000); });
  BuildMenus();
  FollowUndoStack(undo_->Stack(), actions_.at(Command::Undo), actions_.at(Command::Redo));
  for (QMenu* m : menus_)
    if (m->title() == QStringLiteral("&Views")) new SpeedMenu(*runner_, m, status_);
  resize(kDesignClientWidth,
         kDesignClientHeight + menuBar()->sizeHint().height() + status_->sizeHint().height());
  client_->resize(kDesignClientWidth, kDesignClientHeight);

  interactive_ = new InteractiveWindow(*runner_, this);
  masterColors_ = new MasterColorsWindow(
      *runner_, [this](QWidget* parent, Colour from, Colour& to) { return dialogs_->ChooseColor(parent, from, to); },
      this);
  connect(interactive_, &InteractiveWindow::Edited, this, [this] { SetModified(true); });
  connect(masterColors_, &MasterColorsWindow::ColorPicked, this, [this](int index, Colour chosen) {
    PostEdit([index, chosen](Module& m) {
      ApplySessionEvent(m, {0, SessionEventKind::MasterColor, -1, index + 1, static_cast<int>(chosen)});
      return "Master Color " + std::to_string(index + 1);
    });
  });
  trace_ = new TraceWindow([this] { runner_->Post([](Module& m) { m.Trace.Clear(); }); }, this);
  help_ = new HelpWindow(this);
  setWindowTitle(kProduct + QStringLiteral("[*]"));

  statusTimer_.setInterval(kStatusCheckMs);
  connect(&statusTimer_, &QTimer::timeout, this, &MainWindow::ShowStatus);
  autoReset_.setSingleShot(false);
  connect(&autoReset_, &QTimer::timeout, this,
          [this] { runner_->Post([](Module& m) { ApplySessionEvent(m, {0, SessionEventKind::Restart}); }); });
  connect(client_, &ClientArea::Resized, this, &MainWindow::TakeClientSize);
  // The first frame is the whole canvas, so the window shows it before the
  // module presents anything.
  runner_->Post([](Module& m) { m.host().InvalidateWindow(); });
  ShowStatus();
  if (options_.cycleLimit > 0) {
    runner_->SetCycleHook([this, limit = options_.cycleLimit](Module& m) {
      if (m.Running != 1 || runner_->CyclesRun() < limit) return;
      StopModule(m);
      QMetaObject::invokeMethod(this, [this] { FinishLimitedRun(); }, Qt::QueuedConnection);
    });
  }
}

MainWindow::~MainWindow() {
  // The timer's handler posts to runner_, so it is stopped before the runner goes.
  autoReset_.stop();
  // The worker goes first: nothing it sends can reach a half-destroyed window.
  runner_.reset();
  // The host was passed to the runner and is detached only once the runner has been destroyed.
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
      a->setCheckable(item.checkable);
      const Command c = item.command;
      connect(a, &QAction::triggered, this, [this, c] { Execute(c); });
      actions_[c] = a;
      if (c == Command::Run) connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateRunEnabling);
      if (c == Command::ToggleInteractiveControls)
        connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateToolWindowChecks);
    }
  }
  actions_.at(Command::AutoSavePng)->setChecked(AppSettings::AutoSavePng());
  UpdateRunEnabling();
  UpdateRecordingItems();
}

void MainWindow::UpdateToolWindowChecks() {
  actions_.at(Command::ToggleInteractiveControls)->setChecked(interactive_ && interactive_->isVisible());
  actions_.at(Command::ToggleMasterColors)->setChecked(masterColors_ && masterColors_->isVisible());
}

void MainWindow::UpdateRecordingItems() {
  // One place in the menu: Record Session, or Stop Recording while a session is recorded.
  actions_.at(Command::RecordSession)->setVisible(!recordingSeed_);
  actions_.at(Command::StopRecording)->setVisible(recordingSeed_.has_value());
  status_->ShowRecording(recordingSeed_.has_value());
}

void MainWindow::AskInteractiveRows(bool refresh) {
  // The answer comes with a view taken after the change that asked: the rows
  // show the module as the change left it.
  Ask<std::bitset<kInteractiveCount>>([](Module& m) { return InteractiveBarsRead(m); },
                                      [this, refresh](std::bitset<kInteractiveCount> bars) {
                                        if (refresh) interactive_->Refresh();
                                        interactive_->SetBarsRead(bars);
                                      });
}

void MainWindow::UpdateRunEnabling() {
  actions_.at(Command::Run)->setEnabled(IsCommandEnabled(View().Running, Command::Run));
  actions_.at(Command::Stop)->setEnabled(IsCommandEnabled(View().Running, Command::Stop));
}

void MainWindow::Execute(Command c) {
  // Any command is a way in: the welcome has done its work.
  if (welcome_) std::exchange(welcome_, nullptr)->deleteLater();
  Discarding([&] {
    RunFileCommand(c);
    RunFactoryCommand(c);
    RunModuleCommand(c);
    RunViewCommand(c);
  });
}

void MainWindow::Settle() {
  // An answer served while waiting may post commands of its own (a dialog's
  // result, AutoRun after an open): wait again until no answer came.
  // Showing the view may ask something too (the rows of the Interactive
  // Controls when factories came or went).
  int activity = 0;
  do {
    activity = activity_;
    runner_->Call([](Module&) {});
    while (writer_->Pending() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ShowView();
  } while (activity != activity_ || AsksPending() > 0);
  TakeFrame();
}

void MainWindow::ServiceRunner() {
  if (!runner_) return;
  if (runner_->Service()) ShowView();
  framePacer_.FrameReady();
}

void MainWindow::ShowView() {
  const ModuleView& v = View();
  UpdateRunEnabling();
  SyncMarkers();
  client_->ShowDrawBox();
  interactive_->RefreshValues();
  masterColors_->Refresh();
  trace_->Flush();
  if (v.Running == 1 && !statusTimer_.isActive()) statusTimer_.start();
  if (v.Running != 1) statusTimer_.stop();
  ShowStatus();
  FitWindowToCanvas();
}

bool MainWindow::TakeFrame() {
  return runner_->Frame().TakeChanges(
      [this](const FrameImage& image, FrameRect changed) { client_->Present(image, changed); });
}

QLabel* MainWindow::BusyLabel() const { return status_->LongRound(); }

void MainWindow::ShowStatus() { status_->Show(View(), runner_->CyclesRun(), runner_->LongRound()); }

void MainWindow::FitWindowToCanvas() {
  const QSize canvas = QSize(View().CanvasWidth, View().CanvasHeight) * Zoom();
  // Acts only when the zoomed canvas size changes; otherwise each new view would undo a window
  // size the user chose.
  if (canvas == shownCanvas_) return;
  shownCanvas_ = canvas;
  // Grow the window to show the whole canvas, as far as the screen allows;
  // what does not fit scrolls.
  const QSize viewport = scroll_->viewport()->size();
  const QSize missing = canvas - viewport;
  if (missing.width() <= 0 && missing.height() <= 0) return;
  // The window grows but does not shrink: an 800x600 canvas in a 640x620 viewport is missing 160
  // by -20, so the width gains 160 and the height stays.
  QSize wanted = size() + QSize(std::max(missing.width(), 0), std::max(missing.height(), 0));
  // availableGeometry has to hold the frame as well, so the frame's share is taken off before
  // limiting the size.
  if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() - (frameSize() - size()));
  resize(wanted);
}

int MainWindow::Zoom() const { return client_->Zoom(); }

void MainWindow::TakeClientSize() {
  // The draw box is placed in module pixels: a client area 1280 pixels wide at zoom 2 counts as
  // 640.
  clientWidth_ = client_->width() / Zoom();
  clientHeight_ = client_->height() / Zoom();
  runner_->Post([w = clientWidth_, h = clientHeight_](Module& m) { PositionDrawBox(m, w, h); });
}

void MainWindow::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == Zoom()) return;
  // The window shows the new zoom at once from the view it has; the runner
  // places the DrawBox for the new client size when it next can.
  client_->SetZoom(zoom);
  TakeClientSize();
  SyncMarkers();
  FitWindowToCanvas();
}

int MainWindow::FitZoom() const {
  const QSize viewport = scroll_->viewport()->size();
  // At least 1, so a view without a canvas does not divide by zero. A 320x240 canvas in a 1000x700
  // viewport gives min(3, 2) = 2.
  const int w = std::max(View().CanvasWidth, 1), h = std::max(View().CanvasHeight, 1);
  return std::max(1, std::min(viewport.width() / w, viewport.height() / h));
}

void MainWindow::ShowFullScreen() {
  // A second call leaves full screen. The view deletes itself on closing, so it is not deleted
  // here.
  if (fullScreen_) {
    fullScreen_->close();
    return;
  }
  fullScreen_ = new FullScreenView(*client_);
  fullScreen_->showFullScreen();
}

// Must be called before the stop is posted: it looks at the view's Running, and notes nothing when
// the module is not running.
void MainWindow::NoteStopping(const QString& command) {
  if (View().Running == 1) status_->NoteStopped(command);
}

void MainWindow::FinishLimitedRun() {
  // Without a file to grab into, the run just ends and the window stays open.
  if (options_.grabFile.isEmpty()) return;
  // The markers would cover the canvas in the picture: hide them and let the
  // view without them and the last frame reach the screen before the grab.
  runner_->Post([](Module& m) { SetFactoriesVisible(m, false); });
  QTimer::singleShot(500, this, [this] {
    const ModuleView& v = View();
    const QRect box(client_->mapTo(this, QPoint(v.DrawBoxLeft, v.DrawBoxTop)), QSize(v.CanvasWidth, v.CanvasHeight));
    QPixmap shot;
    if (QWindow* w = windowHandle(); w && w->screen())
      shot = w->screen()->grabWindow(winId(), box.x(), box.y(), box.width(), box.height());
    // Falls back to rendering the widgets when the screen gives no picture.
    if (shot.isNull()) shot = grab(box);
    // The exit code tells a script the result: 0 when the picture was saved, 3 when it was not.
    QApplication::exit(shot.save(options_.grabFile, "PNG") ? 0 : 3);
  });
}

FactoryMarker* MainWindow::MarkerOf(const TFactory* f) const {
  for (FactoryMarker* m : markers_)
    if (m->Factory() == f) return m;
  return nullptr;
}

void MainWindow::SyncMarkers() {
  std::vector<FactoryMarker*> kept;
  bool changed = false;
  for (const FactoryView& f : View().Factories) {
    FactoryMarker* marker = MarkerOf(f.factory);
    if (!marker) {
      changed = true;
      marker = new FactoryMarker(*runner_, f.factory, client_);
      connect(marker, &FactoryMarker::DoubleClicked, this, &MainWindow::OpenFactorySettings);
      connect(marker, &FactoryMarker::Moved, this, [this] { SetModified(true); });
      // A drag can be undone as one change, from the press to the release.
      connect(marker, &FactoryMarker::Pressed, undo_, &ModuleUndo::Begin);
      connect(marker, &FactoryMarker::Released, this, [this, marker](bool moved) {
        if (moved)
          undo_->End("Move " + marker->Caption());
        else
          undo_->Cancel();
      });
    }
    marker->Show(f, Zoom());
    kept.push_back(marker);
  }
  for (FactoryMarker* m : markers_) {
    if (std::find(kept.begin(), kept.end(), m) != kept.end()) continue;
    m->Detach();
    m->deleteLater();
    changed = true;
  }
  markers_ = std::move(kept);
  // A factory added, duplicated or deleted may change the bars the module reads.
  if (changed) AskInteractiveRows(false);
}

void MainWindow::FactoriesChanged() {
  SyncMarkers();
  AskInteractiveRows(false);  // the factories' settings may have changed too
}

void MainWindow::InteractiveChanged() {
  masterColors_->Refresh();
  AskInteractiveRows(true);
}

void MainWindow::SetAutoResetInterval(int intervalMs) {
  // Zero or less turns the automatic restart off; a new interval replaces the running one and
  // counts from now.
  if (intervalMs > 0)
    autoReset_.start(intervalMs);
  else
    autoReset_.stop();
}

void MainWindow::OpenFactorySettings(FactoryMarker* marker) {
  const TFactory* f = marker ? marker->Factory() : nullptr;
  if (!f) return;
  // The settings edit a stopped module: stop it (a long round is abandoned)
  // and have it lent to this thread for as long as the dialogs are open,
  // after everything posted before (the stop, the clicks of the double
  // click). The window goes on answering until then.
  NoteStopping(QStringLiteral("Factory Settings"));
  runner_->PostUrgent([](Module& m) { MarkerSettingsOpening(m); });
  ++asksPosted_;
  runner_->Lend([this, f](Module& m) {
    ++asksAnswered_;
    ++activity_;
    ShowView();  // stopped, as the dialogs hold it
    const int index = m.IndexOf(f);
    if (index < 0) return;
    TFactory& live = *m.FactoryList[index];
    // The dialogs change the record only when confirmed.
    const auto before = std::make_unique<TFactoryRecord>(live.rec());
    ModuleChange change;
    change.before = ModuleFileBytes(m);
    dialogs_->OpenFactorySettings(this, m, live);
    if (m.IndexOf(&live) < 0) return;
    if (std::memcmp(before.get(), &live.rec(), sizeof(TFactoryRecord)) != 0) SetModified(true);
    MarkerSettingsClosed(m, live, live.Gesture);
    change.label = "Change " + live.Caption;
    change.after = ModuleFileBytes(m);
    undo_->Push(std::move(change));
    interactive_->SetBarsRead(InteractiveBarsRead(m));
  });
}

void MainWindow::ToggleWindow(QWidget* w) {
  if (w->isVisible()) {
    w->hide();
  } else {
    w->show();
    w->raise();
    w->activateWindow();
  }
  UpdateToolWindowChecks();
}

void MainWindow::ShowHelpPage(const QString& page) {
  if (!help_) help_ = new HelpWindow(this);
  help_->ShowPage(AppSettings::HelpFolder(), page);
}

void MainWindow::ShowAbout(bool atStart) {
  AboutBox box(this, atStart);
  box.exec();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again after hiding or minimising, but the start-up steps belong to the first
  // one. The zero timer runs them from the event loop, once this event is done.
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
  // Without a module the first window is zoomed to about half the screen; a
  // module given at start is not, as a zoom that resizes the window while
  // its first cycles run would move its draw box under it.
  if (const QScreen* s = screen(); s && options_.module.isEmpty())
    SetZoom(ComfortableZoom(QSize(View().CanvasWidth, View().CanvasHeight), s->availableGeometry().size(), kMaxZoom));
  if (options_.module.isEmpty() && options_.welcome) {
    welcome_ = new WelcomePanel(scroll_->viewport());
    connect(welcome_, &WelcomePanel::Chosen, this, &MainWindow::Execute);
    welcome_->show();
  }
  if (!options_.notOpened.isEmpty()) dialogs_->Message(this, NotOpenedNotice(options_), kProduct);
  if (options_.showAbout) ShowAbout(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Saving first: the window closes again once the file is written.
  if (KeepChanges([this] { close(); }) != ChangesKept::Now) {
    event->ignore();
    return;
  }
  // The runner applies what is posted before it ends, so a session being
  // recorded is written.
  StopRecording();
  runner_->PostUrgent([](Module& m) {
    StopModule(m);
    m.canvas.FreeImageBuffer(0);
  });
  if (help_) help_->close();
  interactive_->hide();
  masterColors_->hide();
  trace_->hide();
  event->accept();
}

}  // namespace vm
