#pragma once
// Runs the real vistamill-render program, as outside users do, and a small
// module for it to run.

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm::test {

struct RenderResult {
  int status;
  std::string err;
};

// Runs program (the renderer unless named) with args, its stderr collected.
inline RenderResult RunRenderer(const std::string& args, const TempDir& dir, const std::string& program = {}) {
  const std::string errFile = dir.File("stderr.txt");
  const std::string cmd =
      (program.empty() ? std::string(VISTAMILL_RENDER_EXE) : program) + " " + args + " 2>" + errFile;
  const int raw = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  return {WEXITSTATUS(raw), ss.str()};
}

struct TerminalResult {
  int status;
  std::string seen;  // all the renderer wrote to its terminal
};

// Runs the renderer with args on a terminal of its own (where it shows its
// progress bar), until it ends.
inline TerminalResult RunRendererOnTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> all = {VISTAMILL_RENDER_EXE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return {-1, "forkpty failed"};
  if (child == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string seen;
  char buf[256];
  for (ssize_t n; (n = read(terminal, buf, sizeof buf)) > 0;) seen.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  return {WEXITSTATUS(status), seen};
}

// A module of new factories on a canvas of the given size, saved in dir.
inline std::string SaveNewModule(const TempDir& dir, int factories, int width, int height) {
  RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, width, height);
  for (int i = 0; i < factories; ++i) {
    m.FactoryList.push_back(MakeNewFactory());
    ResetFactory(m, *m.FactoryList.back());  // run-time state as opening leaves it
  }
  const std::string path = dir.File("m.vmd");
  SaveModuleFile(m, path);
  return path;
}

}  // namespace vm::test
