#pragma once
// A short caption over a number box that has none of its own: the first words
// of the box's hint ("Line width" for "Line width (1 - 20)"), following the
// hint as it changes with the chosen draw type or effect. Under them, for a
// value from a source, the source ("= Interactive 1").

#include <QLabel>

namespace vm {

// The first words of a hint: its text up to the first bracket, stop, comma,
// colon, line break or number.
QString CaptionOfHint(const QString& hint);

class HintCaption : public QLabel {
  Q_OBJECT
 public:
  HintCaption(QWidget* box, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow();

  QWidget* box_;
};

}  // namespace vm
