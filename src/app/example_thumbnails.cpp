#include "app/example_thumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>

#include "engine/module_files.h"
#include "engine/preview_run.h"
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
  for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

ExampleThumbnails::~ExampleThumbnails() {
  stop_ = true;
  {
    std::lock_guard lock(runningMutex_);
    for (Module* m : running_) m->Cancel.AbandonAt(CycleCancel::Clock::now());
  }
  for (std::thread& t : workers_) t.join();
}

QString ExampleThumbnails::CacheFile(const QByteArray& moduleBytes) {
  // The picture depends on the module and on how it is drawn.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(moduleBytes);
  hash.addData(QByteArray::number(kSize) + ' ' + QByteArray::number(kCycles) + ' ' + QByteArray::number(kSeed));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/thumbnails");
  return folder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".png");
}

QImage ExampleThumbnails::Draw(const QByteArray& bytes) {
  SilentHost host;
  Module m(host);
  m.FixedClockSeed = kSeed;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  if (!OpenModuleBytes(m, "example", {data, static_cast<std::size_t>(bytes.size())})) return {};
  {
    std::lock_guard lock(runningMutex_);
    if (stop_) return {};
    running_.push_back(&m);
  }
  RunPreview(m, kCycles, CycleCancel::Clock::now() + kTimeLimit);
  std::lock_guard lock(runningMutex_);
  running_.erase(std::find(running_.begin(), running_.end(), &m));
  return stop_ ? QImage() : CanvasImage(m.canvas, kSize);
}

void ExampleThumbnails::Work() {
  for (int index = next_++; index < files_.size() && !stop_; index = next_++) {
    QFile file(files_[index]);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    const QString cached = CacheFile(bytes);
    QImage picture(cached);
    if (picture.isNull()) {
      picture = Draw(bytes);
      if (picture.isNull()) continue;
      // Written whole or not at all: another window may read the cache now.
      QDir().mkpath(QFileInfo(cached).absolutePath());
      QSaveFile out(cached);
      if (out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG")) out.commit();
    }
    QMetaObject::invokeMethod(this, [this, index, picture] { emit Ready(index, picture); }, Qt::QueuedConnection);
  }
}

}  // namespace vm
