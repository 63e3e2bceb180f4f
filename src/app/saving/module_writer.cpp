#include "app/saving/module_writer.h"

#include <memory>

namespace vm {

ModuleWriter::ModuleWriter(QObject* parent) : QObject(parent) {
  // One writer: two saves of the same file land in the order they were made.
  pool_.setMaxThreadCount(1);
}

ModuleWriter::~ModuleWriter() { pool_.waitForDone(); }

void ModuleWriter::Write(std::string path, std::vector<std::uint8_t> bytes, std::function<void(FileResult)> done) {
  ++pending_;
  pool_.start([this, path = std::move(path), bytes = std::move(bytes), done = std::move(done)]() mutable {
    auto result = std::make_shared<FileResult>(WriteFileSafely(path, bytes));
    // Queued to this object: dropped if it is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, result, done = std::move(done)] {
          --pending_;
          if (done) done(std::move(*result));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vm
