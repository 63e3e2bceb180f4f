// The File menu through the main window: round trips of modules and factories,
// Save Image, the caption rule and the failure messages.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "app/app_settings.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "engine/factory_commands.h"
#include "state/interactive.h"
#include "support/temp_dir.h"
#include "test_window.h"

namespace vm {

// Runs File menu commands through a real MainWindow and checks what reaches the disk, the module
// and the user. A test queues file names in dialogs->files, which the scripted dialogs hand out in
// order, then executes commands and calls Settle before it looks at the outcome. Module state is
// changed through Runner().Call and read through test::Read or the window's View(), and the
// notices of the window collect in dialogs->messages. With no name queued, a file dialog counts as
// cancelled.
class FileCommandsTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<test::TempDir> dir;

  QString File(const char* name) { return QString::fromStdString(dir->File(name)); }
  std::size_t FactoryCount() const { return window->View().Factories.size(); }
  // Returns a copy of the canvas's memory block, taken inside test::Read, so it can be compared
  // with a file's bytes after the module has moved on.
  std::vector<std::uint8_t> CanvasBlock() {
    return test::Read(*window, [](Module& m) { return m.canvas.Block(0); });
  }

 private slots:
  // Qt Test calls init() before each test slot and cleanup() after it, even after a failed check,
  // so no test sees the window or files of another.
  void init() {
    dir = std::make_unique<test::TempDir>();
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  void cleanup() {
    // The window goes first, while the folder it may have files in still exists. Left to the
    // destructor, the members would go in reverse order of declaration, the folder before the
    // window.
    window.reset();
    dir.reset();
  }

  void moduleSavedFromTheWindowLoadsBackIdentically() {
    window->Execute(Command::AddFactory);
    window->Execute(Command::AddFactory);
    window->Runner().Call([](Module& m) {
      // Dragged as the mouse does it (a plain click resets the factory).
      TFactory& f = *m.FactoryList[1];
      // The drag runs from x = 3 to x = 20 at the same height. The gesture object carries its
      // state from press to release, so the three calls must share it and keep this order.
      MarkerGesture drag;
      MarkerPress(m, f, drag, MouseButton::Left, false, 3, 3);
      MarkerMove(f, drag, 20, 3);
      MarkerRelease(m, f, drag, false);
      f.rec().Settings.NameEdit.set("B2");
      m.Header.ModTitle.set("Round trip");
    });
    // The bar is set through its widget and the colour below directly in the module, so the saved
    // file has to contain changes from both sides.
    window->Interactive()->Bar(4)->setValue(1234);
    window->Runner().Call([](Module& m) { SetMasterColor(m.Interactive, 3, 0x00102030); });
    dialogs->files << File("one.vmd");
    window->Execute(Command::SaveModule);
    window->Settle();
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - one.vmd"));
    const auto saved = test::ReadBytes(dir->File("one.vmd"));
    // A module file takes 1286 bytes plus 26584 for each factory: two factories give 1286 + 53168
    // = 54454.
    QCOMPARE(saved.size(), std::size_t{1286 + 2 * 26584});

    window->Execute(Command::NewModule);
    window->Settle();
    // Moves the bar off the saved value, so the 1234 checked after opening must come from the
    // file.
    window->Interactive()->Bar(4)->setValue(7);
    dialogs->files << File("one.vmd");
    window->Execute(Command::OpenModule);
    window->Settle();
    QCOMPARE(FactoryCount(), std::size_t{2});
    QCOMPARE(window->Markers().size(), std::size_t{2});
    QCOMPARE(window->Interactive()->Bar(4)->value(), 1234);
    QCOMPARE(MasterColor(window->View().Interactive, 3), Colour{0x00102030});
    dialogs->files << File("two.vmd");
    window->Execute(Command::SaveModuleAs);
    window->Settle();
    // Save As offers the current file's full path as its starting name.
    QCOMPARE(dialogs->saveInitialNames.last(), File("one.vmd"));
    // Opening and saving again must lose and add nothing: the second file equals the first byte
    // for byte.
    QVERIFY(test::ReadBytes(dir->File("two.vmd")) == saved);
    QVERIFY(dialogs->messages.isEmpty());
  }

  void saveModuleWithAKnownNameWritesAtOnce() {
    dialogs->files << File("a.vmd");
    window->Execute(Command::SaveModuleAs);
    window->Settle();
    window->Execute(Command::AddFactory);
    window->Execute(Command::SaveModule);  // no dialog answer needed
    window->Settle();
    // The first save held no factory and took 1286 bytes; 1286 + 26584 = 27870 shows that the
    // second save wrote the same file anew.
    QCOMPARE(test::ReadBytes(dir->File("a.vmd")).size(), std::size_t{1286 + 26584});
  }

  void cancelledDialogsChangeNothing() {
    window->Execute(Command::AddFactory);
    // No file names are queued, so both the open and the save dialog come back cancelled. The
    // caption's star comes from the added factory and must survive the cancelled save.
    window->Execute(Command::OpenModule);
    window->Execute(Command::SaveModule);
    window->Settle();
    QCOMPARE(FactoryCount(), std::size_t{1});
    QVERIFY(window->View().ModuleFileName.empty());
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill*"));  // still untitled, still unsaved
  }

  void anUnreadableModuleIsReportedAndTheCurrentOneStays() {
    window->Execute(Command::AddFactory);
    // Creates the file with no bytes at all, so the two failures differ: missing.vmd cannot be
    // found, while junk.vmd is there but holds no module.
    test::WriteBytes(dir->File("junk.vmd"), {});
    dialogs->files << File("missing.vmd") << File("junk.vmd");
    window->Execute(Command::OpenModule);
    window->Execute(Command::OpenModule);
    window->Settle();
    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("missing.vmd")));
    QVERIFY(dialogs->messages[1].contains(QStringLiteral("junk.vmd")));
    QCOMPARE(FactoryCount(), std::size_t{1});
    QCOMPARE(window->Markers().size(), std::size_t{1});
  }

  void aSaveThatFailsSaysWhichFile() {
    // The parent folders are not created, so the write itself must fail after the dialog has given
    // a name.
    dialogs->files << File("no/such/folder/x.vmd");
    window->Execute(Command::SaveModule);
    window->Settle();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("x.vmd")));
  }

  void factorySavedAndOpenedKeepsItsRecordAndCanvasPlace() {
    window->Execute(Command::AddFactory);
    window->Runner().Call([](Module& m) {
      TFactory& f = *m.FactoryList[0];
      f.rec().Settings.DrawMode = 9;
      // Moves the factory away from where it was added, so equal places at the end speak for the
      // saved position and not for a default one.
      f.Left -= 30;
    });
    window->Settle();
    dialogs->files << File("f.fac");
    window->Execute(Command::SaveFactory);
    window->Settle();
    QVERIFY(test::ReadBytes(dir->File("f.fac")).empty());  // nothing selected: nothing saved
    window->Runner().Call([](Module& m) { m.SelectedFactory = m.FactoryList[0].get(); });
    // The save without a selection may have left its answer in the queue; clearing it makes sure
    // that the next two commands get the two names below.
    dialogs->files.clear();
    dialogs->files << File("f.fac") << File("f.fac");
    window->Execute(Command::SaveFactory);
    window->Execute(Command::OpenFactory);
    window->Settle();
    QCOMPARE(FactoryCount(), std::size_t{2});
    struct Opened {
      int drawMode;
      QPoint at, originalAt;
    };
    // The opened factory is appended, so index 0 is the original and index 1 the copy. Plain
    // values are carried out of test::Read, not references into the module.
    const Opened g = test::Read(*window, [](Module& m) {
      const TFactory& f = *m.FactoryList[0];
      const TFactory& g = *m.FactoryList[1];
      return Opened{g.rec().Settings.DrawMode, QPoint(g.Left, g.Top), QPoint(f.Left, f.Top)};
    });
    QCOMPARE(g.drawMode, 9);
    QCOMPARE(g.at, g.originalAt);
    QCOMPARE(window->Markers().size(), std::size_t{2});
  }

  void aShortFactoryFileIsReported() {
    // The parentheses matter: they make 100 bytes of value 1, where braces would make a list of
    // two bytes. That is far short of the 26584 a factory takes in a module file.
    test::WriteBytes(dir->File("short.fac"), std::vector<std::uint8_t>(100, 1));
    dialogs->files << File("short.fac");
    window->Execute(Command::OpenFactory);
    window->Settle();
    QCOMPARE(FactoryCount(), std::size_t{0});
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("short.fac")));
  }

  void saveImageWritesTheCanvasAsABitmapOthersOpen() {
    // Three different channel values at a spot off the diagonal would show swapped colours,
    // swapped axes or an upside-down picture.
    window->Runner().Call([](Module& m) { m.canvas.WritePixel(0, 1, 2, 250, 10, 5); });
    window->Execute(Command::Run);
    dialogs->files << File("pic.bmp");
    window->Execute(Command::SaveImage);
    window->Settle();
    QCOMPARE(+window->View().Running, 1);  // saving does not stop the module
    // The file is the memory block byte for byte, and QImage opens it below, so the block includes
    // the bitmap headers. No factory was added, so nothing paints between the save and this
    // comparison.
    QVERIFY(test::ReadBytes(dir->File("pic.bmp")) == CanvasBlock());
    QImage image(File("pic.bmp"));
    QCOMPARE(image.size(), QSize(window->View().CanvasWidth, window->View().CanvasHeight));
    QCOMPARE(image.pixelColor(1, 2), QColor(250, 10, 5));
  }

  void updateWallpaperWritesVmswallIntoTheDataFolderAndSaysWhereItIs() {
    window->Runner().Call([](Module& m) { m.canvas.WritePixel(0, 0, 0, 1, 2, 3); });
    window->Execute(Command::UpdateWallpaper);
    window->Settle();
    const QString file = QDir(AppSettings::DataFolder()).filePath(QStringLiteral("vmswall.bmp"));
    QVERIFY(test::ReadBytes(file.toStdString()) == CanvasBlock());
    // No desktop to install it on here: one notice names the file.
    QCOMPARE(dialogs->messages.size(), 1);
    // The notice belongs to the first update; the second one below must leave the count at 1.
    QVERIFY(dialogs->messages[0].contains(file));
    window->Execute(Command::UpdateWallpaper);
    window->Settle();
    QCOMPARE(dialogs->messages.size(), 1);
  }

  void exampleModuleOpensAndRunsByItself() {
    window->OpenModulePath(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd"));
    window->Settle();
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(+window->View().Running, 1);
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - first.vmd"));
    // Cycles pass in their own time, so this polls until the count is above 5 and does not expect
    // it right after Settle.
    QTRY_VERIFY(window->View().CycleCount > 5);
  }

  void playExampleShowsItsBarsAndRuns() {
    window->OpenModulePath(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/play.vmd"));
    window->Settle();
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(window->Interactive()->isVisible());
    QCOMPARE(window->Interactive()->Description(0)->text(), QStringLiteral("Speed"));
    // The position is stored in the example file, so a change to that file's first bar has to be
    // followed here.
    QCOMPARE(window->Interactive()->Bar(0)->value(), 8000);
    QCOMPARE(+window->View().Running, 1);
  }

  void openingShowsTheToolWindowsAndReadOnlyCreditsTheModuleAsks() {
    window->Runner().Call([](Module& m) {
      // These flags are saved with the module and take effect when it is opened, which is why it
      // is saved, replaced by a new one and opened again.
      m.Header.AutoInteractive = 1;
      m.Header.AutoColor = 1;
      m.Header.AutoCredits = 1;
      m.Header.ModTitle.set("Kept");
    });
    dialogs->files << File("auto.vmd");
    window->Execute(Command::SaveModule);
    window->Execute(Command::NewModule);
    window->Settle();
    // Tries to change the title from within the credits dialog; as the dialog is read-only, the
    // module must still say Kept at the end.
    dialogs->editCredits = [](TModuleHeader& h) { h.ModTitle.set("Changed"); };
    window->OpenModulePath(File("auto.vmd"));
    window->Settle();
    QVERIFY(window->Interactive()->isVisible());
    QVERIFY(window->MasterColors()->isVisible());
    // Comparing the whole list checks two things: the credits came up exactly once, and they were
    // read-only.
    QCOMPARE(dialogs->creditsReadOnly, QList<bool>{true});
    QCOMPARE(test::Read(*window, [](Module& m) { return m.Header.ModTitle.str(); }), std::string("Kept"));
  }
};

}  // namespace vm

QTEST_MAIN(vm::FileCommandsTest)
#include "file_commands_test.moc"
