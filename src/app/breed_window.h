#pragma once
// Module > Breed...: a 3 x 3 grid of live variants, the module in the centre
// and eight mutations of it around, each running on a runner of its own and
// shown small. Clicking a variant makes it the centre and breeds eight new
// ones around it; Keep hands the centre to the main window. Variants share
// nothing with each other or with the main window's module.

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runner/breeding_runners.h"

class QPushButton;

namespace vm {

class VariantView;

class BreedWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kVariants = BreedingRunners::kVariants;
  static constexpr int kCentre = BreedingRunners::kCentre;

  // moduleBytes: the module as Save Module writes it; seed: where the
  // mutation seeds of this window start.
  BreedWindow(std::vector<std::uint8_t> moduleBytes, std::uint32_t seed, QWidget* parent);
  ~BreedWindow() override;

  VariantView* Variant(int index) const { return views_[index]; }
  QPushButton* KeepButton() const { return keep_; }
  // Hands the module of variant index, as Save Module writes it, to use once
  // the variant has stopped (a long round is left behind); the window never
  // waits for it.
  void TakeVariantBytes(int index, std::function<void(std::vector<std::uint8_t>)> use);
  // Makes variant index the centre and breeds new variants around it.
  void Choose(int index);

 signals:
  // Keep: the centre variant's module.
  void Kept(const std::vector<std::uint8_t>& moduleBytes);
  // New variants run around a new centre.
  void Bred();

 private:
  void Breed(const std::vector<std::uint8_t>& centre);
  void StopAll();

  BreedingRunners variants_;
  std::array<VariantView*, kVariants> views_{};
  QPushButton* keep_;
};

}  // namespace vm
