// The main window on the offscreen platform: caption, menus and their
// enabling, the run loop, DrawBox placement, markers and the factory commands.

#include "app/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/client_area.h"
#include "app/factory_marker.h"
#include "test_window.h"

namespace vm {

class MainWindowTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

  Module& m() { return window->module(); }
  FactoryMarker* MarkerAt(int i) { return window->MarkerOf(m().FactoryList[i].get()); }

 private slots:
  void init() {
    test::TestWindow w = test::OpenTestWindow();
    dialogs = w.dialogs;
    window = std::move(w.window);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() { window.reset(); }

  void captionIsTheProductAtStartAndUntitledAfterNewModule() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistamill"));
    window->Execute(Command::NewModule);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistamill - Untitled"));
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
    QCOMPARE(window->Menus()[0]->actions().size(), 11);  // with the three separators
  }

  void runAndStopAreEnabledByTheRunState() {
    QMenu* moduleMenu = window->Menus()[2];
    emit moduleMenu->aboutToShow();
    QVERIFY(window->ActionFor(Command::Run)->isEnabled());
    QVERIFY(!window->ActionFor(Command::Stop)->isEnabled());
    window->Execute(Command::Run);
    emit moduleMenu->aboutToShow();
    QVERIFY(!window->ActionFor(Command::Run)->isEnabled());
    QVERIFY(window->ActionFor(Command::Stop)->isEnabled());
  }

  void cyclesRunOnlyWhileRunningAndNoTimerRunsWhenStopped() {
    QVERIFY(!window->IdleTimerActive());
    window->Execute(Command::Run);
    QVERIFY(window->IdleTimerActive());
    QTRY_VERIFY(m().CycleCount >= 3);
    window->Execute(Command::Stop);
    QVERIFY(!window->IdleTimerActive());
    const std::int32_t stoppedAt = m().CycleCount;
    QTest::qWait(30);
    QCOMPARE(m().CycleCount, stoppedAt);
    // The idle handler itself does nothing while stopped.
    window->IdleStep();
    QCOMPARE(m().CycleCount, stoppedAt);
  }

  void autoResetTimerFollowsTheModuleSetting() {
    m().Header.AutoResetTimer = 3;
    window->Execute(Command::Run);
    QVERIFY(window->AutoResetTimerActive());
    QCOMPARE(window->AutoResetInterval(), 3000);
    window->Execute(Command::Stop);
    QVERIFY(!window->AutoResetTimerActive());
  }

  void clearDuringARunBlanksTheCanvasAndTheRunGoesOn() {
    m().canvas.WritePixel(0, 5, 5, 200, 100, 50);
    window->Execute(Command::Run);
    window->Execute(Command::Clear);
    QCOMPARE(m().canvas.ReadPixel(0, 5, 5), (RGB{0, 0, 0}));
    QCOMPARE(+m().Running, 1);
    QVERIFY(window->IdleTimerActive());
  }

  void drawBoxIsCentredAndMarkersKeepTheirCanvasPlace() {
    window->Execute(Command::AddFactory);
    FactoryMarker* marker = MarkerAt(0);
    QVERIFY(marker);
    QCOMPARE(marker->pos(), QPoint(window->ClientWidth() / 2, window->ClientHeight() / 2));
    const QPoint onCanvas = marker->pos() - QPoint(m().DrawBoxLeft, m().DrawBoxTop);
    window->resize(900, 700);
    QTRY_VERIFY(window->ClientWidth() > 800);
    QCOMPARE(m().DrawBoxLeft, (window->ClientWidth() - m().canvas.CanvasWidth) / 2);
    QCOMPARE(m().DrawBoxTop, (window->ClientHeight() - m().canvas.CanvasHeight) / 2);
    QCOMPARE(marker->pos() - QPoint(m().DrawBoxLeft, m().DrawBoxTop), onCanvas);
    // Narrower than the canvas: the DrawBox goes to the left edge.
    window->resize(300, 200);
    QTRY_VERIFY(window->ClientWidth() < 400);
    QCOMPARE(m().DrawBoxLeft, 0);
    QCOMPARE(m().DrawBoxTop, 0);
    QCOMPARE(marker->pos(), onCanvas);
  }

