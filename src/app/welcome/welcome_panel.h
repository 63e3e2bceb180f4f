#pragma once
// What the window offers when the program starts without a module: the ways
// in (an example, a new random module, the tutorial, a module file) in place
// of a black canvas. It floats over the middle of the canvas and goes as
// soon as any of them, or any other command, is chosen.

#include <QFrame>

#include "engine/menu_rules.h"

namespace vm {

class WelcomePanel : public QFrame {
  Q_OBJECT
 public:
  explicit WelcomePanel(QWidget* parent);

  // Keeps the panel in the middle of its parent.
  void Recentre();

 signals:
  void Chosen(Command command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vm
