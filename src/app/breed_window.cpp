#include "app/breed_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/variant_view.h"
#include "engine/module_files.h"
#include "engine/mutation.h"
#include "engine/run_commands.h"
#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr int kServiceIntervalMs = 40;

}  // namespace

BreedWindow::BreedWindow(std::vector<std::uint8_t> moduleBytes, std::uint32_t seed, QWidget* parent)
    : QDialog(parent), nextSeed_(seed) {
  setObjectName(QStringLiteral("Breed"));
  setWindowTitle(QStringLiteral("Breed"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < kVariants; ++i) {
    views_[i] = new VariantView(this);
    grid->addWidget(views_[i], i / 3, i % 3);
    if (i != kCentre) connect(views_[i], &VariantView::Clicked, this, [this, i] { Choose(i); });
  }
  keep_ = new QPushButton(QStringLiteral("Keep"), this);
  keep_->setToolTip(QStringLiteral("Open the module in the centre in the main window"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(keep_, &QPushButton::clicked, this, [this] {
    TakeVariantBytes(kCentre, [this](std::vector<std::uint8_t> bytes) {
      emit Kept(bytes);
      accept();
    });
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(keep_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The variants show no message boxes, but their host requests must be
  // served for them to go on.
  auto* service = new QTimer(this);
  connect(service, &QTimer::timeout, this, [this] {
    for (auto& r : runners_)
      if (r) r->Service();
  });
  service->start(kServiceIntervalMs);
  Breed(moduleBytes);
}

BreedWindow::~BreedWindow() { StopAll(); }

void BreedWindow::StopAll() {
  // Every variant is told to stop at once, so they all end within one check
  // of their drawing loops, then each is joined.
  for (auto& r : runners_)
    if (r) r->Abandon();
  for (int i = 0; i < kVariants; ++i) {
    views_[i]->Show(nullptr);
    runners_[i].reset();
  }
}

void BreedWindow::Breed(const std::vector<std::uint8_t>& centre) {
  StopAll();
  for (int i = 0; i < kVariants; ++i) {
    const std::uint32_t seed = nextSeed_++;
    runners_[i] = std::make_unique<ModuleRunner>(host_, nullptr, [&centre, i, seed](Module& m) {
      m.FixedClockSeed = seed;
      if (!OpenModuleBytes(m, "variant", centre)) return;
      if (i != kCentre) MutateModule(m, seed);
      RunModule(m);
    });
    views_[i]->Show(runners_[i].get());
  }
  emit Bred();
}

void BreedWindow::TakeVariantBytes(int index, std::function<void(std::vector<std::uint8_t>)> use) {
  ModuleRunner& r = *runners_[index];
  // A variant in the middle of a long round stops at once: it is left behind.
  r.PostUrgent([](Module& m) { StopModule(m); });
  r.Ask<std::vector<std::uint8_t>>([](Module& m) { return ModuleFileBytes(m); },
                                   [this, use = std::move(use)](std::vector<std::uint8_t> bytes) {
                                     // The answer arrives while the variant's runner serves:
                                     // what it does (a new breed replaces the runners) waits
                                     // until that is over.
                                     QTimer::singleShot(0, this, [use, bytes = std::move(bytes)] { use(bytes); });
                                   });
}

void BreedWindow::Choose(int index) {
  TakeVariantBytes(index, [this](std::vector<std::uint8_t> bytes) { Breed(bytes); });
}

}  // namespace vm
