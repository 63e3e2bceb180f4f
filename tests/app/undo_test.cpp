// Undo and Redo in the main window: every change to the module, taken back,
// leaves the module file's bytes as they were before it, and made again, as
// they were after it; the Module menu names the change; a module replaced by
// another cannot be undone into.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "app/factory_marker.h"
#include "app/master_colors_window.h"
#include "app/run_status_bar.h"
#include "engine/factory_commands.h"
#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "engine/run_commands.h"
#include "platform/silent_host.h"
#include "test_window.h"

namespace vm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The module as it would be saved, which makes a comparison of bytes cover whatever the file holds
// without naming the fields.
Bytes FileBytes(MainWindow& w) {
  return test::Read(w, [](Module& m) { return ModuleFileBytes(m); });
}

// A change as the user makes it, and the name the menu gives it.
struct Change {
  // The name tags the data row; the label is what the menu shows after "Undo" or "Redo".
  const char* name;
  QString label;
  std::function<void(MainWindow&, test::ScriptedDialogs&)> make;
};

// Press, move with the left button held, release, in the marker's own coordinates. The move is
// delivered at once, before the release.
void Drag(FactoryMarker* marker, QPoint by) {
  const QPoint from(5, 5), to = from + by;
  QTest::mousePress(marker, Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), marker->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(marker, &move);
  QTest::mouseRelease(marker, Qt::LeftButton, {}, to);
}

// Gives null if no marker has the caption; where two share it, the first is taken.
FactoryMarker* MarkerNamed(MainWindow& w, const std::string& caption) {
  for (FactoryMarker* m : w.Markers())
    if (m->Caption() == caption) return m;
  return nullptr;
}

// The folder is static, so it lasts until the program ends: initTestCase writes the file once and
// the "open factory" change reads it later.
QString FactoryFile() {
  static QTemporaryDir dir;
  return dir.filePath(QStringLiteral("one.vmf"));
}

// The labels rely on MakeModule: bbb is selected, so commands on the selected factory name it.
// Swatches count from 0 but their label from 1, so swatch 2 gives "Master Color 3". A new entry
// must alter the file's bytes, or its row fails.
const std::vector<Change>& Changes() {
  static const std::vector<Change> changes{
      {"add", QStringLiteral("Add 000"), [](MainWindow& w, auto&) { w.Execute(Command::AddFactory); }},
      {"duplicate", QStringLiteral("Duplicate bbb"),
       [](MainWindow& w, auto&) { w.Execute(Command::DuplicateFactory); }},
      {"delete", QStringLiteral("Delete bbb"), [](MainWindow& w, auto&) { w.Execute(Command::DeleteFactory); }},
      {"shift up", QStringLiteral("Shift Up bbb"), [](MainWindow& w, auto&) { w.Execute(Command::ShiftUp); }},
      {"shift down", QStringLiteral("Shift Down bbb"), [](MainWindow& w, auto&) { w.Execute(Command::ShiftDown); }},
      {"ignore interactive", QStringLiteral("Ignore Interactive Toggle bbb"),
       [](MainWindow& w, auto&) { w.Execute(Command::IgnoreInteractiveToggle); }},
      {"randomize locations", QStringLiteral("Randomize Locations"),
       [](MainWindow& w, auto&) { w.Execute(Command::RandomizeLocations); }},
      {"mutate", QStringLiteral("Mutation"), [](MainWindow& w, auto&) { w.Execute(Command::Mutate); }},
      {"master colour", QStringLiteral("Master Color 3"),
       [](MainWindow& w, auto&) { w.MasterColors()->PickSwatchColor(2); }},
      {"module settings", QStringLiteral("Module Settings"),
       [](MainWindow& w, test::ScriptedDialogs& d) {
         // Set before the command, which asks for the answer while it runs.
         d.editSettings = [](ModuleSettingsCopy& copy, QString&) { copy.header.ScreenUpdateRate = 7; };
         w.Execute(Command::ModuleSettings);
       }},
      {"module credits", QStringLiteral("Module Credits"),
       [](MainWindow& w, test::ScriptedDialogs& d) {
         d.editCredits = [](TModuleHeader& h) { h.ModTitle.set("Other"); };
         w.Execute(Command::ModuleCredits);
       }},
      {"resize canvas", QStringLiteral("Resize Canvas"),
       [](MainWindow& w, test::ScriptedDialogs& d) {
         d.newWidth = 210;
         d.newHeight = 150;
         w.Execute(Command::ResizeCanvas);
       }},
      {"factory settings", QStringLiteral("Change bbb"),
       [](MainWindow& w, test::ScriptedDialogs& d) {
         d.onFactorySettings = [](Module&, TFactory& f) { f.rec().Settings.MirrorHorz = 1; };
         w.Execute(Command::ChangeFactory);
       }},
      {"marker drag", QStringLiteral("Move ccc"),
       [](MainWindow& w, auto&) { Drag(MarkerNamed(w, "ccc"), QPoint(20, 10)); }},
      {"open factory", QStringLiteral("Open Factory one.vmf"),
       [](MainWindow& w, test::ScriptedDialogs& d) {
         // The path is queued for the file dialog; the label shows just the file name, without its
         // folder.
         d.files << FactoryFile();
         w.Execute(Command::OpenFactory);
       }},
  };
  return changes;
}

}  // namespace

