// Views > Speed: a choice is kept in the settings, shown in the status bar
// and restored by the next window; Step runs one cycle per Next Cycle; Speed's
// access key is its own in the Views menu and its items' keys all differ.

#include "app/speed/speed_menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTest>

#include "app/app_settings.h"
#include "app/main_window.h"
#include "engine/run_commands.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {
namespace {

QAction* ItemCalled(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

// The access key of a caption, lower case; none for a caption without "&".
QChar AccessKey(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

}  // namespace

class SpeedMenuTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

  SpeedMenu* Speed() const { return window->findChild<SpeedMenu*>(); }

 private slots:
  void init() {
    AppSettings::SetCycleSpeed(0);
    QVERIFY(test::OpenTestWindow(window));
    QVERIFY(Speed());
  }
  void cleanup() { window.reset(); }

  void AChoiceIsKeptShownAndRestored() {
    QCOMPARE(Speed()->Label()->text(), QStringLiteral("Speed: as fast as possible"));
    QAction* sixty = ItemCalled(Speed()->Menu(), QStringLiteral("&60 cycles a second"));
    QVERIFY(sixty);
    sixty->trigger();
    QVERIFY(sixty->isChecked());
    QCOMPARE(AppSettings::CycleSpeed(), 60);
    QCOMPARE(Speed()->Label()->text(), QStringLiteral("Speed: 60 cycles a second"));
    window.reset();
    QVERIFY(test::OpenTestWindow(window));
    QVERIFY(ItemCalled(Speed()->Menu(), QStringLiteral("&60 cycles a second"))->isChecked());
    QCOMPARE(Speed()->Label()->text(), QStringLiteral("Speed: 60 cycles a second"));
  }

  void StepRunsOneCyclePerNextCycle() {
    ItemCalled(Speed()->Menu(), QStringLiteral("&Step"))->trigger();
    window->Runner().Call([](Module& m) {
      m.canvas.CreateImageBuffer(0, 64, 48);
      RunModule(m);
    });
    QVERIFY(test::NoCycleRuns(*window));
    const long long before = window->Runner().CyclesRun();
    Speed()->NextCycle()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window->Runner().CyclesRun(), before + 1, 20000);
    QVERIFY(test::NoCycleRuns(*window));
    // Stopped, Next Cycle still moves the module on by one cycle.
    window->Runner().Call([](Module& m) { StopModule(m); });
    const int cycle = test::Read(*window, [](Module& m) { return m.CycleCount; });
    Speed()->NextCycle()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(test::Read(*window, [](Module& m) { return m.CycleCount; }), cycle + 1, 20000);
  }

  void SpeedHasAnAccessKeyNoOtherViewsItemHasAndItsItemsDiffer() {
    QMenu* views = nullptr;
    for (QMenu* m : window->Menus())
      if (m->title() == QStringLiteral("&Views")) views = m;
    QVERIFY(views);
    const QChar speedKey = AccessKey(Speed()->Menu()->title());
    QVERIFY(!speedKey.isNull());
    for (QAction* a : views->actions())
      if (!a->isSeparator() && a->menu() != Speed()->Menu())
        QVERIFY2(AccessKey(a->text()) != speedKey, qPrintable(a->text()));
    QSet<QChar> keys;
    for (QAction* a : Speed()->Menu()->actions()) {
      if (a->isSeparator()) continue;
      const QChar key = AccessKey(a->text());
      QVERIFY2(!key.isNull() && !keys.contains(key), qPrintable(a->text()));
      keys.insert(key);
    }
  }
};

}  // namespace vm

QTEST_MAIN(vm::SpeedMenuTest)
#include "speed_menu_test.moc"
