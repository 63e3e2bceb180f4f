/*
 * Watches a tool window's events to decide where it stands and when it hides. Two flags mark the
 * filter's own hide and show, so that stepping aside for a modal dialog neither saves a place nor
 * moves the window.
 */
#include "app/tool_windows/tool_window_manners.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/app_settings.h"

namespace vm {

Qt::WindowFlags ToolWindowManners::Flags() { return Qt::Tool | Qt::FramelessWindowHint; }

ToolWindowManners::ToolWindowManners(QWidget* tool, QWidget* main, QString name, Side side, bool alignBottom)
    : QObject(tool), tool_(tool), main_(main), name_(std::move(name)), side_(side), alignBottom_(alignBottom) {
  tool_->installEventFilter(this);
}

bool ToolWindowManners::ModalIsOwn() const {
  // A dialog opened from the tool window has it among its parents, and then the tool stays
  // visible.
  for (const QWidget* w = QApplication::activeModalWidget(); w; w = w->parentWidget())
    if (w == tool_) return true;
  return false;
}

bool ToolWindowManners::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tool_) return false;
  switch (event->type()) {
    case QEvent::Show:
      if (!returning_) Place();
      break;
    case QEvent::Hide:
      // Where the user leaves it is where it opens next time; hidden, it is
      // no longer the module's.
      if (!steppedAside_) {
        AppSettings::SetToolWindowPlace(name_, tool_->pos());
        shownForModule_ = false;
      }
      break;
    case QEvent::WindowBlocked:
      if (tool_->isVisible() && !ModalIsOwn()) {
        // Set before hide(), because the Hide event arrives during that call and would otherwise
        // clear shownForModule_.
        steppedAside_ = true;
        tool_->hide();
      }
      break;
    case QEvent::WindowUnblocked:
      if (steppedAside_) {
        // Back where it was.
        steppedAside_ = false;
        returning_ = true;
        tool_->show();
        returning_ = false;
      }
      break;
    default:
      break;
  }
  return false;
}

void ToolWindowManners::ShowForModule(bool asked) {
  if (asked) {
    tool_->show();
    // Set even if the window was open already, so the next module that does not ask for it hides
    // it.
    shownForModule_ = true;
  } else if (shownForModule_) {
    tool_->hide();
  }
}

void ToolWindowManners::Place() {
  const std::optional<QPoint> left = AppSettings::ToolWindowPlace(name_);
  // A saved place counts only while its top left corner is on a screen; with that monitor gone,
  // the window opens beside the main one.
  if (left && QGuiApplication::screenAt(*left)) {
    tool_->move(*left);
  } else if (const QScreen* screen = main_->screen()) {
    const QRect main = main_->frameGeometry();
    const QRect own = tool_->frameGeometry();
    const QRect room = screen->availableGeometry();
    const WindowPlace at =
        PlaceBeside({main.left(), main.top(), main.width(), main.height()}, own.width(), own.height(),
                    {room.left(), room.top(), room.width(), room.height()}, side_, alignBottom_);
    tool_->move(at.left, at.top);
  }
}

}  // namespace vm
