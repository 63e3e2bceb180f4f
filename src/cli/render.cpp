#include "cli/render.h"

#include <filesystem>
#include <memory>

#include "cli/headless_host.h"
#include "qt_support/qt_images.h"
#include "state/module.h"
#include "engine/cycle_driver.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

std::string ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return exe.parent_path().string() + "/";
}

bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == ".png";
}

int Fail(std::FILE* err, const std::string& message) {
  std::fprintf(err, "vistamill-render: %s\n", message.c_str());
  return 1;
}

// An error that escapes a command (Run, or a cycle) abandons the rest of that
// command only; it is discarded, as the desktop's application exception
// handler does. A Run abandoned this way leaves the module stopped; an
// abandoned cycle is followed by the next one.
template <class Command>
void DiscardingErrors(Command command) {
  try {
    command();
  } catch (...) {
  }
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

int RunRender(const RenderOptions& options, HeadlessHost& host, std::FILE* err) {
  std::unique_ptr<std::FILE, FileCloser> trace;
  if (!options.trace.empty()) {
    trace.reset(std::fopen(options.trace.c_str(), "w"));
    if (!trace) return Fail(err, "Cannot create trace file \"" + options.trace + "\"");
    host.CollectTrace(trace.get());
  }

  auto module = std::make_unique<Module>(host);
  module->ProgramDirectory = ExecutableDirectory();
  module->FixedClockSeed = options.seed;
  module->AutoSaveDirectory = options.autosaveDir;
  if (FileResult r = OpenModuleFile(*module, options.module); !r) return Fail(err, r.message);

  for (const auto& [bar, pos] : options.interactive) module->Interactive.Position[bar - 1] = pos;

  if (options.cycles > 0) {
    DiscardingErrors([&] { RunModule(*module); });
    for (std::int32_t i = 0; i < options.cycles && module->Running; ++i) DiscardingErrors([&] { RunCycle(*module); });
  }
  if (trace) {
    host.CollectTrace(nullptr);
    if (std::fflush(trace.get()) != 0) return Fail(err, "Cannot write trace file \"" + options.trace + "\"");
  }

  if (!options.out.empty()) {
    const FileResult r =
        EndsWithPng(options.out) ? WriteCanvasPng(module->canvas, options.out) : SaveImageFile(*module, options.out);
    if (!r) return Fail(err, r.message);
  }
  if (!options.saveModule.empty()) {
    if (FileResult r = SaveModuleFile(*module, options.saveModule); !r) return Fail(err, r.message);
  }
  return 0;
}

}  // namespace vm
