#pragma once
// The trace log: the lines written while the module runs, kept to the last
// 2001 as the trace window shows them. Every line also goes to the host, which
// may keep all of them (the renderer's trace file has no limit).

#include <deque>
#include <string>
#include <string_view>

namespace vm {

class THost;

class TraceLog {
 public:
  static constexpr std::size_t kMaxLines = 2001;
  static constexpr std::size_t kMaxLineLength = 255;

  void SetHost(THost* host) { host_ = host; }
  void Add(std::string_view text);
  void Clear() { lines_.clear(); }
  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  THost* host_ = nullptr;
  std::deque<std::string> lines_;
};

}  // namespace vm
