// The trace window, the Interactive Controls and Master Colors windows, and
// their menu toggles.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/master_colors_window.h"
#include "app/trace_window.h"
#include "state/interactive.h"
#include "test_window.h"

namespace vm {

// Checks the three tool windows against the module they serve, in both directions. Values set in
// the module must reach labels, bars and the trace list, and input in the windows must reach the
// module. Widgets are counted from 0 here, while the module's interactive values and master
// colours are counted from 1, so an index moves by one between the two sides. The scripted dialogs
// supply the edited settings and the chosen colours.
class ToolWindowsTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

  template <class F>
  auto Read(F f) {
    return test::Read(*window, f);
  }

 private slots:
  void init() {
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  void cleanup() { window.reset(); }

  void traceWindowKeepsTheLast2001Lines() {
    window->Runner().Call([](Module& m) {
      for (int i = 0; i < 2500; ++i) m.AddTraceItem("line " + std::to_string(i));
    });
    // Brings the waiting lines into the list now, so the count does not depend on when the window
    // would do it.
    window->Trace()->Flush();
    QListWidget* list = window->Trace()->List();
    QCOMPARE(list->count(), 2001);
    QCOMPARE(list->item(0)->text(), QStringLiteral("line 499"));
    QCOMPARE(list->item(2000)->text(), QStringLiteral("line 2499"));
    auto logged = [](Module& m) { return m.Trace.Lines().size(); };
    QCOMPARE(Read(logged), std::size_t{2001});
    window->Trace()->ClearButton()->click();
    QCOMPARE(list->count(), 0);
    // Clearing has to empty the module's log as well as the list on screen.
    QCOMPARE(Read(logged), std::size_t{0});
    window->Trace()->ClearButton()->click();  // on an empty list: nothing
    QCOMPARE(list->count(), 0);
  }

  void traceLinesArriveWhileTheWindowIsHidden() {
    QVERIFY(!window->Trace()->isVisible());
    // Switched on before the run, so that the first line to arrive is already a cycle line.
    window->Runner().Call([](Module& m) { m.Header.GeneralTrace = 1; });
    window->Execute(Command::Run);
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
    for (const Toggle& t : toggles) {
      QVERIFY(!t.w->isVisible());
      window->Execute(t.command);
      QVERIFY(t.w->isVisible());
      // The same command closes the window again, and this holds for ShowTrace too, despite its
      // name.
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
    // Edits the copy offered by the settings dialog; confirm is true by default, so the edit is
    // accepted.
    dialogs->editSettings = [](ModuleSettingsCopy& c, QString&) {
      c.header.InteractDesc[1].set("Size");
      c.trailer.InteractDesc2[0].set("Hue");
    };
    window->Execute(Command::ModuleSettings);
    window->Settle();
    QCOMPARE(window->Interactive()->Description(1)->text(), QStringLiteral("Size"));
    // The header describes the first eight bars and the trailer the rest, so entry 0 of the
    // trailer belongs to bar 8.
    QCOMPARE(window->Interactive()->Description(8)->text(), QStringLiteral("Hue"));
  }

  void scrollingFeedsTheValueToTheRunningModule() {
    window->Execute(Command::Run);
    window->Settle();
    window->Interactive()->Bar(2)->setValue(4000);
    window->Settle();
    // Read after the new value has settled, so a higher count later shows that scrolling did not
    // halt the run.
    const std::int32_t scrolledAt = Read([](Module& m) { return m.CycleCount; });
    QCOMPARE(Read([](Module& m) { return InteractiveValue(m.Interactive, 3); }), std::int16_t{4000});
    // The run goes on with the new value.
    QTRY_VERIFY(Read([](Module& m) { return m.CycleCount; }) > scrolledAt);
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
      c.ValueChangeType = 5;  // "Interactive 1"
      c.Parm1 = 0;
      // The two parameters are the ends of the range the bar is mapped to: at its maximum of 32767
      // the bar gives 100.
      c.Parm2 = 100;
      s.DrawStrength1.control = c;
    });
    window->Execute(Command::Run);
    window->Interactive()->Bar(0)->setValue(32767);
    QTRY_COMPARE(window->Interactive()->ValueLabel(0)->text(), QStringLiteral("100"));
    QCOMPARE(Read([](Module& m) { return int{m.FactoryList[0]->rec().Settings.DrawStrength1.value}; }), 100);
    window->Execute(Command::Stop);
    window->Settle();
  }

