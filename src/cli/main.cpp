// vistamill-render: runs a module without windows and writes what it made.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "cli/render.h"
#include "cli/render_options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vm::RenderOptions options;
  std::string error;
  if (!vm::ParseRenderOptions(args, options, error)) {
    std::fprintf(stderr, "vistamill-render: %s\n%s\n", error.c_str(), vm::kRenderUsage);
    return 2;
  }
  if (options.version) {
    std::printf("vistamill-render %s\n", VISTAMILL_VERSION);
    return 0;
  }
  if (options.help) {
    std::printf("%s\n", vm::kRenderHelp);
    return 0;
  }
  // Past a file size limit a write fails (EFBIG) and is reported with its
  // file, as on a full disk, instead of the signal ending the renderer.
  std::signal(SIGXFSZ, SIG_IGN);
  vm::HeadlessHost host;
  try {
    return vm::RunRender(options, host, stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vistamill-render: %s: %s\n", options.module.c_str(), e.what());
    return 1;
  }
}
