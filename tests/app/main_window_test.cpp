// The main window on the offscreen platform: caption, menus and their
// enabling, the run loop, DrawBox placement, markers and the factory commands.

#include "app/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/client_area.h"
#include "app/factory_marker.h"
#include "app/run_status_bar.h"
#include "engine/run_commands.h"
#include "test_window.h"

namespace vm {

// Each test drives a real window in the same way: it sends commands through Execute, changes
// module state through Runner().Call or sends mouse events to a widget, calls Settle, and then
// compares what the module holds with what the window shows. View() gives the published picture of
// the module, while Read asks the module itself. Several tests check both, because a change can
// reach one and not the other.
class MainWindowTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

  // The pointer comes from the last published view, so a factory just added is found only after
  // Settle. Tests use it as an identity, to find a marker or to compare, and do not look into the
  // factory through it.
  const TFactory* FactoryAt(int i) const { return window->View().Factories.at(i).factory; }
  FactoryMarker* MarkerAt(int i) { return window->MarkerOf(FactoryAt(i)); }
  // Top left corner of the canvas in client coordinates. Add it to a canvas point to get the place
  // to click, or subtract it from a marker's position to get its place on the canvas.
  QPoint DrawBoxOrigin() const { return QPoint(window->View().DrawBoxLeft, window->View().DrawBoxTop); }
  template <class F>
  auto Read(F f) {
    return test::Read(*window, f);
  }
  // Works on the first factory, so the test must have added one. The callables return copies, and
  // a unary plus turns a small integer field into an int, the type of the literal QCOMPARE sets it
  // against.
  template <class F>
  auto ReadSettings(F f) {
    return Read([&](Module& m) { return f(m.FactoryList[0]->rec().Settings); });
  }
  template <class F>
  void ChangeSettings(F f) {
    window->Runner().Call([&](Module& m) { f(m.FactoryList[0]->rec().Settings); });
  }

