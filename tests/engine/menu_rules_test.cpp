/*
 * Checks which commands the menu enables in each run state, and the fixed menu table with its
 * captions, commands and shortcuts. Enabling depends only on the run flag and the command, so the
 * table tests need no module.
 */
#include "engine/menu_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "state/module.h"
#include "support/recording_host.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

TEST(MenuRules, RunAndStopFollowTheRunState) {
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  EXPECT_TRUE(IsCommandEnabled(m.Running, Command::Run));
  EXPECT_FALSE(IsCommandEnabled(m.Running, Command::Stop));
  RunModule(m);
  EXPECT_FALSE(IsCommandEnabled(m.Running, Command::Run));
  EXPECT_TRUE(IsCommandEnabled(m.Running, Command::Stop));
  // Clear stays available during a run, unlike Run.
  EXPECT_TRUE(IsCommandEnabled(m.Running, Command::Clear));
}

TEST(MenuRules, TheMenuBarHasFiveMenusAndEveryCommandOnce) {
  std::vector<std::string_view> captions;
  std::set<Command> seen;
  int items = 0;
  for (const Menu& menu : MainMenu()) {
    captions.push_back(menu.caption);
    for (const MenuEntry& e : menu.items) {
      if (e.command == Command::Separator) continue;
      ++items;
      EXPECT_TRUE(seen.insert(e.command).second) << e.caption;
    }
  }
  EXPECT_EQ(captions, (std::vector<std::string_view>{"&File", "Fac&tory", "&Module", "&Views", "&Help"}));
  // Separator's value serves as the number of commands, so it must stay last in the enumeration.
  // With no duplicates found above, an equal count means that no command is missing.
  EXPECT_EQ(items, static_cast<int>(Command::Separator));
}

TEST(MenuRules, ShortcutsOfTheRunCommands) {
  std::vector<std::pair<std::string_view, std::string_view>> module;
  // Index 2 is the Module menu. Separators are left out so that the positions below count commands
  // only.
  for (const MenuEntry& e : MainMenu()[2].items)
    if (e.command != Command::Separator) module.emplace_back(e.caption, e.shortcut);
  EXPECT_EQ(module[0], (std::pair<std::string_view, std::string_view>{"&Run", "Ctrl+R"}));
  EXPECT_EQ(module[1], (std::pair<std::string_view, std::string_view>{"Sto&p", "Ctrl+P"}));
  EXPECT_EQ(module.back(), (std::pair<std::string_view, std::string_view>{"&Update Wallpaper", "Ctrl+W"}));
}

TEST(MenuRules, EveryShortcutBelongsToOneItemAndNewAndOpenHaveTheirs) {
  std::set<std::string_view> shortcuts;
  for (const Menu& menu : MainMenu())
    for (const MenuEntry& e : menu.items)
      if (!e.shortcut.empty()) {
        // The insert fails for a shortcut already seen. Entries without one are skipped, as they
        // would all collide on the empty text.
        EXPECT_TRUE(shortcuts.insert(e.shortcut).second) << e.shortcut;
      }
  const auto& file = MainMenu()[0].items;
  EXPECT_EQ(file[0].shortcut, "Ctrl+N");
  EXPECT_EQ(file[1].shortcut, "Ctrl+O");
}

}  // namespace
}  // namespace vm
