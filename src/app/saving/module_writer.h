#pragma once
// Writes module files on a thread of its own. The window takes a module's
// bytes from the runner between two cycles and hands them here, so neither
// the window nor the running module waits for the disk; the result comes
// back on the window's thread.

#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace vm {

class ModuleWriter : public QObject {
  Q_OBJECT
 public:
  explicit ModuleWriter(QObject* parent = nullptr);
  // Waits for the writes still under way: a file the user saved is never
  // left half written.
  ~ModuleWriter() override;

  // Writes bytes to path safely (never a half-written file in its place) and
  // hands the result to done on this object's thread.
  void Write(std::string path, std::vector<std::uint8_t> bytes, std::function<void(FileResult)> done);
  // Writes started whose result has not been handed on yet.
  int Pending() const { return pending_; }

 private:
  QThreadPool pool_;
  int pending_ = 0;
};

}  // namespace vm
