// Every menu command answers at once while the module is busy: the runner's
// worker is held between two cycles, as a round of any length holds it,
// until the test lets it go. Each command that can be chosen then is chosen
// from the event loop, and the longest pause of the loop from the choice
// until the command has settled is measured. A command that waited for the
// module would pause the loop until the worker is let go, that is for ever.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "app/app_settings.h"
#include "app/main_window.h"
#include "app/run_status_bar.h"
#include "engine/factory_commands.h"
#include "engine/module_files.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "support/temp_dir.h"
#include "test_window.h"

namespace vm {
namespace {

// Generous for a loaded machine: the window answers within a few ms.
constexpr qint64 kAnswerBoundMs = 300;
// How long after the choice the loop is watched: long enough for what the
// command posts to the window itself (a queued call, a modal box closed).
constexpr int kWatchMs = 100;
// A command that waits for the module would wait for ever: the gate lets the
// worker go after this long by itself, so such a command fails the bound
// instead of hanging the test.
constexpr std::chrono::seconds kHoldLimit{60};

// Holds the worker until opened (or kHoldLimit has passed).
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mu_);
    held_ = true;
    openCv_.wait_for(lock, kHoldLimit, [this] { return open_; });
    held_ = false;
  }
  void Open() {
    std::lock_guard lock(mu_);
    open_ = true;
    openCv_.notify_all();
  }
  // The worker waits at the gate now.
  bool Held() {
    std::lock_guard lock(mu_);
    return held_;
  }

 private:
  std::mutex mu_;
  std::condition_variable openCv_;
  bool held_ = false, open_ = false;
};

// The longest time the event loop went without running a due timer, from the
// moment choose runs (from the loop, as a menu click does) until kWatchMs
// after. A modal box the command opens is closed, as a user would.
qint64 LongestPause(const std::function<void()>& choose) {
  QElapsedTimer clock;
  qint64 last = 0, longest = 0;
  auto beat = [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  };
  QTimer heart;
  heart.setTimerType(Qt::PreciseTimer);
  heart.setInterval(2);
  QObject::connect(&heart, &QTimer::timeout, beat);
  QTimer closer;
  closer.setInterval(30);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  clock.start();
  heart.start();
  closer.start();
  QTimer::singleShot(0, [&] {
    beat();
    choose();
    beat();
  });
  // An event loop of its own: QTest::qWait would sleep between its rounds.
  QEventLoop watch;
  QTimer::singleShot(kWatchMs, &watch, &QEventLoop::quit);
  watch.exec();
  beat();
  return longest;
}

struct MenuItem {
  QString name;
  QAction* action;
};

// Every item of the menu and its submenus, named by its path.
void CollectItems(QMenu* menu, const QString& path, std::vector<MenuItem>& items) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    const QString name = path + QStringLiteral(" > ") + action->text().remove('&');
    if (action->menu())
      CollectItems(action->menu(), name, items);
    else
      items.push_back({name, action});
  }
}

}  // namespace

class MenuResponsivenessTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir;
  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  std::shared_ptr<Gate> gate;

 private slots:
  void init() {
    dir = std::make_unique<test::TempDir>();
    // Choosing every item chose a speed too, which the settings keep: every
    // window here starts at full speed, so that its first cycle is held.
    AppSettings::SetCycleSpeed(0);
    QVERIFY(test::OpenTestWindow(window, &dialogs));
    // A named, selected and changed module: Save writes, Change opens the
    // selected factory, and New, Open and closing ask to save, and save.
    window->Runner().Call([file = dir->File("held.vmd")](Module& m) {
      m.SelectedFactory = &AddFactory(m, 538, 396);
      m.ModuleFileName = file;
    });
    window->Execute(Command::AddFactory);
    dialogs->saveChoice = SaveChoice::Save;
    window->Settle();
    gate = std::make_shared<Gate>();
    window->Runner().SetCycleHook([gate = gate](Module&) { gate->Wait(); });
    window->Execute(Command::Run);
    QTRY_VERIFY(gate->Held());
    QTRY_VERIFY(window->ActionFor(Command::Stop)->isEnabled());
  }
  void cleanup() {
    if (gate) gate->Open();
    if (window && window->FullScreen()) window->FullScreen()->close();
    window.reset();
  }

  void everyMenuCommandAnswersWhileTheModuleIsBusy() {
    std::vector<MenuItem> items;
    for (QMenu* menu : window->Menus()) CollectItems(menu, menu->title().remove('&'), items);
    qint64 slowest = 0;
    for (const MenuItem& item : items) {
      // What cannot be chosen now: Run while the module runs, Stop Recording
      // while nothing is recorded.
      if (!item.action->isEnabled() || !item.action->isVisible()) {
        QVERIFY2(
            item.action == window->ActionFor(Command::Run) || item.action == window->ActionFor(Command::StopRecording),
            qPrintable(item.name));
        continue;
      }
      const qint64 pause = LongestPause([&item] { item.action->trigger(); });
      qInfo("%-40s %3lld ms", qPrintable(item.name), static_cast<long long>(pause));
      QVERIFY2(pause <= kAnswerBoundMs, qPrintable(item.name));
      QVERIFY2(gate->Held(), qPrintable(item.name));
      slowest = std::max(slowest, pause);
    }
    qInfo("the slowest answered within %lld ms", static_cast<long long>(slowest));
    QVERIFY(window->isVisible());  // Exit asked to save first
  }

  void theSaveChosenWhileBusyIsWrittenOnceTheModuleIsFree() {
    const std::string file = dir->File("held.vmd");
    QVERIFY(LongestPause([this] { window->Execute(Command::NewModule); }) <= kAnswerBoundMs);
    QCOMPARE(dialogs->saveQuestions, QStringList{QStringLiteral("held.vmd")});
    QVERIFY(!std::filesystem::exists(file));
    QCOMPARE(window->Status()->currentMessage(), QStringLiteral("Saving held.vmd..."));
    gate->Open();
    QTRY_VERIFY(!window->isWindowModified());
    window->Settle();
    // Saved with both factories, then the new module replaced it.
    SilentHost host;
    Module saved(host);
    saved.canvas.CreateImageBuffer(0, 10, 10);
    QVERIFY(OpenModuleBytes(saved, file, test::ReadBytes(file)));
    QCOMPARE(saved.FactoryList.size(), std::size_t{2});
    QCOMPARE(window->View().Factories.size(), std::size_t{0});
    QCOMPARE(window->View().ModuleFileName, std::string());
  }
};

}  // namespace vm

QTEST_MAIN(vm::MenuResponsivenessTest)
#include "menu_responsiveness_test.moc"
