#include "dialogs/memo_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace vm {
namespace {

// What a key press would type into the memo: a line break for Return and
// Enter, a tab unless Tab moves the focus, printable text, or nothing (moving,
// deleting and shortcuts).
qsizetype TypedLength(const QKeyEvent& event, bool tabChangesFocus) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 1;
  if (event.key() == Qt::Key_Tab && event.modifiers() == Qt::NoModifier) return tabChangesFocus ? 0 : 1;
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  for (const QChar c : text)
    if (!c.isPrint()) return 0;
  return text.size();
}

}  // namespace

MemoEdit::MemoEdit(const QString& text, int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength) {
  // Text set by the program rather than typed is cut at its end.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    const qsizetype excess = toPlainText().size() - maxLength_;
    if (excess <= 0) return;
    QTextCursor tail(document());
    tail.movePosition(QTextCursor::End);
    tail.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, static_cast<int>(excess));
    tail.removeSelectedText();
  });
  setPlainText(text);
}

qsizetype MemoEdit::Room() const { return maxLength_ - toPlainText().size() + textCursor().selectedText().size(); }

void MemoEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && TypedLength(*event, tabChangesFocus()) > Room()) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype room = Room();
  if (isReadOnly() || event->commitString().size() <= room) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(event->commitString().left(room), event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  // A line break of two characters goes in as one.
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text = text.left(std::max<qsizetype>(Room(), 0));
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace vm
