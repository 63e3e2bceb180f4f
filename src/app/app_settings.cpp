/*
 * Keeps the program's preferences in one persistent QSettings store and works out the folders that
 * depend on them. Getters and setters hold nothing in memory: they open the store anew on each
 * call, so a value set in one place is what the next read elsewhere returns. Folder getters turn a
 * missing entry into a usable default, and the help and examples folders are found by probing a
 * list of candidates for a known file.
 */
#include "app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vm {
namespace {

// Both names are passed explicitly, so the store stays the same whatever names the application
// object carries. The temporary's destructor writes pending changes out.
QSettings Store() { return QSettings(QStringLiteral("Vistamill"), QStringLiteral("Vistamill")); }

// These strings are the names under which values persist; renaming one orphans what users have
// already stored.
const QString kImageFolderKey = QStringLiteral("ImageFolder");
const QString kWallpaperCommandKey = QStringLiteral("WallpaperCommand");
const QString kAutoSaveFormatKey = QStringLiteral("AutoSaveFormat");
const QString kHelpFolderKey = QStringLiteral("HelpFolder");

// DATADIR/vistamill/<name> as installed beside the program's own folder
// (wherever the prefix); else a copy in `unpacked` below the program's
// folder; else, for a run from the build tree, the source tree's copy; else
// vistamill/<name> in the XDG data folders. A folder counts when it holds
// `probe`.
QString FindDataFolder(const QString& name, const QString& probe, const QString& unpacked,
                       const QString& sourceFolder) {
  // Needs a live QCoreApplication, so the lookup cannot run before main has created one.
  const QDir exeDir(QCoreApplication::applicationDirPath());
  QStringList candidates{exeDir.filePath(QStringLiteral(VISTAMILL_DATA_FROM_BIN "/") + name), exeDir.filePath(unpacked),
                         sourceFolder};
  // Qt lists the user's own data folder first, so a copy there wins over a system-wide one.
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    candidates << QDir(data).filePath(QStringLiteral("vistamill/") + name);
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(QDir(candidate).filePath(probe))) return QDir(candidate).absolutePath();
  }
  // Reached when no candidate holds the probe, so the returned folder may not exist.
  return sourceFolder;
}

}  // namespace

// Storing an empty string brings the default back. The folder is only named here, not created.
QString AppSettings::ImageFolder() {
  const QString stored = Store().value(kImageFolderKey).toString();
  if (!stored.isEmpty()) return stored;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty()) return QDir(pictures).filePath(QStringLiteral("Vistamill"));
  return QDir(DataFolder()).filePath(QStringLiteral("images"));
}

void AppSettings::SetImageFolder(const QString& folder) { Store().setValue(kImageFolderKey, folder); }

QString AppSettings::DataFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty()) folder = QDir::home().filePath(QStringLiteral(".vistamill"));
  return folder;
}

QString AppSettings::WallpaperCommand() { return Store().value(kWallpaperCommandKey).toString(); }

void AppSettings::SetWallpaperCommand(const QString& command) { Store().setValue(kWallpaperCommandKey, command); }

// A missing or unknown entry means BMP: "png" gives true, "JPEG" gives false.
bool AppSettings::AutoSavePng() {
  return Store().value(kAutoSaveFormatKey).toString().compare(QStringLiteral("PNG"), Qt::CaseInsensitive) == 0;
}

void AppSettings::SetAutoSavePng(bool png) {
  Store().setValue(kAutoSaveFormatKey, png ? QStringLiteral("PNG") : QStringLiteral("BMP"));
}

// A stored folder is returned without probing for index.html.
QString AppSettings::HelpFolder() {
  const QString stored = Store().value(kHelpFolderKey).toString();
  if (!stored.isEmpty()) return stored;
  return FindDataFolder(QStringLiteral("help"), QStringLiteral("index.html"), QStringLiteral("docs/help"),
                        QStringLiteral(VISTAMILL_SOURCE_HELP_DIR));
}

QString AppSettings::ExamplesFolder() {
  return FindDataFolder(QStringLiteral("examples"), QStringLiteral("first.vmd"), QStringLiteral("examples"),
                        QStringLiteral(VISTAMILL_SOURCE_EXAMPLES_DIR));
}

QString AppSettings::LastFolder(const QString& kind) {
  return Store().value(QStringLiteral("LastFolder/") + kind).toString();
}

void AppSettings::SetLastFolder(const QString& kind, const QString& folder) {
  Store().setValue(QStringLiteral("LastFolder/") + kind, folder);
}

// A missing entry reads as -1 x -1, which is invalid and gives the fallback; a stored 0 x 0 counts
// as valid and is returned.
QSize AppSettings::InteractiveWindowSize(const QSize& fallback) {
  const QSize stored = Store().value(QStringLiteral("InteractiveWindowSize")).toSize();
  return stored.isValid() ? stored : fallback;
}

void AppSettings::SetInteractiveWindowSize(const QSize& size) {
  Store().setValue(QStringLiteral("InteractiveWindowSize"), size);
}

std::optional<QPoint> AppSettings::ToolWindowPlace(const QString& name) {
  const QVariant stored = Store().value(QStringLiteral("ToolWindowPlace/") + name);
  // Tested before conversion, because a missing entry would convert to (0, 0), which is also a
  // real position.
  if (!stored.isValid()) return std::nullopt;
  return stored.toPoint();
}

// An empty place removes the entry, so ToolWindowPlace returns nullopt again.
void AppSettings::SetToolWindowPlace(const QString& name, const std::optional<QPoint>& at) {
  const QString key = QStringLiteral("ToolWindowPlace/") + name;
  if (at)
    Store().setValue(key, *at);
  else
    Store().remove(key);
}

QSize AppSettings::ExamplesWindowSize(const QSize& fallback) {
  const QSize stored = Store().value(QStringLiteral("ExamplesWindowSize")).toSize();
  return stored.isValid() ? stored : fallback;
}

void AppSettings::SetExamplesWindowSize(const QSize& size) { Store().setValue(QStringLiteral("ExamplesWindowSize"), size); }

// A missing or non-numeric entry gives 0; the range is not checked here.
int AppSettings::CycleSpeed() { return Store().value(QStringLiteral("CycleSpeed"), 0).toInt(); }

void AppSettings::SetCycleSpeed(int speed) { Store().setValue(QStringLiteral("CycleSpeed"), speed); }

}  // namespace vm
