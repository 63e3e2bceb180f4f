// The trace window, the Interactive Controls and Master Colors windows, their
// menu toggles and check marks, where they open and how they keep out of the
// way of dialogs.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/app_settings.h"
#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "app/trace_window.h"
#include "engine/factory_commands.h"
#include "state/interactive.h"
#include "test_window.h"

namespace vm {

// Drives a shown main window the way a user and a running module would: through commands, menu
// actions, mouse events and calls on the runner. It then checks the trace, Interactive Controls
// and Master Colors windows against the module's own state. Each test starts from a fresh window.
// Module state is changed and read between cycles through the runner, while the scripted dialogs
// give the answers a user would. Work that crosses between module and window is waited for with
// Settle, Flush or a QTRY macro before it is checked.
class ToolWindowsTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  // Owns the window under test. The scripted dialogs are handed over to it, so the dialogs pointer
  // is good only until cleanup resets this one; init sets both anew.
  std::unique_ptr<MainWindow> window;

  // The value is a copy taken between two cycles. While the module runs it may be out of date on
  // return, so tests compare it with "greater than" or read something that has come to rest.
  template <class F>
  auto Read(F f) {
    return test::Read(*window, f);
  }

 private slots:
  void init() {
    // As before the first start: the tool windows open beside the main window.
    for (const char* name : {"Interactive", "MColorForm"}) AppSettings::SetToolWindowPlace(name, std::nullopt);
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  // Qt Test calls this after each test function, a failed one too, so no window lives on into the
  // next test.
  void cleanup() { window.reset(); }

  void traceWindowKeepsTheLast2001Lines() {
    window->Runner().Call([](Module& m) {
      for (int i = 0; i < 2500; ++i) m.AddTraceItem("line " + std::to_string(i));
    });
    // Brings the lines over to the list now; the counts below rely on it.
    window->Trace()->Flush();
    QListWidget* list = window->Trace()->List();
    QCOMPARE(list->count(), 2001);
    QCOMPARE(list->item(0)->text(), QStringLiteral("line 499"));
    QCOMPARE(list->item(2000)->text(), QStringLiteral("line 2499"));
    // The module keeps a log of its own beside the window's list. It has the same limit, and the
    // Clear button has to empty both.
    auto logged = [](Module& m) { return m.Trace.Lines().size(); };
    QCOMPARE(Read(logged), std::size_t{2001});
    window->Trace()->ClearButton()->click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(Read(logged), std::size_t{0});
    window->Trace()->ClearButton()->click();  // on an empty list: nothing
    QCOMPARE(list->count(), 0);
  }

  void traceLinesArriveWhileTheWindowIsHidden() {
    QVERIFY(!window->Trace()->isVisible());
    window->Runner().Call([](Module& m) { m.Header.GeneralTrace = 1; });
    window->Execute(Command::Run);
    // The lines come from cycles on the module's thread, so the count is polled rather than read
    // once.
    QTRY_VERIFY(window->Trace()->List()->count() > 2);
    QVERIFY(window->Trace()->List()->item(0)->text().startsWith(QStringLiteral("Cycle: ")));
    window->Execute(Command::Stop);
    window->Settle();
  }

  void menuTogglesShowAndHideEachToolWindow() {
    struct Toggle {
      Command command;
      QWidget* w;
    } toggles[] = {{Command::ToggleInteractiveControls, window->Interactive()},
                   {Command::ToggleMasterColors, window->MasterColors()},
                   {Command::ShowTrace, window->Trace()}};
    // Each command runs twice, from hidden to shown and back. The first check makes sure that the
    // window starts hidden, without which the two steps would prove nothing.
    for (const Toggle& t : toggles) {
      QVERIFY(!t.w->isVisible());
      window->Execute(t.command);
      QVERIFY(t.w->isVisible());
      window->Execute(t.command);
      QVERIFY(!t.w->isVisible());
    }
  }

  void interactiveBarsStartAt50AndShowTheModulesDescriptions() {
    for (int i = 0; i < 16; ++i) {
      QCOMPARE(window->Interactive()->Bar(i)->value(), 50);
      QCOMPARE(window->Interactive()->Bar(i)->maximum(), 32767);
    }
    QCOMPARE(window->Interactive()->Bar(0)->pageStep(), 333);
    // Stands in for the user's edits in the settings dialog. The descriptions lie in two arrays,
    // and the second goes on where the first ends: InteractDesc2[0] belongs to bar 8, counted from
    // 0.
    dialogs->editSettings = [](ModuleSettingsCopy& c, QString&) {
      c.header.InteractDesc[1].set("Size");
      c.trailer.InteractDesc2[0].set("Hue");
    };
    window->Execute(Command::ModuleSettings);
    window->Settle();
    QCOMPARE(window->Interactive()->Description(1)->text(), QStringLiteral("Size"));
    QCOMPARE(window->Interactive()->Description(8)->text(), QStringLiteral("Hue"));
  }

  void scrollingFeedsTheValueToTheRunningModule() {
    window->Execute(Command::Run);
    window->Settle();
    // Bars count from 0 and the module's interactive values from 1, so Bar(2) feeds value 3.
    window->Interactive()->Bar(2)->setValue(4000);
    window->Settle();
    const std::int32_t scrolledAt = Read([](Module& m) { return m.CycleCount; });
    QCOMPARE(Read([](Module& m) { return InteractiveValue(m.Interactive, 3); }), std::int16_t{4000});
    // The run goes on with the new value.
    QTRY_VERIFY(Read([](Module& m) { return m.CycleCount; }) > scrolledAt);
    // The value must also have reached the window's view of the module, and the bar must not have
    // been moved back by it.
    QCOMPARE(InteractiveValue(window->View().Interactive, 3), std::int16_t{4000});
    QCOMPARE(window->Interactive()->Bar(2)->value(), 4000);
    window->Execute(Command::Stop);
    window->Settle();
  }

  void aFactoryTiedToABarFollowsItWhileRunning() {
    window->Execute(Command::AddFactory);
    window->Runner().Call([](Module& m) {
      TFactorySettings& s = m.FactoryList[0]->rec().Settings;
      TValueControl c = s.DrawStrength1.control;
      // Parm1 and Parm2 are the values at the two ends of the bar. With 0 and 100, the bar at its
      // maximum of 32767 has to give 100.
      c.ValueChangeType = 5;  // "Interactive 1"
      c.Parm1 = 0;
      c.Parm2 = 100;
      s.DrawStrength1.control = c;
    });
    window->Execute(Command::Run);
    window->Interactive()->Bar(0)->setValue(32767);
    // The label follows only when a cycle has worked out the new value, hence the polling. Once it
    // shows 100, the factory's own value can be read directly.
    QTRY_COMPARE(window->Interactive()->ValueLabel(0)->text(), QStringLiteral("100"));
    QCOMPARE(Read([](Module& m) { return int{m.FactoryList[0]->rec().Settings.DrawStrength1.value}; }), 100);
    window->Execute(Command::Stop);
    window->Settle();
  }

  void valueLabelsAndStepsFollowTheCore() {
    // Value 5 is bar 4, counted from 0. The range 0 to 100 also sets the bar's step: 32767 / 100
    // is 327 in whole numbers, so one step moves the value by about one.
    window->Runner().Call([](Module& m) { ShowInteractiveValue(m.Interactive, 5, 42, 0, 100, true); });
    window->Settle();
    QCOMPARE(window->Interactive()->ValueLabel(4)->text(), QStringLiteral("42"));
    QCOMPARE(window->Interactive()->Bar(4)->singleStep(), 327);
  }

  void swatchColourDialogStartsFromTheLastChoiceAndCancelKeepsTheSwatch() {
    MasterColorsWindow* w = window->MasterColors();
    dialogs->color = 0x00010203;
    auto masterColor = [this](int n) { return Read([n](Module& m) { return MasterColor(m.Interactive, n); }); };
    // Swatches count from 0 and master colours from 1: swatch 2 sets colour 3.
    w->PickSwatchColor(2);
    QCOMPARE(masterColor(3), Colour{0x00010203});
    // From here the colour dialog is cancelled, so colour 5 has to stay white.
    dialogs->confirm = false;
    w->PickSwatchColor(4);
    QCOMPARE(masterColor(5), Colour{0x00FFFFFF});
    // The second dialog starts from the colour chosen in the first, not from the white of the
    // swatch it was opened for.
    QCOMPARE(dialogs->colorStarts, (QList<Colour>{0x00FFFFFF, 0x00010203}));
    // A release over a swatch opens the dialog.
    dialogs->confirm = true;
    // The lowest byte of a Colour is red and the third is blue, so 0x00AA0000 is the QColor (0, 0,
    // 0xAA) expected below.
    dialogs->color = 0x00AA0000;
    w->show();
    QTest::mouseClick(w->Swatch(7), Qt::LeftButton);
    QCOMPARE(w->Swatch(7)->palette().color(QPalette::Window), QColor(0, 0, 0xAA));  // at once
    QCOMPARE(masterColor(8), Colour{0x00AA0000});
    window->Settle();
    // Checked again once the module has taken the colour, so that an update coming back does not
    // undo the swatch.
    QCOMPARE(w->Swatch(7)->palette().color(QPalette::Window), QColor(0, 0, 0xAA));
  }

  void captionDragMovesAndDoubleClickHides() {
    MasterColorsWindow* w = window->MasterColors();
    w->show();
    auto* caption = w->findChild<QLabel*>();
    QVERIFY(caption);
    const QPoint start = w->pos();
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(10, 5));
    // For a move, the button that caused the event is none, while the left one is given as held
    // down. The way from (10, 5) to (40, 25) is the (30, 20) the window must travel.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), caption->mapToGlobal(QPointF(40, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &move);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(40, 25));
    QCOMPARE(w->pos(), start + QPoint(30, 20));
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(!w->isVisible());
  }

