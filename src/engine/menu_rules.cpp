/*
 * Holds the whole menu bar as constant tables and decides when the run commands are enabled. Each
 * menu is an array of entries, and kMenus joins the arrays to their captions for MainMenu to hand
 * out. The entries only view string literals and the menus only view the arrays, so nothing is
 * copied or owned, and the views stay valid as long as the program's static data. IsCommandEnabled
 * does not read the tables: the caller passes it the running state and the command.
 */
#include "engine/menu_rules.h"

#include <array>

#include "state/module.h"

namespace vm {
namespace {

// One value serves every separator line. Its caption is empty, so a menu builder has to recognise
// it by its command.
constexpr MenuEntry kSep{"", "", Command::Separator};

// The array's length is deduced from the list, so an entry can be added without changing a count.
// The access letters in this menu all differ; a new caption needs a free one.
constexpr std::array kFileMenu{
    MenuEntry{"&New Module", "Ctrl+N", Command::NewModule},
    MenuEntry{"&Open Module...", "Ctrl+O", Command::OpenModule},
    MenuEntry{"E&xamples...", "", Command::Examples},
    MenuEntry{"&Save Module...", "Ctrl+S", Command::SaveModule},
    MenuEntry{"Save Module &As...", "", Command::SaveModuleAs},
    kSep,
    MenuEntry{"O&pen Factory...", "", Command::OpenFactory},
    MenuEntry{"Save &Factory...", "", Command::SaveFactory},
    kSep,
    MenuEntry{"Save &Image...", "", Command::SaveImage},
    MenuEntry{"Export &Video...", "", Command::ExportVideo},
    MenuEntry{"Play A&long...", "", Command::PlayAlong},
    MenuEntry{"Pla&y Along Live", "", Command::PlayAlongLive},
    MenuEntry{"&Record Session", "", Command::RecordSession},
    MenuEntry{"Stop Re&cording", "", Command::StopRecording},
    MenuEntry{"Auto-Save Images as PN&G", "", Command::AutoSavePng, true},
    kSep,
    MenuEntry{"&Exit", "", Command::Exit},
};

// Ctrl+C, Ctrl+A and Ctrl+Z act on factories here, so the other menus cannot use them for copy,
// select all or undo.
constexpr std::array kFactoryMenu{
    MenuEntry{"&Add", "Ins", Command::AddFactory},
    MenuEntry{"&Duplicate", "Ctrl+D", Command::DuplicateFactory},
    MenuEntry{"&Change", "Ctrl+C", Command::ChangeFactory},
    kSep,
    MenuEntry{"&Delete", "Del", Command::DeleteFactory},
    kSep,
    MenuEntry{"&Shift Up", "Ctrl+A", Command::ShiftUp},
    MenuEntry{"S&hift Down", "Ctrl+Z", Command::ShiftDown},
    kSep,
    MenuEntry{"&Ignore interactive toggle", "Ctrl+I", Command::IgnoreInteractiveToggle},
};

constexpr std::array kModuleMenu{
    MenuEntry{"&Run", "Ctrl+R", Command::Run},
    MenuEntry{"Sto&p", "Ctrl+P", Command::Stop},
    MenuEntry{"C&lear", "Ctrl+L", Command::Clear},
    MenuEntry{"Res&tart", "Ctrl+T", Command::Restart},
    kSep,
    // Ctrl+Z is Shift Down's: Undo takes the other common key.
    MenuEntry{"Und&o", "Alt+Backspace", Command::Undo},
    MenuEntry{"Re&do", "Ctrl+Y", Command::Redo},
    kSep,
    MenuEntry{"Randomi&ze Locations", "", Command::RandomizeLocations},
    kSep,
    MenuEntry{"Resize &Canvas...", "", Command::ResizeCanvas},
    MenuEntry{"Show &Trace", "", Command::ShowTrace},
    MenuEntry{"Show &Factories", "", Command::ShowFactories},
    MenuEntry{"&Hide Factories", "", Command::HideFactories},
    MenuEntry{"Settin&gs...", "Ctrl+G", Command::ModuleSettings},
    MenuEntry{"&Module Credits...", "", Command::ModuleCredits},
    kSep,
    MenuEntry{"&New Random Module", "", Command::NewRandomModule},
    MenuEntry{"Mutat&e", "Ctrl+M", Command::Mutate},
    MenuEntry{"&Breed...", "", Command::Breed},
    kSep,
    MenuEntry{"&Update Wallpaper", "Ctrl+W", Command::UpdateWallpaper},
};

// In "Ctrl++" the second plus is the key itself.
constexpr std::array kViewsMenu{
    MenuEntry{"&Interactive Controls", "", Command::ToggleInteractiveControls, true},
    MenuEntry{"&Master Colors", "", Command::ToggleMasterColors, true},
    kSep,
    MenuEntry{"Zoom I&n", "Ctrl++", Command::ZoomIn},
    MenuEntry{"Zoom &Out", "Ctrl+-", Command::ZoomOut},
    MenuEntry{"Zoom &1x", "Ctrl+0", Command::Zoom1},
    MenuEntry{"Zoom &2x", "", Command::Zoom2},
    MenuEntry{"Zoom &3x", "", Command::Zoom3},
    MenuEntry{"Zoom &4x", "", Command::Zoom4},
    MenuEntry{"Zoom to &Fit", "", Command::ZoomToFit},
    kSep,
    MenuEntry{"F&ull Screen", "F11", Command::FullScreen},
};

constexpr std::array kHelpMenu{
    MenuEntry{"&Help...", "F1", Command::Help},
    MenuEntry{"&Tutorial...", "", Command::Tutorial},
    kSep,
    MenuEntry{"&About...", "", Command::About},
};

// The spans point at the arrays above, which therefore need static storage. The order here is the
// order MainMenu reports.
const std::array kMenus{
    Menu{"&File", kFileMenu},   Menu{"Fac&tory", kFactoryMenu}, Menu{"&Module", kModuleMenu},
    Menu{"&Views", kViewsMenu}, Menu{"&Help", kHelpMenu},
};

}  // namespace

std::span<const Menu> MainMenu() { return kMenus; }

// Compares with exactly 0 and 1, so a running value of 2 would disable both Run and Stop.
bool IsCommandEnabled(std::uint8_t running, Command c) {
  switch (c) {
    case Command::Run:
      return running == 0;
    case Command::Stop:
      return running == 1;
    // Every other command, Separator included, counts as enabled in either state.
    default:
      return true;
  }
}

}  // namespace vm
