#pragma once
// The on-canvas marker of one factory: a small silver panel with the
// factory's name. It shows the factory as the runner's latest view has it
// (position, visibility, caption colour, active and paint-link squares) and
// posts every mouse event to the core's marker rules. While the user drags
// it, the marker follows the mouse at once and the view's position waits.

#include <QWidget>
#include <string>

#include "runner/module_view.h"

namespace vm {

class ModuleRunner;
struct TFactory;

class FactoryMarker : public QWidget {
  Q_OBJECT
 public:
  FactoryMarker(ModuleRunner& runner, const TFactory* factory, QWidget* parent);

  // The factory this marker stands for; it identifies it to the runner.
  const TFactory* Factory() const { return factory_; }
  // Takes position, visibility and look from the view, placed at the given
  // zoom; repaints when the look changed.
  void Show(const FactoryView& view, int zoom);
  // The factory is gone: the marker shows nothing and ignores the mouse until
  // it is destroyed.
  void Detach();
  bool Dragging() const { return dragging_; }
  const std::string& Caption() const { return shown_.Caption; }

 signals:
  void DoubleClicked(FactoryMarker* marker);
  // A drag moved the marker: the module differs from its file.
  void Moved();
  // A press is about to be posted; its release has been posted, after a drag
  // that moved the marker or not.
  void Pressed();
  void Released(bool moved);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ShowAsWidget();
  // The module pixel of a point on the marker.
  QPoint PixelOf(const QPoint& p) const;

  ModuleRunner& runner_;
  const TFactory* factory_;
  FactoryView shown_;
  // The drag as this marker follows it: the rules on the runner's thread
  // decide the same from the same events.
  bool dragging_ = false;
  bool pressIgnored_ = false;
  bool moved_ = false;  // the drag in progress has moved the marker  // this view's "ignore the next press" is used up
  QPoint pressAt_;
  int zoom_ = 1;
};

}  // namespace vm
