#pragma once
// "Interactive Controls": sixteen scroll bars that feed the "Interactive N"
// value types. The bars show the module's InteractiveState as the runner's
// view has it, and every scroll is posted to the runner, which applies it
// before the next cycle. The window shows the rows the module reads or
// describes, each labelled with its description ("Interactive N" when it has
// none); all sixteen when the user asks for them.

#include <QWidget>
#include <bitset>
#include <functional>

#include "app/music/module_audio_map.h"
#include "model/records.h"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace vm {

class ModuleRunner;
class ToolWindowManners;

class InteractiveWindow : public QWidget {
  Q_OBJECT
 public:
  InteractiveWindow(ModuleRunner& runner, QWidget* mainWindow);

  // Descriptions, positions, steps and value labels from the view.
  void Refresh();
  // Steps and value labels only (after a cycle).
  void RefreshValues();
  // The bars the module's factories read.
  void SetBarsRead(std::bitset<kInteractiveCount> bars);
  QScrollBar* Bar(int index) const { return bars_[index]; }
  QLabel* ValueLabel(int index) const { return values_[index]; }
  QLabel* Description(int index) const { return descs_[index]; }
  // "Show all sixteen".
  QCheckBox* ShowAll() const { return showAll_; }
  // Row index is shown.
  bool RowShown(int index) const;
  ToolWindowManners* Manners() const { return manners_; }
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
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowRows();

  ModuleRunner& runner_;
  ToolWindowManners* manners_;
  QScrollBar* bars_[kInteractiveCount];
  QLabel* values_[kInteractiveCount];
  QLabel* descs_[kInteractiveCount];
  QLabel* bands_[kInteractiveCount];
  QLabel* none_;
  QCheckBox* showAll_;
  std::bitset<kInteractiveCount> read_;
  std::bitset<kInteractiveCount> described_;
  bool refreshing_ = false;
  bool following_ = false;
  ModuleAudioMap audioMap_;
};

}  // namespace vm
