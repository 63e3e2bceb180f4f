#pragma once
// A shown main window without the About box whose questions are answered by
// a script, the starting point of the window tests, and the ways a test
// reaches the module behind it: the module belongs to the window's runner, so
// a test sets it up and reads it between cycles through the runner.

#include <QTest>
#include <memory>
#include <optional>
#include <type_traits>

#include "app/main_window.h"
#include "scripted_dialogs.h"
#include "state/module.h"

namespace vm::test {

// Opens and shows a main window without the About box and the welcome into window, its
// scripted dialogs into *dialogs when asked for. True once the window is
// exposed: check it with QVERIFY(test::OpenTestWindow(window, &dialogs)).
[[nodiscard]] inline bool OpenTestWindow(std::unique_ptr<MainWindow>& window, ScriptedDialogs** dialogs = nullptr,
                                         StartOptions options = {}) {
  auto script = std::make_unique<ScriptedDialogs>();
  if (dialogs) *dialogs = script.get();
  options.showAbout = false;
  options.welcome = false;
  window = std::make_unique<MainWindow>(options, std::move(script));
  window->show();
  return QTest::qWaitForWindowExposed(window.get());
}

// The caption as the window manager shows it: the "[*]" placeholder becomes
// "*" while the module has unsaved changes and disappears otherwise.
inline QString ShownCaption(const QWidget& w) {
  QString title = w.windowTitle();
  return title.replace(QStringLiteral("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

// What f returns for the module, taken between cycles and copied out: the
// module goes on running on its own thread once Read returns.
template <class F>
auto Read(MainWindow& w, F f) {
  std::optional<std::remove_cvref_t<std::invoke_result_t<F, Module&>>> result;
  w.Runner().Call([&](Module& m) { result.emplace(f(m)); });
  return std::move(result.value());
}

// True when the runner starts no cycle over a generous wait: what a stopped
// module does.
inline bool NoCycleRuns(MainWindow& w) {
  const long long before = w.Runner().CyclesRun();
  QTest::qWait(200);
  return w.Runner().CyclesRun() == before;
}

}  // namespace vm::test
