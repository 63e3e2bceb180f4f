#pragma once
// THost for the desktop: every request of the core goes to the main window's
// widgets. The module's runner calls it on the window's thread, apart from
// Now, LoadBitmap and the PNG auto-save, which it calls on its own thread:
// all are safe there.

#include "platform/host.h"

namespace vm {

class MainWindow;

class QtHost : public THost {
 public:
  void Attach(MainWindow* window) { window_ = window; }

  void ShowMessage(std::string_view text, std::string_view caption) override;
  void ShowDetailedMessage(std::string_view text, std::string_view caption, std::string_view detail) override;
  void PresentRect(const Canvas& canvas, int x1, int y1, int x2, int y2) override;
  void ClientSize(int& width, int& height) override;
  void InvalidateWindow() override;
  ClockTime Now() override;
  void SetCaption(std::string_view caption) override;
  void FactoriesChanged() override;
  void InteractiveChanged() override;
  void SetAutoResetTimer(int intervalMs) override;
  void TraceLineAdded(std::string_view line) override;
  void RepaintTrace() override;
  bool LoadBitmap(const std::string& path, LoadedBitmap& out) override;
  std::string PickImageFile() override;
  // The program's data folder, for Update Wallpaper and the automatic wallpaper.
  std::string WallpaperDirectory() override;
  void InstallWallpaper(const std::string& path) override;
  // The program's AutoSaveFormat setting; the runner asks on its own thread.
  bool AutoSavesPng() override;
  FileResult WritePng(const Canvas& canvas, const std::string& path) override;

 private:
  MainWindow* window_ = nullptr;
};

}  // namespace vm
