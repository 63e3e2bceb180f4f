// A failing factory round as the window reports it: the error's own text in
// the message box, and for a picture that cannot be opened the file and the
// reason on a second line under it.

#include <QTest>

#include "engine/run_commands.h"
#include "support/temp_dir.h"
#include "test_window.h"

namespace vm {

class FactoryErrorMessageTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

 private slots:
  void init() { QVERIFY(test::OpenTestWindow(window, &dialogs)); }
  void cleanup() { window.reset(); }

  void aMissingPictureKeepsTheErrorTextAndNamesTheFileBesideIt() {
    test::TempDir dir;
    const std::string missing = dir.File("gone.bmp");
    window->Execute(Command::AddFactory);
    window->Settle();
    window->Runner().Call([&](Module& m) {
      TFactorySettings& s = m.FactoryList[0]->rec().Settings;
      s.DrawMode = 29;  // "Bitmap"
      s.DrawStrength6.set(missing);
      s.NameEdit.set("Pic");
    });
    window->Execute(Command::Run);
    QTRY_COMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0],
             QStringLiteral("Opening file exception in factory (Pic). Factory will be disabled."));
    QCOMPARE(dialogs->details, QStringList{QString::fromStdString(missing + ": the file does not exist")});
    window->Execute(Command::Stop);
    window->Settle();
    QCOMPARE(dialogs->messages.size(), 1);  // the factory is shut down after its first failure
  }
};

}  // namespace vm

QTEST_MAIN(vm::FactoryErrorMessageTest)
#include "factory_error_message_test.moc"
