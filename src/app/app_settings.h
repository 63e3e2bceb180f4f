#pragma once
// The program's own settings (not module settings): where auto-saved images
// and the wallpaper file go, an optional wallpaper command and where the help
// pages lie. Kept with QSettings under "Vistamill", that is in
// $XDG_CONFIG_HOME/Vistamill/Vistamill.conf; nothing is ever written beside
// the program.

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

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
  // The auto-saved image series is PNG when AutoSaveFormat is "PNG"; BMP
  // (the canvas's memory block) by default. Safe on any thread.
  static bool AutoSavePng();
  static void SetAutoSavePng(bool png);
  // The folder of the HTML help pages: the HelpFolder setting, else the
  // installed pages (DATADIR/vistamill/help beside the program's folder or in
  // the XDG data folders), else the source tree's docs/help.
  static QString HelpFolder();
  // The folder of the bundled example modules, found as the help is
  // (DATADIR/vistamill/examples, else the source tree's examples/).
  static QString ExamplesFolder();
  // The folder a file dialog of the given kind ("module", "factory",
  // "image") was last left in; empty before the first.
  static QString LastFolder(const QString& kind);
  static void SetLastFolder(const QString& kind, const QString& folder);
  // The size the Interactive Controls window was last given; `fallback`
  // before the first.
  static QSize InteractiveWindowSize(const QSize& fallback);
  static void SetInteractiveWindowSize(const QSize& size);
  // Where the user last left the tool window `name`; none before the first
  // (or once forgotten).
  static std::optional<QPoint> ToolWindowPlace(const QString& name);
  static void SetToolWindowPlace(const QString& name, const std::optional<QPoint>& at);
  // The size the Examples window was last given; `fallback` before the first.
  static QSize ExamplesWindowSize(const QSize& fallback);
  static void SetExamplesWindowSize(const QSize& size);
  // Views > Speed: 0 as fast as possible (the default), -1 one cycle per
  // step, else cycles a second.
  static int CycleSpeed();
  static void SetCycleSpeed(int speed);
};

}  // namespace vm
