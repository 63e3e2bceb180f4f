#pragma once
// What the dialog tests share: acting on a modal dialog once it shows, and
// finding a dialog's control by its object name.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vm::test {

// Runs the action on the next modal dialog once it shows.
inline void OnNextModal(std::function<void(QDialog*)> action) {
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    action(dialog);
  });
}

// The control of that name under parent; a missing one ends the test run.
template <typename T>
T* Child(QObject* parent, const char* name) {
  auto* child = parent->findChild<T*>(QLatin1String(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

}  // namespace vm::test
