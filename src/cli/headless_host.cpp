#include "cli/headless_host.h"


#include "platform/local_clock.h"
#include "platform/quoted_text.h"
#include "qt_support/picture_files.h"

namespace vm {

namespace {

// One line per message, whatever line breaks the text carries, and no other
// control character of a module's texts reaches the terminal.
void WriteLine(std::FILE* out, const char* prefix, std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(out, "%s: %s\n", prefix, EscapedText(line).c_str());
  std::fflush(out);
}

}  // namespace

void HeadlessHost::ShowMessage(std::string_view text, std::string_view) { WriteLine(messages_, "vistamill", text); }

void HeadlessHost::ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) {
  ShowMessage(text, caption);
  WriteLine(messages_, "vistamill-render", detail);
}

ClockTime HeadlessHost::Now() { return LocalClockTime(); }

FileResult HeadlessHost::CollectTrace(const std::string& path) { return trace_.Open(path); }

FileResult HeadlessHost::FinishTrace() { return trace_.Commit(); }

void HeadlessHost::TraceLineAdded(std::string_view line) {
  // A failed write is kept by the writer and reported by FinishTrace.
  if (!trace_.IsOpen()) return;
  trace_.Write(line);
  trace_.Write("\n");
}

HeadlessHost::HeadlessHost(std::FILE* messages) : messages_(messages), picturePixels_(kMaxPicturePixels) {}

bool HeadlessHost::LoadBitmap(const std::string& path, LoadedBitmap& out) {
  return DecodeBitmapFile(path, out, picturePixels_);
}

}  // namespace vm
