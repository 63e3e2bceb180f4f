#pragma once
// Undo and Redo of the changes to the module. The module lives on its
// runner's thread, so a change is taken there as the module file's bytes
// before and after it, and taken back by handing the bytes before (or, for a
// redo, after) to a restore that opens them again through a posted command.
// The stack names each change for the menu ("Undo Delete bbb").

#include <QObject>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class ModuleRunner;
struct Module;

// One change: what the menu calls it, and the module file's bytes around it.
struct ModuleChange {
  std::string label;
  std::vector<std::uint8_t> before, after;
};

class ModuleUndo : public QObject {
  Q_OBJECT
 public:
  // Makes a change to the module and says what it was ("Delete bbb").
  using Edit = std::function<std::string(Module&)>;
  // Puts the module back to these bytes (posted to the runner by the owner).
  using Restore = std::function<void(const std::vector<std::uint8_t>&)>;

  ModuleUndo(ModuleRunner& runner, Restore restore, QObject* parent);

  // Runs edit on the module and takes its change (runner's thread).
  static ModuleChange Take(Module& m, const Edit& edit);

  // Posts edit to the runner; a change that alters the module's bytes is
  // then pushed onto the stack.
  void Post(Edit edit);
  // A dialog's finish: a change when the user confirmed the dialog; a
  // cancelled one changes nothing the user would take back, though its
  // finish may touch run-time values the file holds.
  void PostFinish(bool confirmed, Edit finish);
  // A change made of several posted commands (a marker drag): Begin posts the
  // capture of the bytes before, End the capture of the bytes after and the
  // push; Cancel forgets the bytes before.
  void Begin();
  void End(const std::string& label);
  void Cancel();
  // Pushes a change taken elsewhere (a borrowed module, an answered question).
  void Push(ModuleChange change);
  // Another module replaced this one: its changes cannot be taken back.
  void Clear();

  void Undo() { stack_.undo(); }
  void Redo() { stack_.redo(); }
  QUndoStack& Stack() { return stack_; }

 signals:
  // An undo or a redo put the module back to other bytes.
  void Restored(const QString& what);

 private:
  ModuleRunner& runner_;
  Restore restore_;
  QUndoStack stack_;
  // The bytes before a change still in progress; filled on the runner's
  // thread, by the command Begin posted.
  std::shared_ptr<std::optional<std::vector<std::uint8_t>>> pending_;
};

}  // namespace vm
