#pragma once
// The seam between the core and a desktop: everything the core needs that only
// a windowing system (or a headless stand-in) can do. The Qt shell implements
// it with widgets, the renderer with stderr and files, the tests with a
// recorder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace vm {

class Canvas;

// Time of day as the clock reseed of the random generator reads it.
struct ClockTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// A decoded bitmap: rows top-down, three bytes per pixel in r, g, b order.
struct LoadedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // Why a picture was refused, when the host knows more than that it could
  // not be read (one that is too large).
  std::string refusal;
};

class THost {
 public:
  virtual ~THost() = default;

  // A modal message box with an OK button; returns when it is dismissed.
  virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
  // The same box with a detail beside its text (which file, and why it
  // failed); a host with no place for the detail shows the text alone.
  virtual void ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) {
    (void)detail;
    ShowMessage(text, caption);
  }
  // Copies the inclusive rectangle of canvas buffer 0 one-to-one to the screen.
  virtual void PresentRect(const Canvas& canvas, int x1, int y1, int x2, int y2) = 0;
  // The size of the main window's client area; a host without a window leaves
  // the values (the canvas size) as they are.
  virtual void ClientSize(int& width, int& height) {
    (void)width;
    (void)height;
  }
  // The whole main window must be repainted.
  virtual void InvalidateWindow() {}
  // The time of day, for reseeding the random generator.
  virtual ClockTime Now() = 0;
  // The main window caption changed (caption rule of the module file name).
  virtual void SetCaption(std::string_view caption) { (void)caption; }
  // The factory list changed as a whole (markers must be rebuilt).
  virtual void FactoriesChanged() {}
  // The interactive descriptions, positions or master colours changed.
  virtual void InteractiveChanged() {}
  // Starts (interval > 0) or stops (0) the auto-reset timer.
  virtual void SetAutoResetTimer(int intervalMs) { (void)intervalMs; }
  // Called after every trace line is added (the renderer writes them to a file).
  virtual void TraceLineAdded(std::string_view line) { (void)line; }
  // Lets the trace window repaint itself at once.
  virtual void RepaintTrace() {}
  // Decodes a bitmap file; false when it cannot be read or is not an image.
  virtual bool LoadBitmap(const std::string& path, LoadedBitmap& out) {
    (void)path;
    (void)out;
    return false;
  }
  // Asks the user for an image file; empty when there is no answer.
  virtual std::string PickImageFile() { return {}; }
  // The directory that receives the wallpaper file "vmswall.bmp"; empty:
  // beside the auto-saved images.
  virtual std::string WallpaperDirectory() { return {}; }
  // Installs the given bitmap file as the desktop wallpaper.
  virtual void InstallWallpaper(const std::string& path) { (void)path; }
  // The auto-saved image series is PNG when this says so (the desktop, by
  // its settings); each image is then handed to WritePng. By default the
  // series is BMP, the canvas buffer's memory block as it is.
  virtual bool AutoSavesPng() { return false; }
  // Writes canvas buffer 0 as a PNG file; asked only when AutoSavesPng is true.
  virtual FileResult WritePng(const Canvas& canvas, const std::string& path) {
    (void)canvas;
    return FileResult::Fail("Cannot write \"" + path + "\": PNG needs the desktop");
  }
};

}  // namespace vm
