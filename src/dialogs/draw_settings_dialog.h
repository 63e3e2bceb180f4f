#pragma once
// "Draw Settings": the draw type with its six parameters and the ten effect
// levels, one level at a time on tabs, on a working copy of block 1. Each
// choice enables only the parameters it uses, with their meaning as hints.
// An effect chosen for a level that would show nothing (no destination,
// parameters below their range) brings a line offering to make it visible;
// the user decides.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <array>

#include "dialogs/settings_dialog.h"
#include "engine/factory_dialog_rules.h"

namespace vm {

class DrawSettingsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  DrawSettingsDialog(QWidget* parent, const TFactorySettings& settings);
  const TFactorySettings& Settings() const { return copy_; }

  int CurrentLevel() const { return currentLevel_; }
  void ShiftUp();
  void ShiftDown();
  // Takes the offer into the shown level's controls.
  void MakeEffectVisible();

 private:
  void StoreControls() override;
  void BuildDrawType();
  void BuildLevel();
  void LoadLevel(int level);
  void StoreLevel(int level);
  void SelectLevel(int level);
  void Shift(int toward);
  void Refresh();
  void RefreshDrawType();
  void RefreshEffect();
  void RefreshModifier();
  void RefreshDestination();
  // A draw type or an effect the user chose: the parameters it uses that lie
  // outside their hint's range move into it.
  void ChooseDrawType();
  void ChooseEffect();
  void OfferVisibleEffect();
  void WithdrawOffer();
  // The level spin edit edits the value control of the shown level.
  SpinEdit* LevelEdit(const char* name, TValueArray TFactorySettings::*field, std::string_view hint = {});

  TFactorySettings copy_;
  int currentLevel_ = 0;
  QComboBox* drawMode_;
  std::array<SpinEdit*, 5> drawStrength_;
  QLineEdit* drawStrength6_;
  QLineEdit* effectDesc_;
  QComboBox* effectType_;
  std::array<SpinEdit*, 5> percent_;
  QLineEdit* percent6_;
  QComboBox* modType_;
  SpinEdit* modVal_;
  QComboBox* objectType_;
  std::array<SpinEdit*, 4> objectVal_;
  QTabBar* tabs_;
  QWidget* visibleOffer_;
  QLabel* visibleOfferText_;
};

}  // namespace vm