 private slots:
  // When this check fails, Qt Test skips the test function, so the tests can use window without a
  // null check.
  void init() {
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  void cleanup() { window.reset(); }

  void captionIsTheProductAtStartAndUntitledAfterNewModule() {
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill"));
    window->Execute(Command::NewModule);
    window->Settle();
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - Untitled"));
  }

  void menuBarCarriesTheCaptionsAndShortcuts() {
    QStringList titles;
    for (QMenu* menu : window->Menus()) titles << menu->title();
    QCOMPARE(titles, (QStringList{"&File", "Fac&tory", "&Module", "&Views", "&Help"}));
    QCOMPARE(window->ActionFor(Command::SaveModule)->text(), QStringLiteral("&Save Module..."));
    QCOMPARE(window->ActionFor(Command::SaveModule)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(window->ActionFor(Command::AddFactory)->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(window->ActionFor(Command::DeleteFactory)->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(window->ActionFor(Command::Help)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(window->ActionFor(Command::IgnoreInteractiveToggle)->text(), QStringLiteral("&Ignore interactive toggle"));
    // Every entry of the menu table, separators included, is an action.
    QCOMPARE(window->Menus()[0]->actions().size(), static_cast<qsizetype>(MainMenu()[0].items.size()));
  }

  void runAndStopAreEnabledByTheRunState() {
    QMenu* moduleMenu = window->Menus()[2];
    // No menu is opened here, so the test sends the signal Qt sends just before a menu shows. It
    // is sent again after Run, before the enabling is checked for the new state.
    emit moduleMenu->aboutToShow();
    QVERIFY(window->ActionFor(Command::Run)->isEnabled());
    QVERIFY(!window->ActionFor(Command::Stop)->isEnabled());
    window->Execute(Command::Run);
    window->Settle();
    emit moduleMenu->aboutToShow();
    QVERIFY(!window->ActionFor(Command::Run)->isEnabled());
    QVERIFY(window->ActionFor(Command::Stop)->isEnabled());
  }

  void cyclesRunOnlyWhileRunning() {
    QVERIFY(test::NoCycleRuns(*window));
    window->Execute(Command::Run);
    // The window follows the cycles from the views the runner publishes.
    QTRY_VERIFY(window->View().CycleCount >= 3);
    window->Execute(Command::Stop);
    window->Settle();
    // The count is read from the module once the stop has settled. A cycle that still ran
    // afterwards would raise it, and the last check shows that the published view ends on the same
    // number.
    const std::int32_t stoppedAt = Read([](Module& m) { return m.CycleCount; });
    QVERIFY(test::NoCycleRuns(*window));
    QCOMPARE(Read([](Module& m) { return m.CycleCount; }), stoppedAt);
    QCOMPARE(window->View().CycleCount, stoppedAt);
  }

  void autoResetTimerFollowsTheModuleSetting() {
    // The setting is in place before Run, and a value of 3 must give an interval of 3000.
    window->Runner().Call([](Module& m) { m.Header.AutoResetTimer = 3; });
    window->Execute(Command::Run);
    window->Settle();
    QVERIFY(window->AutoResetTimerActive());
    QCOMPARE(window->AutoResetInterval(), 3000);
    window->Execute(Command::Stop);
    window->Settle();
    QVERIFY(!window->AutoResetTimerActive());
  }

  void theCanvasIsShownFromTheStart() {
    // Before any command or cycle, the window has the canvas to paint.
    QTRY_COMPARE(window->Client()->Shown().size(), QSize(kDesignClientWidth, kDesignClientHeight));
  }

  void clearDuringARunBlanksTheCanvasAndTheRunGoesOn() {
    // Writing the pixel changes only the canvas. The invalidation is what brings it to the picture
    // the window shows, and the test needs it there first, or the black pixel after Clear would
    // prove nothing.
    window->Runner().Call([](Module& m) {
      m.canvas.WritePixel(0, 5, 5, 200, 100, 50);
      m.host().InvalidateWindow();
    });
    window->Settle();
    QCOMPARE(window->Client()->Shown().pixelColor(5, 5), QColor(200, 100, 50));
    // No Settle stands between the two commands, so the clear follows directly on the start of the
    // run.
    window->Execute(Command::Run);
    window->Execute(Command::Clear);
    window->Settle();
    QCOMPARE(Read([](Module& m) { return m.canvas.ReadPixel(0, 5, 5); }), (RGB{0, 0, 0}));
    QCOMPARE(window->Client()->Shown().pixelColor(5, 5), QColor(0, 0, 0));
    QCOMPARE(+Read([](Module& m) { return m.Running; }), 1);
    // Taken after the clear has settled, so a larger count later can only come from a cycle that
    // ran after it.
    const long long clearedAt = window->Runner().CyclesRun();
    QTRY_VERIFY(window->Runner().CyclesRun() > clearedAt);
  }

  void drawBoxIsCentredAndMarkersKeepTheirCanvasPlace() {
    window->Execute(Command::AddFactory);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    QVERIFY(marker);
    QCOMPARE(marker->pos(), QPoint(window->ClientWidth() / 2, window->ClientHeight() / 2));
    // The offset from the DrawBox must survive a resize, while the position in the window changes.
    // For example, a marker 60 right of a DrawBox at 190 stands at 250; if the DrawBox moves to
    // 100, the marker must move to 160.
    const QPoint onCanvas = marker->pos() - DrawBoxOrigin();
    window->resize(900, 700);
    QTRY_VERIFY(window->ClientWidth() > 800);
    window->Settle();
    QCOMPARE(window->View().DrawBoxLeft, (window->ClientWidth() - window->View().CanvasWidth) / 2);
    QCOMPARE(window->View().DrawBoxTop, (window->ClientHeight() - window->View().CanvasHeight) / 2);
    QCOMPARE(marker->pos() - DrawBoxOrigin(), onCanvas);
    // Narrower than the canvas: the DrawBox goes to the left edge and the
    // canvas scrolls.
    window->resize(300, 200);
    // The client area stops shrinking at the width of the canvas, so the centring sum gives 0 and
    // the marker's window position equals its canvas position.
    QTRY_COMPARE(window->ClientWidth(), window->View().CanvasWidth);
    window->Settle();
    QCOMPARE(DrawBoxOrigin(), QPoint(0, 0));
    QCOMPARE(marker->pos(), onCanvas);
  }

  void markerFollowsALeftDragAndIsSelected() {
    window->Execute(Command::AddFactory);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    const QPoint start = marker->pos();
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(window->View().SelectedFactory, FactoryAt(0));
    // A move event names no changed button, so the held left button is given only in the set of
    // pressed buttons. From the press at (5, 5) to (25, 15) the marker has to travel (20, 10).
    // sendEvent returns after the marker has handled the event, so the next check needs no Settle.
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), marker->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    // The marker follows the mouse at once, and a view taken meanwhile does not pull it back.
    QCOMPARE(marker->pos(), start + QPoint(20, 10));
    window->Settle();
    QCOMPARE(marker->pos(), start + QPoint(20, 10));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(25, 15));
    window->Settle();
    QCOMPARE(Read([](Module& m) { return QPoint(m.FactoryList[0]->Left, m.FactoryList[0]->Top); }),
             start + QPoint(20, 10));
    QCOMPARE(marker->pos(), start + QPoint(20, 10));
    QCOMPARE(Read([](Module& m) { return m.FactoryList[0]->FontColor; }), 0x000000FFu);
  }

  void rightPressSelectsNothingAndCtrlClickResets() {
    window->Execute(Command::AddFactory);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    QTest::mousePress(marker, Qt::RightButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(window->View().SelectedFactory, nullptr);
    // Set between press and release, so the 1 found afterwards must come from the release.
    ChangeSettings([](TFactorySettings& s) { s.DrawCount = 50; });
    QTest::mouseRelease(marker, Qt::RightButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(ReadSettings([](TFactorySettings& s) { return int{s.DrawCount}; }), 1);  // the click still resets
    ChangeSettings([](TFactorySettings& s) {
      s.ToggleActiveOnClick = 1;
      s.IsActive = 0;
      s.Active = 0;
    });
    auto isActive = [](TFactorySettings& s) { return +s.IsActive; };
    QTest::mouseClick(marker, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    window->Settle();
    QCOMPARE(ReadSettings(isActive), 0);  // Ctrl skips the toggle
    // Press and release are checked apart, because the flag goes from 0 to 1 and back to 0: a
    // whole click would end where it began and hide the activation.
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(ReadSettings(isActive), 1);  // activated on press ...
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(ReadSettings(isActive), 0);  // ... and toggled off on release
  }

  void hideOnDragHidesTheMarkerYetTheReleaseArrives() {
    window->Execute(Command::AddFactory);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    ChangeSettings([](TFactorySettings& s) { s.HideOnDrag = 1; });
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    // The view's flag and the widget's own visibility differ on purpose during the drag. Qt ends
    // the mouse grab of a widget that is hidden, so hiding the marker itself could lose the
    // release that brings it back.
    QVERIFY(!window->View().Factories[0].Visible);
    QVERIFY(marker->isVisible());  // still there for the mouse, painting nothing
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QVERIFY(window->View().Factories[0].Visible);
    QVERIFY(marker->isVisible());
    QVERIFY(!marker->Dragging());
    QVERIFY(!Read([](Module& m) { return m.FactoryList[0]->Gesture.Dragging; }));
  }

  void doubleClickStopsOpensTheSettingsAndIgnoresTheNextPress() {
    window->Execute(Command::AddFactory);
    window->Execute(Command::Run);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    // Starts at -1 so that a callback that never ran cannot pass for a stopped module, which reads
    // 0.
    int runningWhileOpen = -1;
    QString statusWhileOpen;
    // Runs in place of the settings dialog. It only notes what it sees, since a failed QVERIFY in
    // a lambda would leave the lambda and not the test.
    dialogs->onFactorySettings = [&](Module& m, TFactory&) {
      runningWhileOpen = m.Running;
      statusWhileOpen = window->Status()->RunState()->text();
    };
    QTest::mouseDClick(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(dialogs->settingsOpened, 1);
    QCOMPARE(runningWhileOpen, 0);
    QVERIFY2(statusWhileOpen.startsWith(QStringLiteral("Stopped")), qPrintable(statusWhileOpen));
    window->Settle();
    QCOMPARE(+window->View().Running, 0);
    QVERIFY(test::NoCycleRuns(*window));
    QVERIFY(Read([](Module& m) { return m.FactoryList[0]->Gesture.IgnoreNextPress; }));
    // A left press normally selects the factory, so the selection is emptied first: if it is still
    // empty after the press, the press was ignored. Only that one press is swallowed, and the full
    // click further down selects again, which gives ChangeFactory its factory.
    window->Runner().Call([](Module& m) { m.SelectedFactory = nullptr; });
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    QCOMPARE(window->View().SelectedFactory, nullptr);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 5));
    // Factory > Change opens the settings of the selected factory.
    QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    window->Execute(Command::ChangeFactory);
    window->Settle();
    QCOMPARE(dialogs->settingsOpened, 2);
  }

  void deleteAndShiftWorkOnTheSelectedFactory() {
    window->Execute(Command::AddFactory);
    window->Execute(Command::AddFactory);
    window->Settle();
    const TFactory* first = FactoryAt(0);
    const TFactory* second = FactoryAt(1);
    // Selecting the second factory makes ShiftUp bring it to index 0, and DeleteFactory then
    // removes that same one. The pointer to it is compared only before the deletion.
    window->Runner().Call([](Module& m) { m.SelectedFactory = m.FactoryList[1].get(); });
    window->Execute(Command::ShiftUp);
    window->Settle();
    QCOMPARE(FactoryAt(0), second);
    window->Execute(Command::DeleteFactory);
    window->Settle();
    QCOMPARE(window->View().Factories.size(), std::size_t{1});
    QCOMPARE(FactoryAt(0), first);
    QCOMPARE(window->Markers().size(), std::size_t{1});
    QCOMPARE(window->Markers()[0]->Factory(), first);
  }

  void hideShowAndRandomizeMoveTheMarkerWidgets() {
    window->Execute(Command::AddFactory);
    window->Settle();
    FactoryMarker* marker = MarkerAt(0);
    window->Execute(Command::HideFactories);
    window->Settle();
    QVERIFY(!marker->isVisible());
    window->Execute(Command::RandomizeLocations);
    window->Settle();
    QVERIFY(marker->isVisible());
    // Marker positions are in client coordinates, so the canvas rectangle is moved to the DrawBox.
    // Only the marker's top left corner has to lie within it.
    const QRect canvas(DrawBoxOrigin(), QSize(window->View().CanvasWidth, window->View().CanvasHeight));
    QVERIFY(canvas.contains(marker->pos()));
  }

  void anExceptionInACommandIsDiscarded() {
    window->Execute(Command::AddFactory);
    window->Runner().Call([](Module& m) { m.SelectedFactory = m.FactoryList[0].get(); });
    window->Settle();
    dialogs->onFactorySettings = [](Module&, TFactory&) { throw std::runtime_error("boom"); };
    window->Execute(Command::ChangeFactory);
    window->Settle();
    // Shows that the throwing callback was reached, so the empty message list means the exception
    // was swallowed and not that the command did nothing.
    QCOMPARE(dialogs->settingsOpened, 1);
    QVERIFY(dialogs->messages.isEmpty());
    // The borrowed module went back to the runner: commands take effect again.
    window->Execute(Command::AddFactory);
    window->Settle();
    QCOMPARE(window->View().Factories.size(), std::size_t{2});
  }

  void theScreenShowsJustTheRectangleTheModulePresents() {
    // Starts from a blank picture, so neither of the two test colours can be on the screen
    // already.
    window->Execute(Command::Clear);
    window->Settle();
    window->Runner().Call([](Module& m) {
      m.canvas.WritePixel(0, 3, 2, 10, 20, 30);
      m.canvas.WritePixel(0, 9, 9, 40, 50, 60);
      // The rectangle starts at the first pixel and does not reach (9, 9), whose colour is on the
      // canvas but must stay off the screen until the whole window is invalidated.
      m.host().PresentRect(m.canvas, 3, 2, 3, 2);
    });
    window->Settle();
    const QImage& shown = window->Client()->Shown();
    QCOMPARE(shown.pixelColor(3, 2), QColor(10, 20, 30));
    QVERIFY(shown.pixelColor(9, 9) != QColor(40, 50, 60));
    // The window paints the picture it shows inside the DrawBox.
    const QImage painted = window->Client()->grab().toImage();
    QCOMPARE(painted.pixelColor(DrawBoxOrigin() + QPoint(3, 2)), QColor(10, 20, 30));
    // A whole-window invalidation shows the canvas from edge to edge.
    window->Runner().Call([](Module& m) { m.host().InvalidateWindow(); });
    window->Settle();
    QCOMPARE(window->Client()->Shown().pixelColor(9, 9), QColor(40, 50, 60));
  }

  void strokesOnTheCanvasAreRecorded() {
    ClientArea* client = window->Client();
    const QPoint origin = DrawBoxOrigin();
    struct Stroke {
      bool active;
      int x, y;
    };
    // Copies the three fields in one call, so they belong to the same moment.
    auto stroke = [](Module& m) { return Stroke{m.PaintingActive == 1, m.PaintX, m.PaintY}; };
    QTest::mousePress(client, Qt::RightButton, {}, origin + QPoint(4, 4));
    window->Settle();
    QVERIFY(!Read(stroke).active);
    QTest::mouseRelease(client, Qt::RightButton, {}, origin + QPoint(4, 4));
    // The click at origin plus (4, 5) must be recorded as x 4 and y 5, without the DrawBox offset.
    // The two numbers differ so that swapped axes would show.
    QTest::mousePress(client, Qt::LeftButton, {}, origin + QPoint(4, 5));
    window->Settle();
    const Stroke pressed = Read(stroke);
    QVERIFY(pressed.active);
    QCOMPARE(pressed.x, 4);
    QCOMPARE(pressed.y, 5);
    QTest::mouseRelease(client, Qt::LeftButton, {}, origin + QPoint(4, 5));
    window->Settle();
    QVERIFY(!Read(stroke).active);
  }
};

}  // namespace vm

// Makes the application object and runs the private slots, with init and cleanup around each test.
// The moc include after it is needed because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(vm::MainWindowTest)
#include "main_window_test.moc"
