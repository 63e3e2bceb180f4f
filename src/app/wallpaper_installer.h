#pragma once
// Installs a bitmap file as the desktop wallpaper with the desktop's own
// tools, each started as a program with an argument list (never a shell).

#include <QString>
#include <functional>

namespace vm {

struct ProgramCall;

class WallpaperInstaller {
 public:
  // notice shows a message to the user.
  explicit WallpaperInstaller(std::function<void(const QString&)> notice) : notice_(std::move(notice)) {}

  // Tries the custom command of the settings, else the running desktop's tool.
  // Where none applies or works, a notice says where the file is (once per
  // run of the program, so the automatic wallpaper does not repeat it).
  void Install(const QString& path);

 private:
  static bool RunCall(const ProgramCall& call, QString* output = nullptr);
  std::function<void(const QString&)> notice_;
  bool noticeShown_ = false;
};

}  // namespace vm
