/*
 * Keeps one status line redrawn in place on a terminal. Update decides whether a redraw is due,
 * and Draw works out the average rate and the time left from the whole run so far. Whether to show
 * anything is settled once, at construction.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <string>

namespace vm {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 24;

std::string Duration(double seconds) {
  // Rounds to the nearest second: 59.6 becomes 60 and prints as 1:00.
  const long long s = static_cast<long long>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

}  // namespace

// A total of zero or less shows nothing, which also keeps Draw from dividing by zero.
ProgressBar::ProgressBar(std::FILE* out, long long total, long long cyclesPerTrackSecond)
    : out_(out),
      total_(total),
      cyclesPerTrackSecond_(cyclesPerTrackSecond),
      shown_(total > 0 && ::isatty(::fileno(out)) == 1),
      start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  if (drawn_) std::fputc('\n', out_);
}

void ProgressBar::Update(long long done) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first draw and the one that reaches total_ ignore the interval, so a finished run does not
  // stop at an old count.
  if (drawn_ && done < total_ && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  Draw(done);
}

void ProgressBar::Draw(long long done) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
  // Multiplied before dividing: 50 of 200 gives 50 * 24 / 200 = 6 marks. done must not exceed
  // total_, or the number of dots turns negative.
  const int filled = static_cast<int>(done * kBarWidth / total_);
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
  const std::string left = rate > 0 ? Duration(static_cast<double>(total_ - done) / rate) : "?";
  // \033[K clears what a longer line before left behind.
  if (cyclesPerTrackSecond_ > 0) {
    const auto perSecond = static_cast<double>(cyclesPerTrackSecond_);
    std::fprintf(out_, "\rtrack %s of %s [%s] %.1f cycles/s, %s left\033[K", Duration(done / perSecond).c_str(),
                 Duration(total_ / perSecond).c_str(), bar.c_str(), rate, left.c_str());
  } else {
    std::fprintf(out_, "\rcycle %lld of %lld [%s] %.1f cycles/s, %s left\033[K", done, total_, bar.c_str(), rate,
                 left.c_str());
  }
  std::fflush(out_);
  drawn_ = true;
}

}  // namespace vm
