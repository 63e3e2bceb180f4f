/*
 * Rewrites the text and enabled state of two menu actions whenever the undo stack moves.
 */
#include "app/undo/undo_actions.h"

#include <QAction>
#include <QUndoStack>

namespace vm {
namespace {

void Name(QAction* action, const QString& caption, const QString& change) {
  // A factory's name is the user's text: an "&" in it is no access key.
  QString shown = change;
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  action->setText(change.isEmpty() ? caption : caption + QLatin1Char(' ') + shown);
  action->setEnabled(!change.isEmpty());
}

}  // namespace

void FollowUndoStack(QUndoStack& stack, QAction* undo, QAction* redo) {
  // Read once, before show alters the texts; read later, they would already hold a change's name
  // and grow with each step.
  const QString undoCaption = undo->text(), redoCaption = redo->text();
  auto show = [&stack, undo, redo, undoCaption, redoCaption] {
    Name(undo, undoCaption, stack.canUndo() ? stack.undoText() : QString());
    Name(redo, redoCaption, stack.canRedo() ? stack.redoText() : QString());
  };
  QObject::connect(&stack, &QUndoStack::indexChanged, undo, show);
  QObject::connect(&stack, &QUndoStack::canUndoChanged, undo, show);
  QObject::connect(&stack, &QUndoStack::canRedoChanged, undo, show);
  // The stack sends no signal for the state it is already in.
  show();
}

}  // namespace vm
