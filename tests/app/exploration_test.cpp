// Exploration from the window: New Random Module makes the module of its
// seed, Mutate changes the module and Undo takes the change back,
// and the breeding view shows nine live variants, breeds around the one
// clicked and hands the centre to the window with Keep.

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "app/breed_window.h"
#include "app/main_window.h"
#include "app/run_status_bar.h"
#include "app/variant_view.h"
#include "engine/module_files.h"
#include "engine/random_module.h"
#include "platform/silent_host.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {
namespace {

constexpr std::uint32_t kStartSeed = 77;

std::vector<std::uint8_t> Bytes(MainWindow& w) {
  return test::Read(w, [](Module& m) { return ModuleFileBytes(m); });
}

// The bytes as a freshly opened copy saves them: the run-time state reset, so
// only the settings count.
std::vector<std::uint8_t> Settings(const std::vector<std::uint8_t>& bytes) {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  if (!OpenModuleBytes(m, "copy", bytes)) return {};
  return ModuleFileBytes(m);
}

// What a module draws with, apart from the values its controls animate: each
// factory's draw type, effect levels and colour range.
std::vector<int> Design(Module& m) {
  std::vector<int> d;
  for (const auto& f : m.FactoryList) {
    const TFactoryRecord& r = f->rec();
    // The records are packed: their fields are copied, never bound.
    d.push_back(r.Settings.DrawMode);
    for (int i = 0; i < kEffectLevels; ++i) d.push_back(r.Settings.Effect1Type[i]);
    for (int i = 0; i < 7; ++i) d.push_back(static_cast<int>(r.Colors.Element[i]));
  }
  return d;
}

std::vector<int> DesignOf(const std::vector<std::uint8_t>& bytes) {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 10, 10);
  if (!OpenModuleBytes(m, "copy", bytes)) return {};
  return Design(m);
}

}  // namespace

class ExplorationTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

 private slots:
  void init() {
    StartOptions options;
    options.seed = kStartSeed;
    QVERIFY(test::OpenTestWindow(window, &dialogs, options));
    window->OpenModulePath(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd"));
    window->Settle();
  }
  void cleanup() { window.reset(); }

  void newRandomModuleMakesTheModuleOfItsSeed() {
    window->Execute(Command::NewRandomModule);
    window->Settle();
    SilentHost host;
    Module expected(host);
    MakeRandomModule(expected, kStartSeed);
    const ModuleView& v = window->View();
    QCOMPARE(v.Running, std::uint8_t{1});
    QCOMPARE(v.Factories.size(), expected.FactoryList.size());
    QCOMPARE(v.Header.ModCreator.str(), expected.Header.ModCreator.str());
    QCOMPARE(v.CanvasWidth, int{expected.canvas.CanvasWidth});
    // Its seed makes it again: browsing random modules asks nothing until
    // the user changes one.
    QVERIFY(!window->isWindowModified());
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - Random %1").arg(kStartSeed));
    window->Execute(Command::NewRandomModule);
    window->Settle();
    QVERIFY(dialogs->saveQuestions.isEmpty());
  }

  void mutateChangesTheModuleAndUndoTakesItBack() {
    window->Execute(Command::Stop);
    window->Settle();
    const std::vector<std::uint8_t> before = Settings(Bytes(*window));
    window->Execute(Command::Mutate);
    window->Settle();
    QVERIFY(Settings(Bytes(*window)) != before);
    QVERIFY(window->Status()->currentMessage().startsWith(QStringLiteral("Mutation")));
    window->Execute(Command::Undo);
    window->Settle();
    QVERIFY(Settings(Bytes(*window)) == before);
    QCOMPARE(window->View().Running, std::uint8_t{0});
  }

  void breedingShowsLiveVariantsBreedsAroundAChoiceAndKeepsTheCentre() {
    window->Execute(Command::Breed);
    window->Settle();
    BreedWindow* breed = window->Breeding();
    QVERIFY(breed);
    for (int i = 0; i < BreedWindow::kVariants; ++i)
      QTRY_VERIFY_WITH_TIMEOUT(!breed->Variant(i)->Picture().isNull(), 20000);
    // A variant's animated values move while it runs: compare what it draws with.
    auto bytesOf = [breed](int index) {
      std::optional<std::vector<std::uint8_t>> bytes;
      breed->TakeVariantBytes(index, [&](std::vector<std::uint8_t> b) { bytes = std::move(b); });
      [&] { QTRY_VERIFY_WITH_TIMEOUT(bytes.has_value(), 20000); }();
      return bytes.value_or(std::vector<std::uint8_t>{});
    };
    const std::vector<int> chosen = DesignOf(bytesOf(0));
    QVERIFY(chosen != DesignOf(bytesOf(BreedWindow::kCentre)));
    QSignalSpy bred(breed, &BreedWindow::Bred);
    QTest::mouseClick(breed->Variant(0), Qt::LeftButton);
    QTRY_COMPARE(bred.count(), 1);
    QCOMPARE(DesignOf(bytesOf(BreedWindow::kCentre)), chosen);
    const std::vector<int> design = chosen;
    QTest::mouseClick(breed->KeepButton(), Qt::LeftButton);
    QTRY_VERIFY(!window->Breeding());
    window->Settle();
    // The kept module runs on in the window, its animated values with it.
    QCOMPARE(test::Read(*window, [](Module& m) { return Design(m); }), design);
    QVERIFY(!window->isWindowModified());  // kept as bred: nothing to save yet
  }

  void closingTheBreedingViewWhileVariantsRunIsClean() {
    window->Execute(Command::Breed);
    window->Settle();
    QVERIFY(window->Breeding());
    window->Breeding()->close();
    QTRY_VERIFY(!window->Breeding());
  }
};

}  // namespace vm

QTEST_MAIN(vm::ExplorationTest)
#include "exploration_test.moc"
