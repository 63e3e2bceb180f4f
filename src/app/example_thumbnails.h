#pragma once
// Pictures of module files, drawn by the core on background threads: each
// module runs alone for a fixed number of cycles with a fixed seed, bounded in
// time, and its canvas is scaled to a thumbnail. Pictures are kept in the
// user's cache folder under the hash of the module's bytes, so a module that
// has not changed is drawn once. Ready arrives on the window's thread as each
// picture is done; destroying the object abandons the runs still going.

#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>

#include "runner/preview_workers.h"

namespace vm {

class ExampleThumbnails : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSize = 160;
  // What a module shows a few seconds after it is opened, running as fast
  // as it can: the pictures promise what the window gives.
  static constexpr int kCycles = 20000;

  explicit ExampleThumbnails(QStringList files, QObject* parent = nullptr);
  ~ExampleThumbnails() override;

  // The cache file of a module's bytes.
  static QString CacheFile(const QByteArray& moduleBytes);

 signals:
  void Ready(int index, const QImage& picture);

 private:
  void Work(int index, PreviewWorkers& workers);
  static QImage Draw(const QByteArray& bytes, PreviewWorkers& workers);

  // Read by every worker at once: const, so that no access detaches the
  // list's shared data (a non-const index would, from several threads).
  const QStringList files_;
  std::unique_ptr<PreviewWorkers> workers_;  // last: the workers go before the list
};

}  // namespace vm
