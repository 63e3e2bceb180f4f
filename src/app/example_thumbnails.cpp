#include "app/example_thumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/module_files.h"
#include "platform/silent_host.h"
#include "qt_support/qt_images.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr std::uint32_t kSeed = 1;
// A module slower than that shows the cycle it reached; the bound keeps one
// slow module from holding up the pictures after it.
constexpr auto kTimeLimit = std::chrono::seconds(8);

}  // namespace

ExampleThumbnails::ExampleThumbnails(QStringList files, QObject* parent) : QObject(parent), files_(std::move(files)) {
  const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
  workers_ = std::make_unique<PreviewWorkers>(static_cast<int>(files_.size()), count, [this](int i, PreviewWorkers& w) { Work(i, w); });
}

ExampleThumbnails::~ExampleThumbnails() { workers_.reset(); }

QString ExampleThumbnails::CacheFile(const QByteArray& moduleBytes) {
  // The picture depends on the module and on how it is drawn.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(moduleBytes);
  // Changing one of these constants changes the file name, so pictures drawn the old way are not
  // picked up.
  hash.addData(QByteArray::number(kSize) + ' ' + QByteArray::number(kCycles) + ' ' + QByteArray::number(kSeed));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/thumbnails");
  return folder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".png");
}

QImage ExampleThumbnails::Draw(const QByteArray& bytes, PreviewWorkers& workers) {
  SilentHost host;
  Module m(host);
  m.FixedClockSeed = kSeed;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (!OpenModuleBytes(m, "example", {data, static_cast<std::size_t>(bytes.size())})) return {};
  if (!workers.Draw(m, kCycles, kTimeLimit)) return {};
  return CanvasImage(m.canvas, kSize);
}

void ExampleThumbnails::Work(int index, PreviewWorkers& workers) {
  QFile file(files_[index]);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  const QString cached = CacheFile(bytes);
  QImage picture(cached);
  if (picture.isNull()) {
    picture = Draw(bytes, workers);
    if (picture.isNull()) return;
    // Written whole or not at all: another window may read the cache now.
    QDir().mkpath(QFileInfo(cached).absolutePath());
    QSaveFile out(cached);
    if (out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG")) out.commit();
  }
  QMetaObject::invokeMethod(this, [this, index, picture] { emit Ready(index, picture); }, Qt::QueuedConnection);
}

}  // namespace vm
