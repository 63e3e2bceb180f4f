#pragma once
// "Interactive Controls": sixteen scroll bars that feed the "Interactive N"
// value types. The bars show the module's InteractiveState as the runner's
// view has it, and every scroll is posted to the runner, which applies it
// before the next cycle.

#include <QWidget>
#include <functional>

#include "app/music/module_audio_map.h"

class QLabel;
class QScrollBar;

namespace vm {

class ModuleRunner;

class InteractiveWindow : public QWidget {
  Q_OBJECT
 public:
  InteractiveWindow(ModuleRunner& runner, QWidget* mainWindow);

  // Descriptions, positions, steps and value labels from the view.
  void Refresh();
  // Steps and value labels only (after a cycle).
  void RefreshValues();
  QScrollBar* Bar(int index) const { return bars_[index]; }
  QLabel* ValueLabel(int index) const { return values_[index]; }
  QLabel* Description(int index) const { return descs_[index]; }
  QLabel* BandLabel(int index) const { return bands_[index]; }

  // Which bars follow which band of a track (File > Play Along): the
  // module's audio map, shown after the descriptions and changed from a
  // row's context menu.
  const AudioMap& Map() const { return audioMap_.Map(); }
  // While a track plays, the bars it moves show where it puts them.
  void SetFollowing(bool following) { following_ = following; }
  // Bar (1 .. 16) follows band, or none; what a row's context menu does.
  void ChooseBand(int bar, std::optional<Band> band);

 signals:
  // The user moved a bar: the module differs from its file.
  void Edited();
  void MapChanged(const AudioMap& map);
  // A map file that cannot be read or written.
  void MapProblem(const QString& message);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ModuleRunner& runner_;
  QWidget* main_;
  QScrollBar* bars_[16];
  QLabel* values_[16];
  QLabel* descs_[16];
  QLabel* bands_[16];
  bool refreshing_ = false;
  bool following_ = false;
  ModuleAudioMap audioMap_;
};

}  // namespace vm
