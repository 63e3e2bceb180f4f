/*
 * Passes the core's requests on to the main window, its dialogs and its trace window, turning the
 * core's strings into Qt's on the way. Until Attach has given it a window, the requests that need
 * one do nothing or return an empty result, while the clock, the settings and the image files work
 * without it.
 */
#include "app/qt_host.h"

#include <QTime>

#include "app/app_settings.h"
#include "app/client_area.h"
#include "app/main_window.h"
#include "app/trace_window.h"
#include "qt_support/qt_images.h"

namespace vm {
namespace {

// The length is passed along because a string_view need not end in a zero byte; the QString holds
// its own copy.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void QtHost::ShowMessage(std::string_view text, std::string_view caption) {
  if (window_) window_->Dialogs().Message(window_, Text(text), Text(caption));
}

void QtHost::ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) {
  if (window_) window_->Dialogs().DetailedMessage(window_, Text(text), Text(caption), Text(detail));
}

// The module's runner publishes what it presents as frames; nothing reaches
// the screen through this host.
void QtHost::PresentRect(const Canvas&, int, int, int, int) {}

// Without a window, width and height keep the values the caller put in.
void QtHost::ClientSize(int& width, int& height) {
  if (!window_) return;
  width = window_->ClientWidth();
  height = window_->ClientHeight();
}

void QtHost::InvalidateWindow() {
  if (window_) window_->Client()->update();
}

ClockTime QtHost::Now() {
  const QTime t = QTime::currentTime();
  // The last field counts hundredths of a second, rounded down: 987 ms gives 98.
  return ClockTime{t.hour(), t.minute(), t.second(), t.msec() / 10};
}

void QtHost::SetCaption(std::string_view caption) {
  // "[*]" is where the window shows its modified mark.
  if (window_) window_->setWindowTitle(Text(caption) + QStringLiteral("[*]"));
}

void QtHost::FactoriesChanged() {
  if (window_) window_->FactoriesChanged();
}

void QtHost::InteractiveChanged() {
  if (window_) window_->InteractiveChanged();
}

void QtHost::SetAutoResetTimer(int intervalMs) {
  if (window_) window_->SetAutoResetInterval(intervalMs);
}

void QtHost::TraceLineAdded(std::string_view line) {
  // Trace lines are read as Latin-1, one character for each byte, unlike the message texts, which
  // are read as UTF-8.
  if (window_) window_->Trace()->LineAdded(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

void QtHost::RepaintTrace() {
  if (!window_) return;
  // Flush is called even while the trace window is hidden. repaint then draws at once, where
  // update would wait for the event loop.
  window_->Trace()->Flush();
  if (window_->Trace()->isVisible()) window_->Trace()->repaint();
}

bool QtHost::LoadBitmap(const std::string& path, LoadedBitmap& out) { return DecodeBitmapFile(path, out); }

std::string QtHost::PickImageFile() {
  if (!window_) return {};
  return window_->Dialogs().ChooseImageFile(window_).toStdString();
}

std::string QtHost::WallpaperDirectory() { return AppSettings::DataFolder().toStdString(); }

void QtHost::InstallWallpaper(const std::string& path) {
  if (window_) window_->Wallpaper().Install(QString::fromStdString(path));
}

bool QtHost::AutoSavesPng() { return AppSettings::AutoSavePng(); }

FileResult QtHost::WritePng(const Canvas& canvas, const std::string& path) { return WriteCanvasPng(canvas, path); }

}  // namespace vm
