/*
 * Sets the wallpaper by running external programs and judges success by how they exit. The calls
 * come from the user's custom command or, failing that, from the detected desktop, with a more
 * thorough set for Xfce. They run one after another and block the caller. If there are no calls or
 * one of them fails, the user is told where the image is, once per installer object.
 */
#include "app/wallpaper_installer.h"

#include <QProcess>
#include <QStringList>

#include "app/app_settings.h"
#include "engine/wallpaper.h"

namespace vm {
namespace {

constexpr int kCallTimeoutMs = 10000;

std::vector<ProgramCall> CallsFor(const std::string& path) {
  // A custom command wins over the desktop's own tool, even on a desktop that is recognised.
  std::vector<ProgramCall> calls = CustomWallpaperCalls(AppSettings::WallpaperCommand().toStdString(), path);
  if (!calls.empty()) return calls;
  const WallpaperDesktop desktop = DetectWallpaperDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString());
  return DesktopWallpaperCalls(desktop, path);
}

}  // namespace

// Waits up to kCallTimeoutMs for the start and again for the end. A program that misses either
// limit is killed and counts as failed.
bool WallpaperInstaller::RunCall(const ProgramCall& call, QString* output) {
  QStringList args;
  for (const std::string& a : call.args) args << QString::fromStdString(a);
  QProcess process;
  process.start(QString::fromStdString(call.program), args);
  if (!process.waitForStarted(kCallTimeoutMs) || !process.waitForFinished(kCallTimeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    return false;
  }
  if (output) *output = QString::fromLocal8Bit(process.readAllStandardOutput());
  // A crash has no meaningful exit code, so the exit status is tested as well.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void WallpaperInstaller::Install(const QString& path) {
  const std::string file = path.toStdString();
  std::vector<ProgramCall> calls = CallsFor(file);
  // Xfce keeps one image per monitor and workspace: set every one it lists.
  if (DetectWallpaperDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString()) == WallpaperDesktop::Xfce &&
      AppSettings::WallpaperCommand().trimmed().isEmpty()) {
    QString listing;
    if (RunCall(XfceListPropertiesCall(), &listing)) {
      std::vector<ProgramCall> all = XfceSetImageCalls(listing.toStdString(), file);
      // If the listing fails or yields nothing to set, the calls from CallsFor stay in use.
      if (!all.empty()) calls = std::move(all);
    }
  }
  bool installed = !calls.empty();
  // RunCall stands on the left of && so that the remaining calls still run after one has failed.
  for (const ProgramCall& call : calls) installed = RunCall(call) && installed;
  if (installed || noticeShown_) return;
  noticeShown_ = true;
  notice_(QStringLiteral("The wallpaper could not be installed on this desktop. The image is in \"%1\"; set it as "
                         "your wallpaper with your desktop's settings.")
              .arg(path));
}

}  // namespace vm
