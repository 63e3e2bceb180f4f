#pragma once
// The Module menu's Undo and Redo items follow the undo stack: each names the
// change it would take back or make again ("Undo Delete bbb"), and is
// disabled when there is none.

class QAction;
class QUndoStack;

namespace vm {

void FollowUndoStack(QUndoStack& stack, QAction* undo, QAction* redo);

}  // namespace vm
