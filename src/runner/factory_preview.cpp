#include "runner/factory_preview.h"

#include <cstring>

#include "engine/run_commands.h"
#include "model/factory.h"
#include "state/module.h"
#include "engine/preview_run.h"

namespace vm {
namespace {

// The preview module: the scene's settings without anything that writes
// files or restarts by the clock, a black canvas, one factory holding the
// record, running from cycle 0.
void LoadPreview(Module& m, const FactoryPreviewScene& scene, const TFactoryRecord& record) {
  StopModule(m);
  m.Header = scene.Header;
  m.Trailer = scene.Trailer;
  ApplyNewModuleDefaults(m.Header, m.Trailer);
  SilenceAutomaticOutputs(m);
  m.Interactive = scene.Interactive;
  m.ProgramDirectory = scene.ProgramDirectory;
  m.ModuleFileName = scene.ModuleFileName;
  if (!m.canvas.Exists(0) || m.canvas.CanvasWidth != scene.CanvasWidth || m.canvas.CanvasHeight != scene.CanvasHeight)
    m.canvas.CreateImageBuffer(0, scene.CanvasWidth, scene.CanvasHeight);
  m.canvas.ClearImageBuffer(0, 0, 0, 0);
  PositionDrawBox(m, scene.CanvasWidth, scene.CanvasHeight);
  m.FactoryList.clear();
  m.SelectedFactory = nullptr;
  std::unique_ptr<TFactory> factory = MakeNewFactory();
  DuplicateRecord(record, factory->rec());
  factory->Left = m.DrawBoxLeft + scene.FactoryX;
  factory->Top = m.DrawBoxTop + scene.FactoryY;
  m.FactoryList.push_back(std::move(factory));
  RunModule(m);
}

// The cycle hook: the preview ends after its cycles with the whole picture
// published, whatever the screen update rate.
void StopAtPreviewEnd(Module& m) {
  if (m.Running != 1 || m.CycleCount < kPreviewCycles) return;
  StopModule(m);
  m.host().InvalidateWindow();
}

}  // namespace

FactoryPreviewScene TakePreviewScene(const Module& m, const TFactory& factory) {
  FactoryPreviewScene scene;
  scene.CanvasWidth = m.canvas.CanvasWidth;
  scene.CanvasHeight = m.canvas.CanvasHeight;
  const CanvasPoint at = FactoryPosition(m, factory);
  scene.FactoryX = at.x;
  scene.FactoryY = at.y;
  auto record = std::make_shared<TFactoryRecord>();
  DuplicateRecord(factory.rec(), *record);
  scene.Record = std::move(record);
  scene.Header = m.Header;
  scene.Trailer = m.Trailer;
  scene.Interactive = m.Interactive;
  scene.ProgramDirectory = m.ProgramDirectory;
  scene.ModuleFileName = m.ModuleFileName;
  return scene;
}

FactoryPreview::FactoryPreview(FactoryPreviewScene scene) : scene_(std::move(scene)) {}

void FactoryPreview::Show(const TFactoryRecord& record) {
  // The record is plain packed bytes: equal bytes are the same settings.
  if (runner_ && shown_ && std::memcmp(shown_.get(), &record, sizeof record) == 0) return;
  if (!shown_) shown_ = std::make_unique<TFactoryRecord>();
  DuplicateRecord(record, *shown_);
  ++starts_;
  if (scene_.CanvasWidth < 1 || scene_.CanvasHeight < 1) return;  // no canvas: nothing to draw on
  auto copy = std::make_shared<const TFactoryRecord>(*shown_);
  ModuleRunner::Command load = [scene = &scene_, copy](Module& m) { LoadPreview(m, *scene, *copy); };
  if (!runner_) {
    // The runner starts with nothing running; the hook is posted before the
    // load, so the hook is in place before the first cycle however late this
    // thread gets to post it (a module started in the constructor would run
    // unbounded until then).
    runner_ = std::make_unique<ModuleRunner>(host_, std::function<void()>{});
    runner_->SetCycleHook(StopAtPreviewEnd);
    runner_->Post(std::move(load));
  } else {
    runner_->PostUrgent(std::move(load));
  }
}

void FactoryPreview::Stop() {
  runner_.reset();
  shown_.reset();
}

}  // namespace vm