  void toolWindowsOpenBesideTheMainWindowThenWhereTheUserLeftThem() {
    const QRect screen = window->screen()->availableGeometry();
    // Leaves 300 pixels free on each side of the main window, room for a tool window to open
    // beside it without overlap.
    window->move(screen.left() + 300, screen.top() + 40);
    window->resize(screen.width() - 600, 300);
    // The window manager may carry out the move later; the tool windows are placed only after it
    // has.
    QTRY_COMPARE(window->frameGeometry().left(), screen.left() + 300);
    for (QWidget* tool :
         {static_cast<QWidget*>(window->Interactive()), static_cast<QWidget*>(window->MasterColors())}) {
      tool->show();
      QVERIFY2(!tool->frameGeometry().intersects(window->frameGeometry()), qPrintable(tool->objectName()));
      QVERIFY(screen.contains(tool->frameGeometry()));
      // An odd little offset tells the place the user chose from the one the window would open at
      // by itself.
      tool->move(tool->pos() + QPoint(7, 9));
      const QPoint left = tool->pos();
      tool->hide();
      tool->show();
      QCOMPARE(tool->pos(), left);
    }
    QVERIFY(window->Interactive()->x() < window->x());   // Interactive Controls on the left
    QVERIFY(window->MasterColors()->x() > window->x());  // Master Colors on the right
  }

