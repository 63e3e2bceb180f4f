#pragma once
// A shown main window without the About box whose questions are answered by
// a script, the starting point of the window tests.

#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "scripted_dialogs.h"

namespace vm::test {

struct TestWindow {
  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
};

// Check the result with QVERIFY(QTest::qWaitForWindowExposed(w.window.get())).
inline TestWindow OpenTestWindow() {
  auto script = std::make_unique<ScriptedDialogs>();
  TestWindow w;
  w.dialogs = script.get();
  StartOptions options;
  options.showAbout = false;
  w.window = std::make_unique<MainWindow>(options, std::move(script));
  w.window->show();
  return w;
}

}  // namespace vm::test
