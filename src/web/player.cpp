/*
 * Keeps one opened module file and builds a new Module from its bytes for each open and start. A
 * new module replaces the current one only after it has loaded, so a failure leaves the old one in
 * place. Bar positions are kept apart from the module, which lets them outlive these replacements.
 */
#include "web/player.h"

#include <filesystem>
#include <utility>

#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "model/discarding.h"

namespace vm {
namespace {

// Folders of the in-memory file system: auto-saved series go to one of their
// own, and no data file lies in the program's.
constexpr const char* kAutoSaveDirectory = "/autosave";
constexpr const char* kProgramDirectory = "/program/";

}  // namespace

// Returns a module even when opening failed, so callers must test result before they keep it. An
// error in creating the folder is ignored here.
std::unique_ptr<Module> Player::Load(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                     std::uint32_t seed, FileResult& result) {
  auto m = std::make_unique<Module>(host_);
  m->ProgramDirectory = kProgramDirectory;
  m->FixedClockSeed = seed;
  std::error_code ec;
  std::filesystem::create_directories(kAutoSaveDirectory, ec);
  m->AutoSaveDirectory = kAutoSaveDirectory;
  result = OpenModuleBytes(*m, path, bytes);
  return m;
}

FileResult Player::Open(const std::string& path, std::vector<std::uint8_t> bytes) {
  FileResult result;
  std::unique_ptr<Module> m = Load(path, bytes, 0, result);
  if (!result) return result;
  path_ = path;
  bytes_ = std::move(bytes);
  // Bar positions belong to the module they were set for, so a newly opened one begins with its
  // own.
  bars_.clear();
  module_ = std::move(m);
  host_.InvalidateWindow();
  return result;
}

bool Player::Start(std::uint32_t seed) {
  if (bytes_.empty()) return false;
  FileResult result;
  std::unique_ptr<Module> m = Load(path_, bytes_, seed, result);
  if (!result) return false;
  // Bars count from 1 but the array from 0. They are set before RunModule, so the run begins with
  // them in place.
  for (const auto& [bar, pos] : bars_) m->Interactive.Position[bar - 1] = pos;
  module_ = std::move(m);
  Discarding([&] { RunModule(*module_); });
  host_.InvalidateWindow();
  return true;
}

int Player::Cycles(int n) {
  int done = 0;
  // Running is tested before every cycle, so a module that stops itself ends the loop early; n of
  // zero or less runs nothing.
  while (module_ && module_->Running && done < n) {
    Discarding([&] { RunCycle(*module_); });
    ++done;
  }
  return done;
}

void Player::SetBar(int n, std::int16_t pos) {
  // Numbers out of range are dropped here, which keeps every key in bars_ a valid index when Start
  // replays them.
  if (n < 1 || n > kInteractiveCount) return;
  bars_[n] = pos;
  if (module_) module_->Interactive.Position[n - 1] = pos;
}

}  // namespace vm
