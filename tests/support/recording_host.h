#pragma once
// A host for tests: records messages, presented rectangles, trace lines and
// timer requests; the clock is fixed.

#include <string>
#include <vector>

#include "platform/host.h"

namespace vm::test {

struct PresentedRect {
  int x1, y1, x2, y2;
};

class RecordingHost : public THost {
 public:
  void ShowMessage(std::string_view text, std::string_view caption) override {
    messages.emplace_back(text);
    captions.emplace_back(caption);
  }
  void ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) override {
    ShowMessage(text, caption);
    details.emplace_back(detail);
  }
  void PresentRect(const Canvas&, int x1, int y1, int x2, int y2) override { presented.push_back({x1, y1, x2, y2}); }
  ClockTime Now() override { return clock; }
  void SetAutoResetTimer(int ms) override { timerIntervals.push_back(ms); }
  void TraceLineAdded(std::string_view line) override { trace.emplace_back(line); }
  void InvalidateWindow() override { ++invalidations; }
  void SetCaption(std::string_view c) override { caption = c; }

  std::vector<std::string> messages, captions, trace;
  std::vector<std::string> details;  // of the messages that carry one
  std::vector<PresentedRect> presented;
  std::vector<int> timerIntervals;
  std::string caption;
  int invalidations = 0;
  ClockTime clock{12, 34, 56, 78};
};

}  // namespace vm::test