  void valueLabelsAndStepsFollowTheCore() {
    window->Runner().Call([](Module& m) { ShowInteractiveValue(m.Interactive, 5, 42, 0, 100, true); });
    window->Settle();
    QCOMPARE(window->Interactive()->ValueLabel(4)->text(), QStringLiteral("42"));
    // The step is the bar's range divided by the value's range, rounded down: 32767 / 100 gives
    // 327.
    QCOMPARE(window->Interactive()->Bar(4)->singleStep(), 327);
  }

  void swatchColourDialogStartsFromTheLastChoiceAndCancelKeepsTheSwatch() {
    MasterColorsWindow* w = window->MasterColors();
    dialogs->color = 0x00010203;
    auto masterColor = [this](int n) { return Read([n](Module& m) { return MasterColor(m.Interactive, n); }); };
    w->PickSwatchColor(2);
    QCOMPARE(masterColor(3), Colour{0x00010203});
    // The script still delivers a colour on cancel, so the swatch stays white only if the window
    // heeds the refusal.
    dialogs->confirm = false;
    w->PickSwatchColor(4);
    QCOMPARE(masterColor(5), Colour{0x00FFFFFF});
    // The second dialog opened with the colour picked for the first swatch, although the swatch it
    // was opened for was white.
    QCOMPARE(dialogs->colorStarts, (QList<Colour>{0x00FFFFFF, 0x00010203}));
    // A release over a swatch opens the dialog.
    dialogs->confirm = true;
    dialogs->color = 0x00AA0000;
    w->show();
    QTest::mouseClick(w->Swatch(7), Qt::LeftButton);
    // Blue sits in the third byte of a Colour, so 0x00AA0000 becomes (0, 0, 0xAA) in Qt's red,
    // green, blue order.
    QCOMPARE(w->Swatch(7)->palette().color(QPalette::Window), QColor(0, 0, 0xAA));  // at once
    QCOMPARE(masterColor(8), Colour{0x00AA0000});
    window->Settle();
    // Checked again once a newer view has arrived, which must not bring the old colour back.
    QCOMPARE(w->Swatch(7)->palette().color(QPalette::Window), QColor(0, 0, 0xAA));
  }

  void captionDragMovesAndDoubleClickHides() {
    MasterColorsWindow* w = window->MasterColors();
    w->show();
    auto* caption = w->findChild<QLabel*>();
    QVERIFY(caption);
    const QPoint start = w->pos();
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(10, 5));
    // The global position is worked out before the window moves; from (10, 5) to (40, 25) the
    // shift is (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), caption->mapToGlobal(QPointF(40, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &move);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(40, 25));
    QCOMPARE(w->pos(), start + QPoint(30, 20));
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(!w->isVisible());
  }

  void interactiveWindowSitsAtTheMainWindowsBottomLeft() {
    window->Execute(Command::ToggleInteractiveControls);
    const QRect main = window->frameGeometry();
    QCOMPARE(window->Interactive()->pos().x(), main.left());
    // Both heights include the window frame. With the main window's top at 100, a height of 600
    // and a tool window 150 high, the tool window starts at 550 and the lower edges meet.
    QCOMPARE(window->Interactive()->pos().y(),
             main.top() + main.height() - window->Interactive()->frameGeometry().height());
  }
};

}  // namespace vm

QTEST_MAIN(vm::ToolWindowsTest)
#include "tool_windows_test.moc"
