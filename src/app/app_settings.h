#pragma once
// The program's own settings (not module settings): where auto-saved images
// and the wallpaper file go, an optional wallpaper command and where the help
// pages lie. Kept with QSettings under "Vistamill".

#include <QString>

namespace vm {

struct AppSettings {
  // The folder of the auto-saved image series; by default "Vistamill" in the
  // user's pictures folder, never the program's install directory.
  static QString ImageFolder();
  static void SetImageFolder(const QString& folder);
  // The program's data folder, where "vmswall.bmp" is written.
  static QString DataFolder();
  // A program (with arguments, "%f" for the file) that installs the wallpaper
  // where no known desktop applies. Empty by default.
  static QString WallpaperCommand();
  static void SetWallpaperCommand(const QString& command);
  // The folder of the HTML help pages.
  static QString HelpFolder();
};

}  // namespace vm