  void markerFollowsALeftDragAndIsSelected() {
    window->Execute(Command::AddFactory);
    FactoryMarker* marker = MarkerAt(0);
    const QPoint start = marker->pos();
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m().SelectedFactory, m().FactoryList[0].get());
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), marker->mapToGlobal(QPointF(25, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    QCOMPARE(marker->pos(), start + QPoint(20, 10));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(25, 15));
    QCOMPARE(m().FactoryList[0]->Left, marker->pos().x());
    QCOMPARE(m().FactoryList[0]->FontColor, 0x000000FFu);
  }

  void rightPressSelectsNothingAndCtrlClickResets() {
    window->Execute(Command::AddFactory);
    FactoryMarker* marker = MarkerAt(0);
    TFactorySettings& s = m().FactoryList[0]->rec().Settings;
    QTest::mousePress(marker, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(m().SelectedFactory, nullptr);
    s.DrawCount = 50;
    QTest::mouseRelease(marker, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(int{s.DrawCount}, 1);  // the click still resets a plain factory
    s.ToggleActiveOnClick = 1;
    s.IsActive = 0;
    s.Active = 0;
    QTest::mouseClick(marker, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(+s.IsActive, 0);  // Ctrl skips the toggle
    QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(+s.IsActive, 0);  // activated on press, toggled off on release
  }

  void hideOnDragHidesTheMarkerYetTheReleaseArrives() {
    window->Execute(Command::AddFactory);
    FactoryMarker* marker = MarkerAt(0);
    TFactory& f = *m().FactoryList[0];
    f.rec().Settings.HideOnDrag = 1;
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.Visible);
    QVERIFY(marker->isVisible());  // still there for the mouse, painting nothing
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.Visible);
    QVERIFY(!marker->Gesture().Dragging);
  }

  void doubleClickStopsOpensTheSettingsAndIgnoresTheNextPress() {
    window->Execute(Command::AddFactory);
    window->Execute(Command::Run);
    FactoryMarker* marker = MarkerAt(0);
    QTest::mouseDClick(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(dialogs->settingsOpened, 1);
    QCOMPARE(+m().Running, 0);
    QVERIFY(!window->IdleTimerActive());
    QVERIFY(marker->Gesture().IgnoreNextPress);
    m().SelectedFactory = nullptr;
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m().SelectedFactory, nullptr);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 5));
    // Factory > Change opens the settings of the selected factory.
    QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(5, 5));
    window->Execute(Command::ChangeFactory);
    QCOMPARE(dialogs->settingsOpened, 2);
  }

  void deleteAndShiftWorkOnTheSelectedFactory() {
    window->Execute(Command::AddFactory);
    window->Execute(Command::AddFactory);
    TFactory* first = m().FactoryList[0].get();
    TFactory* second = m().FactoryList[1].get();
    m().SelectedFactory = second;
    window->Execute(Command::ShiftUp);
    QCOMPARE(m().FactoryList[0].get(), second);
    window->Execute(Command::DeleteFactory);
    QCOMPARE(m().FactoryList.size(), std::size_t{1});
    QCOMPARE(m().FactoryList[0].get(), first);
    QCOMPARE(window->Markers().size(), std::size_t{1});
    QCOMPARE(window->Markers()[0]->Factory(), first);
  }

  void hideShowAndRandomizeMoveTheMarkerWidgets() {
    window->Execute(Command::AddFactory);
    FactoryMarker* marker = MarkerAt(0);
    window->Execute(Command::HideFactories);
    QVERIFY(!marker->isVisible());
    window->Execute(Command::RandomizeLocations);
    QVERIFY(marker->isVisible());
    const QRect canvas(m().DrawBoxLeft, m().DrawBoxTop, m().canvas.CanvasWidth, m().canvas.CanvasHeight);
    QVERIFY(canvas.contains(marker->pos()));
  }

  void anExceptionInACommandIsDiscarded() {
    window->Execute(Command::AddFactory);
    m().SelectedFactory = m().FactoryList[0].get();
    dialogs->onFactorySettings = [](Module&, TFactory&) { throw std::runtime_error("boom"); };
    window->Execute(Command::ChangeFactory);
    QCOMPARE(dialogs->settingsOpened, 1);
    QVERIFY(dialogs->messages.isEmpty());
  }

  void presentationCopiesOnlyTheRectangleFromTheBottomUpBlock() {
    Canvas& c = m().canvas;
    c.WritePixel(0, 3, 2, 10, 20, 30);
    c.WritePixel(0, 9, 9, 40, 50, 60);
    window->Client()->Present(c, 3, 2, 3, 2);
    const QImage& shown = window->Client()->Shown();
    QCOMPARE(shown.pixelColor(3, 2), QColor(10, 20, 30));
    QVERIFY(shown.pixelColor(9, 9) != QColor(40, 50, 60));
    // A paint of the window presents what it exposes.
    window->Client()->repaint();
    QCOMPARE(window->Client()->Shown().pixelColor(9, 9), QColor(40, 50, 60));
    QCOMPARE(+c.ChangedAreaValid, 0);
  }

  void strokesOnTheCanvasAreRecorded() {
    ClientArea* client = window->Client();
    const QPoint origin(m().DrawBoxLeft, m().DrawBoxTop);
    QTest::mousePress(client, Qt::RightButton, {}, origin + QPoint(4, 4));
    QCOMPARE(+m().PaintingActive, 0);
    QTest::mouseRelease(client, Qt::RightButton, {}, origin + QPoint(4, 4));
    QTest::mousePress(client, Qt::LeftButton, {}, origin + QPoint(4, 5));
    QCOMPARE(+m().PaintingActive, 1);
    QCOMPARE(m().PaintX, 4);
    QCOMPARE(m().PaintY, 5);
    QTest::mouseRelease(client, Qt::LeftButton, {}, origin + QPoint(4, 5));
    QCOMPARE(+m().PaintingActive, 0);
  }
};

}  // namespace vm

QTEST_MAIN(vm::MainWindowTest)
#include "main_window_test.moc"
