// Unsaved changes: an edit marks the window modified, saving clears the
// mark, and New Module, Open Module and Exit ask "Save changes to NAME?"
// first: Save saves and goes on, Discard goes on, Cancel keeps everything.
// The status bar says whether the module runs and what stopped it.

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/run_status_bar.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {

// Each test gets a fresh window, and a script answers its dialogs. A test first queues the answers
// it will need, then executes a command, lets the window settle and looks at the caption, the
// files and the questions that were asked.
class UnsavedChangesTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  // The directory lives as long as the test object, not one test, so a file saved by one data row
  // is still there in the next.
  QTemporaryDir dir;

  int FactoryCount() {
    return test::Read(*window, [](Module& m) { return static_cast<int>(m.FactoryList.size()); });
  }
  // Leaves exactly one factory in a new module, which the later count of 1 relies on. A failing
  // QVERIFY here returns from this helper, while the calling test goes on.
  void Edit() {
    window->Execute(Command::AddFactory);
    window->Settle();
    QVERIFY(window->isWindowModified());
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill*"));
  }

 private slots:
  void init() {
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  void cleanup() { window.reset(); }

  void anEditMarksTheCaptionAndSavingClearsIt() {
    QVERIFY(!window->isWindowModified());
    Edit();
    // The file name has to be queued before the command runs, because the command takes it when it
    // asks where to save.
    dialogs->files << dir.filePath(QStringLiteral("edited.vmd"));
    window->Execute(Command::SaveModule);
    window->Settle();
    QVERIFY(!window->isWindowModified());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("edited.vmd"))));
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - edited.vmd"));
  }

  void nothingIsAskedWithoutChanges() {
    window->Execute(Command::NewModule);
    window->Settle();
    QVERIFY(dialogs->saveQuestions.isEmpty());
  }

  // Three commands times three choices give nine rows. Both enums travel as int, a type QFETCH can
  // carry without a metatype declaration, and are cast back in the test.
  void commandsThatWouldLoseChangesAsk_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    const struct {
      const char* name;
      Command command;
    } commands[] = {{"new", Command::NewModule}, {"open", Command::OpenModule}, {"exit", Command::Exit}};
    for (const auto& c : commands) {
      const int command = static_cast<int>(c.command);
      QTest::addRow("%s, save", c.name) << command << static_cast<int>(SaveChoice::Save) << true << true;
      QTest::addRow("%s, discard", c.name) << command << static_cast<int>(SaveChoice::Discard) << true << false;
      QTest::addRow("%s, cancel", c.name) << command << static_cast<int>(SaveChoice::Cancel) << false << false;
    }
  }
  void commandsThatWouldLoseChangesAsk() {
    QFETCH(int, command);
    QFETCH(int, choice);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    Edit();
    const QString savedFile = dir.filePath(QStringLiteral("kept.vmd"));
    // An earlier save row may have left this file in the shared directory, which would make the
    // check that nothing was saved fail.
    QFile::remove(savedFile);
    dialogs->saveChoice = static_cast<SaveChoice>(choice);
    // Answers are taken in the order they are queued. Saving an untitled module needs a name
    // before the next module can be opened, so kept.vmd goes ahead of first.vmd.
    if (saved) dialogs->files << savedFile;  // the untitled module's name
    dialogs->files << QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd");
    window->Execute(static_cast<Command>(command));
    // Exit closes the window when it goes on, so the window is settled just when it is still
    // showing.
    if (window->isVisible()) window->Settle();
    // Comparing the whole list checks both the name in the question and that it was asked once.
    QCOMPARE(dialogs->saveQuestions, QStringList{QStringLiteral("Untitled")});
    QCOMPARE(QFileInfo::exists(savedFile), saved);
    switch (static_cast<Command>(command)) {
      case Command::NewModule:
        // A new module has no factory. After Cancel the one added by Edit is still there.
        QCOMPARE(FactoryCount(), goesOn ? 0 : 1);
        QCOMPARE(window->isWindowModified(), !goesOn);
        break;
      case Command::OpenModule:
        // After Cancel the module still has no file, so the expected name is the empty string.
        QCOMPARE(QFileInfo(QString::fromStdString(window->View().ModuleFileName)).fileName(),
                 goesOn ? QStringLiteral("first.vmd") : QString());
        QCOMPARE(window->isWindowModified(), !goesOn);
        break;
      default:
        QCOMPARE(window->isVisible(), !goesOn);
        // For Exit the mark depends on saving, not on going on: Discard closes the window with the
        // mark still set, since nothing cleared it.
        QCOMPARE(window->isWindowModified(), !saved);
        break;
    }
  }

  void theStatusBarShowsTheRunStateAndWhatStoppedIt() {
    QLabel* state = window->Status()->RunState();
    QVERIFY(state->text().startsWith(QStringLiteral("Stopped")));
    QVERIFY(state->text().contains(QStringLiteral("538 x 396")));
    Edit();
    window->Execute(Command::Run);
    // The run state changes after Execute has returned, so the label is polled until it shows the
    // running text.
    QTRY_VERIFY(state->text().startsWith(QStringLiteral("Running, cycle")));
    QVERIFY(state->text().contains(QStringLiteral("cycles/s")));
    window->Execute(Command::DeleteFactory);
    QCOMPARE(window->Status()->currentMessage(), QStringLiteral("Delete stopped the module."));
  }
};

}  // namespace vm

QTEST_MAIN(vm::UnsavedChangesTest)
#include "unsaved_changes_test.moc"
