#include "app/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vm {
namespace {

QSettings Store() { return QSettings(QStringLiteral("Vistamill"), QStringLiteral("Vistamill")); }

const QString kImageFolderKey = QStringLiteral("ImageFolder");
const QString kWallpaperCommandKey = QStringLiteral("WallpaperCommand");
const QString kHelpFolderKey = QStringLiteral("HelpFolder");

}  // namespace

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

QString AppSettings::HelpFolder() {
  const QString stored = Store().value(kHelpFolderKey).toString();
  if (!stored.isEmpty()) return stored;
  const QString exeDir = QCoreApplication::applicationDirPath();
  for (const QString& candidate :
       {QDir(exeDir).filePath(QStringLiteral("../share/vistamill/help")),
        QDir(exeDir).filePath(QStringLiteral("docs/help")), QStringLiteral(VISTAMILL_SOURCE_HELP_DIR)}) {
    if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("index.html"))))
      return QDir(candidate).absolutePath();
  }
  return QStringLiteral(VISTAMILL_SOURCE_HELP_DIR);
}

}  // namespace vm
