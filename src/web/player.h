#pragma once
// One module played in the browser. The player keeps the opened module
// file's bytes, so every start runs from the module's opening, exactly as
// the renderer runs a file: a start with seed S followed by N cycles gives
// the canvas of `vistamill-render --cycles N --seed S`.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "state/module.h"
#include "web/web_host.h"

namespace vm {

class Player {
 public:
  // The module file image; path places it in the in-memory file system, so
  // the pictures and value files it names are looked for beside it. A file
  // that does not open leaves the player as it was.
  FileResult Open(const std::string& path, std::vector<std::uint8_t> bytes);
  // The opened module afresh, its bars where SetBar put them, running with
  // the seed. False when nothing is open.
  bool Start(std::uint32_t seed);
  // Up to n cycles; fewer once the module has stopped. The cycles run.
  int Cycles(int n);
  // Interactive bar n (1 to 16) at pos, now and at every later start, as the
  // renderer's --interactive sets it.
  void SetBar(int n, std::int16_t pos);

  // The module as opened or started; null before the first open.
  const Module* Current() const { return module_.get(); }
  WebHost& Host() { return host_; }

 private:
  std::unique_ptr<Module> Load(const std::string& path, const std::vector<std::uint8_t>& bytes, std::uint32_t seed,
                               FileResult& result);

  WebHost host_;
  std::string path_;
  std::vector<std::uint8_t> bytes_;
  std::map<int, std::int16_t> bars_;
  std::unique_ptr<Module> module_;
};

}  // namespace vm
