// The status bar tells the truth and keeps its place: Stopped while a dialog
// holds the module stopped, Running while one edits a copy beside the run; a
// text of any length never widens the window; Ctrl+N and Ctrl+O reach New
// and Open Module.

#include <QAction>
#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "app/run_status_bar.h"
#include "test_window.h"

namespace vm {

class StatusBarTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

 private slots:
  void init() { QVERIFY(test::OpenTestWindow(window, &dialogs)); }
  void cleanup() { window.reset(); }

  void theRunStateWhileADialogIsOpen() {
    struct Case {
      Command command;
      const char* shown;  // how the state text starts while the dialog is open
    } cases[] = {
        {Command::ChangeFactory, "Stopped"},
        {Command::ResizeCanvas, "Stopped"},
        {Command::ModuleSettings, "Running"},  // edits a copy; the module runs on
    };
    dialogs->confirm = false;
    window->Execute(Command::AddFactory);
    window->Runner().Call([](Module& m) { m.SelectedFactory = m.FactoryList[0].get(); });
    for (const Case& c : cases) {
      window->Execute(Command::Run);
      QTRY_VERIFY(window->Status()->RunState()->text().startsWith(QStringLiteral("Running")));
      QString whileOpen;
      dialogs->whileOpen = [&] { whileOpen = window->Status()->RunState()->text(); };
      window->Execute(c.command);
      window->Settle();
      QVERIFY2(whileOpen.startsWith(QLatin1String(c.shown)), qPrintable(whileOpen));
      dialogs->whileOpen = nullptr;
    }
  }

  void aLongTextNeverWidensTheWindow() {
    window->resize(kDesignClientWidth, window->height());
    QTRY_COMPARE(window->width(), kDesignClientWidth);
    const QString longText(400, QLatin1Char('x'));
    window->Status()->NoteStopped(longText);
    window->Status()->RunState()->setText(longText);
    window->Status()->LongRound()->setText(longText);
    window->Status()->LongRound()->show();
    window->Status()->ShowRecording(true);
    QTest::qWait(50);
    QCOMPARE(window->width(), kDesignClientWidth);
    QVERIFY(window->minimumSizeHint().width() <= kDesignClientWidth);
    QCOMPARE(window->Status()->RunState()->toolTip().isEmpty(), false);
  }

  void ctrlNAndCtrlOAskFirstAboutUnsavedChanges() {
    struct Case {
      QKeyCombination key;
      Command command;
    } cases[] = {{Qt::CTRL | Qt::Key_N, Command::NewModule}, {Qt::CTRL | Qt::Key_O, Command::OpenModule}};
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    dialogs->saveChoice = SaveChoice::Cancel;
    window->Execute(Command::AddFactory);
    window->Settle();
    int asked = 0;
    for (const Case& c : cases) {
      QCOMPARE(window->ActionFor(c.command)->shortcut(), QKeySequence(c.key));
      QTest::keyClick(window.get(), c.key.key(), c.key.keyboardModifiers());
      QCOMPARE(dialogs->saveQuestions.size(), ++asked);
    }
  }
};

}  // namespace vm

QTEST_MAIN(vm::StatusBarTest)
#include "status_bar_test.moc"