// init gives each test, and each data row, a window and module of its own, so no change is left
// over from the one before.
class UndoTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;
  test::ScriptedDialogs* dialogs = nullptr;

  QAction* UndoItem() { return window->ActionFor(Command::Undo); }
  QAction* RedoItem() { return window->ActionFor(Command::Redo); }

  // Three factories, aaa, bbb (selected) and ccc, on a stopped module, and
  // nothing to undo.
  void MakeModule() {
    // Works on the module directly instead of through commands. The host is then told that the
    // factories changed, so that the window's markers can follow.
    window->Runner().Call([](Module& m) {
      for (const char* name : {"aaa", "bbb", "ccc"}) {
        TFactory& f = AddFactory(m, 538, 396);
        f.rec().Settings.NameEdit.set(name);
        // The list already holds the new factory, so the three are shifted by 40, 80 and 120 and
        // their markers do not lie on top of each other.
        f.Left += 40 * static_cast<int>(m.FactoryList.size());
        ResetFactory(m, f);
      }
      m.SelectedFactory = m.FactoryList[1].get();
      m.host().FactoriesChanged();
    });
    window->Settle();
    // Comes last, so that a test starts with an empty history and its first change is the only one
    // to undo.
    window->Undo().Clear();
  }

 private slots:
  void initTestCase() {
    // A module without a window is enough to write the factory file that one of the changes opens.
    SilentHost host;
    Module m(host);
    TFactory& f = AddFactory(m, 100, 100);
    f.rec().Settings.NameEdit.set("one");
    QVERIFY(SaveFactoryFile(m, f, FactoryFile().toStdString()));
  }

  void init() {
    QVERIFY(test::OpenTestWindow(window, &dialogs));
    MakeModule();
  }
  void cleanup() { window.reset(); }

  void eachChangeUndoneGivesTheBytesBeforeAndRedoneTheBytesAfter_data() {
    // The rows carry an index, as a column's type must be known to Qt's meta-type system, which an
    // int is and Change is not.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Changes().size(); ++i) QTest::newRow(Changes()[i].name) << static_cast<int>(i);
  }
  void eachChangeUndoneGivesTheBytesBeforeAndRedoneTheBytesAfter() {
    QFETCH(int, index);
    const Change& change = Changes()[static_cast<std::size_t>(index)];
    QVERIFY(!UndoItem()->isEnabled());
    const Bytes before = FileBytes(*window);
    change.make(*window, *dialogs);
    window->Settle();
    const Bytes after = FileBytes(*window);
    // A change that did nothing would make the comparisons after Undo and Redo meaningless.
    QVERIFY(after != before);
    QCOMPARE(UndoItem()->text(), QStringLiteral("Und&o ") + change.label);
    QVERIFY(UndoItem()->isEnabled());
    QVERIFY(!RedoItem()->isEnabled());

    window->Execute(Command::Undo);
    window->Settle();
    QVERIFY(FileBytes(*window) == before);
    QCOMPARE(RedoItem()->text(), QStringLiteral("Re&do ") + change.label);
    // The status bar gets the plain text, without the ampersand that marks the access key in the
    // menu.
    QCOMPARE(window->Status()->currentMessage(), QStringLiteral("Undo ") + change.label);
    // The single change is taken back, so the item is disabled and loses the name of the change.
    QVERIFY(!UndoItem()->isEnabled());
    QCOMPARE(UndoItem()->text(), QStringLiteral("Und&o"));
    // Going back to the first bytes does not count as saved: the window stays marked as modified.
    QVERIFY(window->isWindowModified());

    window->Execute(Command::Redo);
    window->Settle();
    QVERIFY(FileBytes(*window) == after);
    QCOMPARE(UndoItem()->text(), QStringLiteral("Und&o ") + change.label);
    QVERIFY(!RedoItem()->isEnabled());
    // The markers stand for the restored factories.
    QCOMPARE(window->Markers().size(), window->View().Factories.size());
  }

  void changesAreTakenBackInTurnAndANewChangeDropsWhatWasUndone() {
    // Holds the start at index 0, then the state after each command: 1 after adding, 2 after
    // shifting up, 3 after deleting.
    std::vector<Bytes> states{FileBytes(*window)};
    for (Command c : {Command::AddFactory, Command::ShiftUp, Command::DeleteFactory}) {
      window->Execute(c);
      window->Settle();
      states.push_back(FileBytes(*window));
    }
    // The current state is states[3], so the first Undo must give states[2] and the last one
    // states[0].
    for (int i = 2; i >= 0; --i) {
      window->Execute(Command::Undo);
      window->Settle();
      QVERIFY(FileBytes(*window) == states[static_cast<std::size_t>(i)]);
    }
    window->Execute(Command::Redo);
    window->Settle();
    QVERIFY(FileBytes(*window) == states[1]);
    window->Execute(Command::RandomizeLocations);
    window->Settle();
    QVERIFY(!RedoItem()->isEnabled());
    // Only the redone addition and the new randomizing remain; the shift and the deletion, still
    // undone at that point, are dropped.
    QCOMPARE(window->Undo().Stack().count(), 2);
  }

  void aCancelledDialogAndAClickWithoutDragAreNoChange() {
    // Both dialogs are cancelled. The edit set below would change the module if it were accepted,
    // so an empty history shows that the cancel was respected.
    dialogs->confirm = false;
    dialogs->editSettings = [](ModuleSettingsCopy& copy, QString&) { copy.header.ScreenUpdateRate = 7; };
    window->Execute(Command::ModuleSettings);
    window->Execute(Command::ResizeCanvas);
    window->Settle();
    // Press and release at the same point select the marker without moving it, which must leave no
    // entry.
    QTest::mouseClick(MarkerNamed(*window, "aaa"), Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(window->Undo().Stack().undoText(), QString());
    QCOMPARE(window->Undo().Stack().count(), 0);
  }

  void undoKeepsARunningModuleRunningAndItsName() {
    window->Execute(Command::DeleteFactory);
    window->Execute(Command::Run);
    window->Settle();
    // The name is given after the deletion, so the state from before it does not have this name.
    // Undo must bring back the factory yet keep the present name and the running state.
    window->Runner().Call([](Module& m) { m.ModuleFileName = "/somewhere/named.vmd"; });
    window->Execute(Command::Undo);
    window->Settle();
    QCOMPARE(window->View().Running, std::uint8_t{1});
    QCOMPARE(window->View().ModuleFileName, std::string("/somewhere/named.vmd"));
    QCOMPARE(window->View().Factories.size(), std::size_t{3});
  }

  void thePictureStaysUnlessTheCanvasChangesSize() {
    // One pixel in a known colour stands for the whole picture.
    auto paint = [](Module& m) { m.canvas.WritePixel(0, 7, 5, 10, 20, 30); };
    auto painted = [](Module& m) { return m.canvas.ReadPixel(0, 7, 5) == RGB{10, 20, 30}; };
    window->Runner().Call(paint);
    window->Execute(Command::DeleteFactory);
    window->Execute(Command::Undo);
    window->Settle();
    QVERIFY(test::Read(*window, painted));
    dialogs->newWidth = 210;
    window->Execute(Command::ResizeCanvas);
    window->Settle();
    // Painted again after the resize, so that the pixel is there just before the Undo that changes
    // the canvas size back and drops the picture.
    window->Runner().Call(paint);
    window->Execute(Command::Undo);
    window->Settle();
    QVERIFY(!test::Read(*window, painted));
  }

  void anotherModuleCannotBeUndoneInto() {
    window->Execute(Command::AddFactory);
    window->Settle();
    // Shows that there was something to undo, so the disabled item below is the work of the new
    // module.
    QVERIFY(UndoItem()->isEnabled());
    window->Execute(Command::NewModule);
    window->Settle();
    QVERIFY(!UndoItem()->isEnabled());
    // A fresh change, so that opening a file is tested on a history that is not already empty.
    window->Execute(Command::AddFactory);
    window->Settle();
    window->OpenModulePath(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd"));
    window->Settle();
    QVERIFY(!UndoItem()->isEnabled());
  }

  void anAmpersandInAFactoryNameIsNoAccessKey() {
    window->Runner().Call([](Module& m) { m.SelectedFactory->Caption = "a&b"; });
    window->Execute(Command::DeleteFactory);
    window->Settle();
    // In a menu text a single ampersand marks the next letter as the access key; doubled, it is
    // shown as one: "a&b" becomes "a&&b".
    QCOMPARE(UndoItem()->text(), QStringLiteral("Und&o Delete a&&b"));
  }

  void theKeysLeaveCtrlZToShiftDown() {
    // Ctrl+Z belongs to Shift Down, so Undo is on Alt+Backspace; giving Undo the usual key would
    // make the two collide.
    QCOMPARE(UndoItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    QCOMPARE(RedoItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(window->ActionFor(Command::ShiftDown)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  }
};

}  // namespace vm

QTEST_MAIN(vm::UndoTest)
#include "undo_test.moc"
