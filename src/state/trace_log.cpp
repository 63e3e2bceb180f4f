/*
 * Cuts a line to 255 bytes before storing it, so log and host get the same text.
 */
#include "state/trace_log.h"

#include "platform/host.h"

namespace vm {

void TraceLog::Add(std::string_view text) {
  if (text.size() > kMaxLineLength) text = text.substr(0, kMaxLineLength);
  if (lines_.size() > kMaxLines - 1) lines_.pop_front();
  lines_.emplace_back(text);
  if (host_) host_->TraceLineAdded(text);
}

}  // namespace vm
