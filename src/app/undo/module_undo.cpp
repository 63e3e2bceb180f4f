/*
 * Keeps each change as the module file's bytes before and after it, and replays it through the
 * restore callback. Post captures around a single edit, Begin and End around several posted
 * commands; both run their captures on the runner's thread and end in Push, which decides whether
 * the change goes on the stack.
 */
#include "app/undo/module_undo.h"

#include <QUndoCommand>
#include <utility>

#include "engine/module_files.h"
#include "runner/module_runner.h"

namespace vm {
namespace {

class ModuleChangeCommand : public QUndoCommand {
 public:
  // The base class is initialised first, so it reads the label before change is moved into
  // change_.
  ModuleChangeCommand(ModuleChange change, ModuleUndo::Restore restore, std::function<void(const QString&)> restored)
      : QUndoCommand(QString::fromStdString(change.label)),
        change_(std::move(change)),
        restore_(std::move(restore)),
        restored_(std::move(restored)) {}

  void undo() override {
    restore_(change_.before);
    restored_(QStringLiteral("Undo ") + text());
  }
  void redo() override {
    // The first redo is the push: the change has been made already.
    if (!pushed_) {
      pushed_ = true;
      return;
    }
    restore_(change_.after);
    restored_(QStringLiteral("Redo ") + text());
  }

 private:
  ModuleChange change_;
  ModuleUndo::Restore restore_;
  std::function<void(const QString&)> restored_;
  bool pushed_ = false;
};

}  // namespace

ModuleUndo::ModuleUndo(ModuleRunner& runner, Restore restore, QObject* parent)
    : QObject(parent), runner_(runner), restore_(std::move(restore)) {}

ModuleChange ModuleUndo::Take(Module& m, const Edit& edit) {
  ModuleChange change;
  change.before = ModuleFileBytes(m);
  change.label = edit(m);
  change.after = ModuleFileBytes(m);
  return change;
}

void ModuleUndo::Post(Edit edit) {
  runner_.Ask<ModuleChange>([edit = std::move(edit)](Module& m) { return Take(m, edit); },
                            [this](ModuleChange change) { Push(std::move(change)); });
}

void ModuleUndo::PostFinish(bool confirmed, Edit finish) {
  if (confirmed)
    Post(std::move(finish));
  else
    runner_.Post([finish = std::move(finish)](Module& m) { finish(m); });
}

void ModuleUndo::Begin() {
  // The posted command shares this slot. A later Begin makes a new one, so an earlier capture
  // cannot write into it.
  pending_ = std::make_shared<std::optional<std::vector<std::uint8_t>>>();
  runner_.Post([before = pending_](Module& m) { *before = ModuleFileBytes(m); });
}

void ModuleUndo::End(const std::string& label) {
  // Without a Begin, or after Cancel or Clear, there is nothing to compare with.
  if (!pending_) return;
  runner_.Ask<ModuleChange>(
      [before = std::exchange(pending_, nullptr), label](Module& m) {
        // A slot that was not filled gives empty bytes, which Push drops.
        return ModuleChange{label, before->value_or(std::vector<std::uint8_t>{}), ModuleFileBytes(m)};
      },
      [this](ModuleChange change) { Push(std::move(change)); });
}

void ModuleUndo::Cancel() { pending_.reset(); }

void ModuleUndo::Push(ModuleChange change) {
  // Equal bytes mean the edit altered nothing; pushing it would still throw away the changes
  // waiting for Redo.
  if (change.before.empty() || change.before == change.after) return;
  stack_.push(
      new ModuleChangeCommand(std::move(change), restore_, [this](const QString& what) { emit Restored(what); }));
}

void ModuleUndo::Clear() {
  pending_.reset();
  stack_.clear();
}

}  // namespace vm