  // A window manager stacks a tool window above its transient parent only;
  // one that asks to stay on top covers every other window. While a modal
  // dialog is open the tool windows step aside, unless the dialog is their own.
  void noToolWindowCoversAModalDialog() {
    QWidget* tools[] = {window->Interactive(), window->MasterColors(), window->Trace()};
    for (QWidget* tool : tools) {
      tool->show();
      // The native window, and with it windowHandle() and its transient parent, exists only once
      // the tool window has been shown.
      QVERIFY(QTest::qWaitForWindowExposed(tool));
      QVERIFY2(tool->windowFlags().testFlag(Qt::Tool), qPrintable(tool->objectName()));
      QCOMPARE(tool->windowHandle()->transientParent(), window->windowHandle());
    }
    // exec() blocks until the dialog closes, so the check is queued beforehand and runs inside the
    // dialog's own event loop, then closes it. The flag shows that the check was really reached.
    auto checkWhileOpen = [&](QDialog& dialog, const std::function<void()>& check) {
      bool checked = false;
      QTimer::singleShot(0, &dialog, [&] {
        QTRY_VERIFY(dialog.isVisible());
        check();
        checked = true;
        dialog.reject();
      });
      dialog.exec();
      QVERIFY(checked);
    };
    const QPoint interactiveAt = window->Interactive()->pos();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vistamill"), QStringLiteral("Save changes?"),
                    QMessageBox::Cancel, window.get());
    checkWhileOpen(box, [&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->windowFlags().testFlag(Qt::WindowStaysOnTopHint), qPrintable(top->objectName()));
      QVERIFY(!window->Interactive()->isVisible());
      QVERIFY(!window->MasterColors()->isVisible());
    });
    // The windows come back after the dialog has closed, not necessarily before exec() returns.
    // They must return to where they were, which is why the position was noted.
    QTRY_VERIFY(window->Interactive()->isVisible());
    QVERIFY(window->MasterColors()->isVisible());
    QCOMPARE(window->Interactive()->pos(), interactiveAt);
    // The colour dialog of the Master Colors window is its own.
    QDialog own(window->MasterColors());
    checkWhileOpen(own, [&] { QVERIFY(window->MasterColors()->isVisible()); });
    // A window the user hid stays hidden after the dialog.
    window->Interactive()->hide();
    QMessageBox again(QMessageBox::Question, QStringLiteral("Vistamill"), QStringLiteral("Again?"), QMessageBox::Cancel,
                      window.get());
    checkWhileOpen(again, [] {});
    // That a window stays hidden cannot be polled for, so the test gives the return of the windows
    // time to happen. Master Colors being visible again shows that it did.
    QTest::qWait(50);
    QVERIFY(!window->Interactive()->isVisible());
    QVERIFY(window->MasterColors()->isVisible());
  }

  void interactiveControlsShowTheBarsTheModuleReadsOrDescribesWithTheirDescriptions() {
    InteractiveWindow* tool = window->Interactive();
    // The rows the window would show, counted from 0 in rising order. RowShown answers while the
    // window itself is hidden, whereas isVisible() is false for every bar until tool->show().
    auto shown = [tool] {
      QList<int> rows;
      for (int i = 0; i < kInteractiveCount; ++i)
        if (tool->RowShown(i)) rows << i;
      return rows;
    };
    QCOMPARE(shown(), QList<int>{});
    window->Runner().Call([](Module& m) {
      TFactory& f = AddFactory(m, 538, 396);
      TValueParam& p = f.rec().Settings.DrawStrength1;
      TValueControl c = p.control;
      c.ValueChangeType = 7;  // "Interactive 3"
      p.control = c;
      // Duplicate and Delete Factory below work on the selected factory. As the factory is added
      // directly and not by a command, the host is also told of the change here.
      m.SelectedFactory = &f;
      m.host().FactoriesChanged();
    });
    window->Settle();
    dialogs->editSettings = [](ModuleSettingsCopy& c, QString&) { c.trailer.InteractDesc2[3].set("Hue"); };
    window->Execute(Command::ModuleSettings);
    window->Settle();
    // Row 2 is there because a factory reads Interactive 3, row 11 because InteractDesc2[3]
    // describes it (8 + 3). A bar that is read but not described shows its own name.
    QCOMPARE(shown(), (QList<int>{2, 11}));
    QCOMPARE(tool->Description(2)->text(), QStringLiteral("Interactive 3"));
    QCOMPARE(tool->Description(11)->text(), QStringLiteral("Hue"));
    tool->show();
    QVERIFY(tool->Bar(2)->isVisible());
    QVERIFY(!tool->Bar(0)->isVisible());
    tool->ShowAll()->setChecked(true);
    QCOMPARE(shown().size(), kInteractiveCount);
    QVERIFY(tool->Bar(0)->isVisible());
    tool->ShowAll()->setChecked(false);
    // A duplicate reads the same bar; with both deleted, only the description is left.
    window->Execute(Command::DuplicateFactory);
    window->Execute(Command::DeleteFactory);
    window->Settle();
    QCOMPARE(shown(), (QList<int>{2, 11}));
    // Selects the one factory left, so that the second delete has something to act on.
    window->Runner().Call([](Module& m) { m.SelectedFactory = m.FactoryList[0].get(); });
    window->Execute(Command::DeleteFactory);
    window->Settle();
    QCOMPARE(shown(), QList<int>{11});
    // A new module reads and describes none of them.
    window->Execute(Command::NewModule);
    window->Settle();
    QCOMPARE(shown(), QList<int>{});
  }

  void aToolWindowAModuleShowedGoesWithIt() {
    const QString play = QStringLiteral(VISTAMILL_EXAMPLES_DIR "/play.vmd");
    const QString first = QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd");
    QWidget* tool = window->Interactive();
    window->OpenModulePath(play);  // asks for its interactive controls
    window->Settle();
    QVERIFY(tool->isVisible());
    window->OpenModulePath(first);
    window->Settle();
    QVERIFY(!tool->isVisible());
    // Shown again by the user, it is the user's.
    window->OpenModulePath(play);
    window->Settle();
    // The first toggle hides the window and the second shows it again. It looks the same as
    // before, but now the user has asked for it, so the next module must not take it away.
    window->Execute(Command::ToggleInteractiveControls);
    window->Execute(Command::ToggleInteractiveControls);
    window->OpenModulePath(first);
    window->Settle();
    QVERIFY(tool->isVisible());
  }

  void theViewsMenuChecksTheToolWindowsThatAreShown() {
    QAction* interactive = window->ActionFor(Command::ToggleInteractiveControls);
    QAction* colors = window->ActionFor(Command::ToggleMasterColors);
    QVERIFY(interactive->isCheckable() && colors->isCheckable());
    QVERIFY(!interactive->isChecked());
    interactive->trigger();
    QVERIFY(window->Interactive()->isVisible());
    QVERIFY(interactive->isChecked());
    colors->trigger();
    QVERIFY(colors->isChecked());
    // Hidden by a double click on its caption: the menu shows it when opened.
    QTest::mouseDClick(window->MasterColors()->findChild<QLabel*>(), Qt::LeftButton);
    QVERIFY(!window->MasterColors()->isVisible());
    QMenu* views = window->Menus()[3];
    // Stands for opening the menu, which is when the check marks are brought up to date, without a
    // popup that would wait for input.
    emit views->aboutToShow();
    QVERIFY(!colors->isChecked());
    QVERIFY(interactive->isChecked());
  }
};

}  // namespace vm

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(vm::ToolWindowsTest)
#include "tool_windows_test.moc"
