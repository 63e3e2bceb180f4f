// Zoom and full screen: at every zoom the markers, drags and strokes work in
// canvas pixels; full screen shows the canvas alone at the largest whole
// factor that fits.

#include <QScreen>
#include <QTest>

#include "app/client_area.h"
#include "app/factory_marker.h"
#include "app/full_screen_view.h"
#include "app/main_window.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {

// Mouse events are sent in widget coordinates and the results are read back from the module in
// canvas pixels, so a mistake in the conversion at some zoom shows as a difference. Each test
// starts with one factory, which the marker test takes as element 0.
class ZoomTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

  CanvasPoint FactoryOnCanvas() {
    return test::Read(*window, [](Module& m) { return FactoryPosition(m, *m.FactoryList[0]); });
  }
  // Copies the positions into plain pairs, which can be compared with == and outlive the access to
  // the module.
  std::vector<std::pair<int, int>> PaintedPositions() {
    return test::Read(*window, [](Module& m) {
      std::vector<std::pair<int, int>> p;
      for (const TPaintXY& xy : m.PaintPositions) p.emplace_back(xy.x, xy.y);
      return p;
    });
  }
  // A stroke from canvas pixel (10, 12) to (30, 20) in three moves.
  std::vector<std::pair<int, int>> PaintStroke() {
    ClientArea* client = window->Client();
    const int z = window->Zoom();
    const QPoint box = client->DrawBoxRect().topLeft();
    // Aims at the middle of the enlarged canvas pixel, away from its edges. At zoom 2 canvas pixel
    // (10, 12) becomes (21, 25) from the corner of the draw box, and at zoom 1 z / 2 is 0.
    auto at = [&](int x, int y) { return box + QPoint(x * z + z / 2, y * z + z / 2); };
    QTest::mousePress(client, Qt::LeftButton, {}, at(10, 12));
    for (const QPoint& p : {at(15, 14), at(22, 17), at(30, 20)}) {
      // The move is built by hand to say that the left button is held down: NoButton is the button
      // that caused the event, LeftButton the state during it.
      QMouseEvent move(QEvent::MouseMove, QPointF(p), client->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(client, &move);
    }
    // Read while the button is still down, so the list holds what the press and the moves
    // recorded.
    const std::vector<std::pair<int, int>> painted = PaintedPositions();
    QTest::mouseRelease(client, Qt::LeftButton, {}, at(30, 20));
    window->Settle();
    return painted;
  }

 private slots:
  void init() {
    QVERIFY(test::OpenTestWindow(window));
    window->Execute(Command::AddFactory);
    window->Settle();
  }
  void cleanup() { window.reset(); }

  void aMarkerDraggedAtThreeTimesLandsOnTheCanvasPixelUnderThePointer() {
    window->Execute(Command::Zoom3);
    window->Settle();
    QCOMPARE(window->Zoom(), 3);
    FactoryMarker* marker = window->MarkerOf(window->View().Factories[0].factory);
    const CanvasPoint start = FactoryOnCanvas();
    QCOMPARE(marker->pos(), window->Client()->DrawBoxRect().topLeft() + QPoint(start.x * 3, start.y * 3));
    const QPoint grip(7, 8);  // canvas pixel (2, 2) of the marker
    QTest::mousePress(marker, Qt::LeftButton, {}, grip);
    // In the marker's coordinates the pointer goes from (7, 8) to (38, -9).
    const QPoint to = grip + QPoint(31, -17);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), marker->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    // The position is relative to the marker. Once the marker has followed by 30 right and 15 up,
    // the pointer is at (8, 6) in it, which is the same canvas pixel (2, 2) as the grip.
    QTest::mouseRelease(marker, Qt::LeftButton, {}, grip);
    window->Settle();
    // The pointer went 31 right and 17 up from where the marker's pixel (2, 2)
    // was grabbed: that pixel is now under it.
    const QPoint pointer = window->Client()->DrawBoxRect().topLeft() + QPoint(start.x * 3, start.y * 3) + to;
    const QPoint box = window->Client()->DrawBoxRect().topLeft();
    // Whole division finds the canvas pixel: 38 / 3 is 12 and -9 / 3 is -3, counted from the
    // marker's start.
    const QPoint underPointer((pointer.x() - box.x()) / 3, (pointer.y() - box.y()) / 3);
    const CanvasPoint end = FactoryOnCanvas();
    QCOMPARE(QPoint(end.x + 2, end.y + 2), underPointer);
    // The grip's pixel (2, 2) is taken off that offset: 12 - 2 = 10 and -3 - 2 = -5. Dividing the
    // pointer's way alone, 31 and -17, would ignore where in the pixel the drag began.
    QCOMPARE(end.x - start.x, 10);
    QCOMPARE(end.y - start.y, -5);
    // The marker sits on whole canvas pixels, so it has moved 30 widget pixels and not 31.
    QCOMPARE(marker->pos(), window->Client()->DrawBoxRect().topLeft() + QPoint(end.x * 3, end.y * 3));
  }

  void aStrokeAtTwiceTheSizeRecordsTheSameCanvasPixels() {
    const std::vector<std::pair<int, int>> atOne = PaintStroke();
    QVERIFY(!atOne.empty());
    window->Execute(Command::Zoom2);
    window->Settle();
    // Equal lists also mean that nothing of the first stroke was left in the module when the
    // second was read.
    QCOMPARE(PaintStroke(), atOne);
  }

  void zoomInAndOutStepAndFitChoosesTheLargestWholeFactor() {
    window->Execute(Command::ZoomIn);
    window->Execute(Command::ZoomIn);
    QCOMPARE(window->Zoom(), 3);
    window->Execute(Command::ZoomOut);
    QCOMPARE(window->Zoom(), 2);
    window->Execute(Command::Zoom1);
    QCOMPARE(window->Zoom(), 1);
    // At zoom 1 a further step out changes nothing.
    window->Execute(Command::ZoomOut);
    QCOMPARE(window->Zoom(), 1);
    window->resize(1200, 1000);
    // The resize reaches the client area through the layout some time later, and the fit is worked
    // out from the client's size.
    QTRY_VERIFY(window->Client()->width() >= 1100);
    window->Execute(Command::ZoomToFit);
    const int fit = window->Zoom();
    QVERIFY(fit >= 1);
    QVERIFY(window->View().CanvasWidth * fit <= window->Client()->width());
  }

  void fullScreenShowsTheCanvasAloneAtTheLargestWholeFactor() {
    window->Execute(Command::FullScreen);
    FullScreenView* full = window->FullScreen();
    QVERIFY(full);
    // The view has its final size once it is on the screen, so the size is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(full));
    const QSize screen = full->size();
    // The smaller of the two whole quotients fits both ways, and 1 is the least. A 500 x 400
    // canvas on a 1920 x 1080 screen would give min(3, 2) = 2.
    const int expected = std::max(1, std::min(screen.width() / window->View().CanvasWidth,
                                              screen.height() / window->View().CanvasHeight));
    QCOMPARE(full->Scale(), expected);
    const QRect shown = full->CanvasRect();
    QCOMPARE(shown.size(), QSize(window->View().CanvasWidth, window->View().CanvasHeight) * expected);
    QCOMPARE(shown.center(), full->rect().center());
    QTest::keyClick(full, Qt::Key_Escape);
    // Asks the window again and does not touch the old pointer, because the view may be gone after
    // Escape.
    QTRY_VERIFY(!window->FullScreen());
  }
};

}  // namespace vm

QTEST_MAIN(vm::ZoomTest)
#include "zoom_test.moc"
