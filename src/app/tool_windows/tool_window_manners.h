#pragma once
// What the floating tool windows share. Each is a tool window of the main
// window (its transient parent): it stays above the main window, and every
// modal dialog and other window of the program can come above it; nothing
// asks the window manager to keep it above everything. While a modal dialog
// is open it steps aside (hides) and comes back when the dialog closes. It
// opens beside the main window the first time, not over the canvas, and
// afterwards where the user left it. One that a module showed when it was
// opened goes with that module, unless the user has hidden it since.

#include <QObject>
#include <QString>

#include "engine/tool_windows.h"

class QWidget;

namespace vm {

class ToolWindowManners : public QObject {
  Q_OBJECT
 public:
  // The tool window is created with the flags this sets (Qt::Tool, no
  // frame, parent main). `name` keys its place in the settings.
  ToolWindowManners(QWidget* tool, QWidget* main, QString name, Side side, bool alignBottom);

  // The window flags of a tool window.
  static Qt::WindowFlags Flags();
  // True while it is hidden for a modal dialog.
  bool SteppedAside() const { return steppedAside_; }
  // A module was opened (or made): shows the window when the module asks for
  // it; hides it when the module before showed it and this one does not.
  void ShowForModule(bool asked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  // The modal dialog is the tool window's own (a colour dialog it opened).
  bool ModalIsOwn() const;

  QWidget* tool_;
  QWidget* main_;
  QString name_;
  Side side_;
  bool alignBottom_;
  bool steppedAside_ = false;
  bool returning_ = false;
  bool shownForModule_ = false;
};

}  // namespace vm
