#pragma once
// A multi-line memo that holds at most a given number of characters, as the
// record it edits does. A full memo refuses what would go beyond: a typed
// character is dropped with the text and the cursor left as they were, and a
// paste, drop or input method text goes in only as far as there is room.
// Text the program sets is cut at its end.

#include <QPlainTextEdit>

namespace vm {

class MemoEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  MemoEdit(const QString& text, int maxLength, QWidget* parent = nullptr);

  int MaxLength() const { return maxLength_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // How many characters can go in where the selection (if any) is now.
  qsizetype Room() const;

  int maxLength_;
};

}  // namespace vm
