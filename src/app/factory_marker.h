#pragma once
// The on-canvas marker of one factory: a small silver panel with the
// factory's name. It shows the core's TFactory (position, visibility,
// caption colour, active and paint-link squares) and hands every mouse event
// to the core's marker rules.

#include <QWidget>

#include "engine/factory_commands.h"

namespace vm {

struct Module;
struct TFactory;

class FactoryMarker : public QWidget {
  Q_OBJECT
 public:
  FactoryMarker(Module& module, TFactory& factory, QWidget* parent);

  TFactory* Factory() const { return factory_; }
  MarkerGesture& Gesture() { return gesture_; }
  // Takes position, visibility and look from the factory; repaints when the
  // look changed.
  void SyncFromFactory();
  // The factory is gone: the marker shows nothing and ignores the mouse until
  // it is destroyed.
  void Detach();

 signals:
  void DoubleClicked(FactoryMarker* marker);
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Look {
    QString caption;
    std::uint32_t fontColor = 0;
    bool active = false, paintLink = false, visible = true;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look CurrentLook() const;

  Module& module_;
  TFactory* factory_;
  MarkerGesture gesture_;
  Look shown_;
};

}  // namespace vm
