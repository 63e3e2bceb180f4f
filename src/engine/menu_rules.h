#pragma once
// The main menu as data (captions with their access keys, shortcuts, the
// command each item runs) and the rule that enables the run commands. The
// desktop shell builds its menu bar from this table.

#include <cstdint>
#include <span>
#include <string_view>

namespace vm {


enum class Command {
  NewModule,
  OpenModule,
  Examples,
  SaveModule,
  SaveModuleAs,
  OpenFactory,
  SaveFactory,
  SaveImage,
  RecordSession,
  StopRecording,
  ExportVideo,
  PlayAlong,
  PlayAlongLive,
  AutoSavePng,
  Exit,
  AddFactory,
  DuplicateFactory,
  ChangeFactory,
  DeleteFactory,
  ShiftUp,
  ShiftDown,
  IgnoreInteractiveToggle,
  Run,
  Stop,
  Clear,
  Restart,
  RandomizeLocations,
  ResizeCanvas,
  ShowTrace,
  ShowFactories,
  HideFactories,
  ModuleSettings,
  ModuleCredits,
  UpdateWallpaper,
  NewRandomModule,
  Mutate,
  Undo,
  Redo,
  Breed,
  ToggleInteractiveControls,
  ToggleMasterColors,
  ZoomIn,
  ZoomOut,
  Zoom1,
  Zoom2,
  Zoom3,
  Zoom4,
  ZoomToFit,
  FullScreen,
  Help,
  Tutorial,
  About,
  Separator,
};

struct MenuEntry {
  std::string_view caption;   // "&" marks the access key
  std::string_view shortcut;  // in the toolkit's portable text form, empty for none
  Command command;
  bool checkable = false;     // an on/off setting: the item shows a check mark
};

struct Menu {
  std::string_view caption;
  std::span<const MenuEntry> items;
};

// The five menus of the menu bar, in order.
std::span<const Menu> MainMenu();

// "&Run" is enabled only while the module is stopped, "Sto&p" only while it runs.
bool IsCommandEnabled(std::uint8_t running, Command c);

}  // namespace vm
