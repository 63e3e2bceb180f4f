#pragma once
// A host that shows nothing: messages and presentation are dropped and the
// clock stands at midnight. For work without a user: benchmarks, the fuzzer,
// the example generator, pictures drawn for the About box.

#include "platform/host.h"

namespace vm {

class SilentHost : public THost {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
  void PresentRect(const Canvas&, int, int, int, int) override {}
  ClockTime Now() override { return {}; }
};

}  // namespace vm
