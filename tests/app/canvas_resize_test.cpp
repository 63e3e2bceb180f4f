// Module > Resize Canvas... as the screen shows it: afterwards the whole
// window is repainted, so nothing of the old picture stays around the new
// canvas.

#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/client_area.h"
#include "engine/run_commands.h"
#include "test_window.h"

namespace vm {
namespace {

// The window as the screen holds it (what was last painted), not a fresh
// rendering of its widgets.
QImage OnScreen(const QWidget& w) { return w.screen()->grabWindow(w.winId()).toImage(); }

int CountOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

}  // namespace

class CanvasResizeTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

 private slots:
  void init() { QVERIFY(test::OpenTestWindow(window, &dialogs)); }
  void cleanup() { window.reset(); }

  void aSmallerCanvasLeavesNothingOfTheOldPictureOnScreen() {
    const QRgb white = qRgb(255, 255, 255);
    dialogs->newWidth = 400;
    dialogs->newHeight = 300;
    window->Execute(Command::ResizeCanvas);
    window->Settle();
    window->Runner().Call([](Module& m) {
      for (int y = 0; y < m.canvas.CanvasHeight; ++y)
        for (int x = 0; x < m.canvas.CanvasWidth; ++x) m.canvas.WritePixel(0, x, y, 255, 255, 255);
      m.host().InvalidateWindow();
    });
    QTRY_VERIFY(CountOf(OnScreen(*window), white) >= 399 * 299);
    // As a user's click does: the window follows the runner at its own pace,
    // the new size and the new picture arriving as they come.
    dialogs->newWidth = 320;
    dialogs->newHeight = 200;
    window->Execute(Command::ResizeCanvas);
    QTRY_COMPARE(window->Client()->Shown().size(), QSize(320, 200));
    QTRY_COMPARE_WITH_TIMEOUT(CountOf(OnScreen(*window), white), 0, 10000);
  }
};

}  // namespace vm

QTEST_MAIN(vm::CanvasResizeTest)
#include "canvas_resize_test.moc"
