/*
 * Runs a grid of module variants and lets a click pick the next centre. A click or Keep first asks
 * for a variant's bytes, which come back later through the event loop; a click then breeds from
 * them, while Keep emits them and closes the dialog. Views only borrow the runners held by
 * variants_, so each change of breed detaches the views before the runners stop.
 */
#include "app/breed_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/variant_view.h"

namespace vm {
namespace {

constexpr int kServiceIntervalMs = 40;

}  // namespace

BreedWindow::BreedWindow(std::vector<std::uint8_t> moduleBytes, std::uint32_t seed, QWidget* parent)
    : QDialog(parent), variants_(seed) {
  setObjectName(QStringLiteral("Breed"));
  setWindowTitle(QStringLiteral("Breed"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < kVariants; ++i) {
    views_[i] = new VariantView(this);
    // Row by row, three to a row: index 5 lands in row 1, column 2.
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
  connect(service, &QTimer::timeout, this, [this] { variants_.Service(); });
  service->start(kServiceIntervalMs);
  // Comes last because it hands a runner to each view, so all of them must exist by now.
  Breed(moduleBytes);
}

// Members are destroyed before QWidget deletes its children, so without this the views would
// outlive the runners they show.
BreedWindow::~BreedWindow() { StopAll(); }

void BreedWindow::StopAll() {
  for (VariantView* view : views_) view->Show(nullptr);
  variants_.StopAll();
}

void BreedWindow::Breed(const std::vector<std::uint8_t>& centre) {
  StopAll();
  variants_.Breed(centre);
  for (int i = 0; i < kVariants; ++i) views_[i]->Show(variants_.Runner(i));
  emit Bred();
}

void BreedWindow::TakeVariantBytes(int index, std::function<void(std::vector<std::uint8_t>)> use) {
  variants_.TakeVariantBytes(index, [this, use = std::move(use)](std::vector<std::uint8_t> bytes) {
    // The answer arrives while the variant's runner serves: what it does (a
    // new breed replaces the runners) waits until that is over.
    QTimer::singleShot(0, this, [use, bytes = std::move(bytes)] { use(bytes); });
  });
}

void BreedWindow::Choose(int index) {
  TakeVariantBytes(index, [this](std::vector<std::uint8_t> bytes) { Breed(bytes); });
}

}  // namespace vm
