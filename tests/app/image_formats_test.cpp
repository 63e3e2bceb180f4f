// Save Image and the auto-saved series as PNG beside BMP, through the main
// window: the PNG holds the canvas's pixels, the BMP its memory block.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "app/app_settings.h"
#include "app/main_window.h"
#include "engine/run_commands.h"
#include "support/temp_dir.h"
#include "test_window.h"

namespace vm {

// Checks both picture formats from the canvas to the file, for Save Image and for the auto-saved
// series. PaintPattern fills the canvas through the runner, a command or a run writes files into
// the temporary folder, and the result is compared with the canvas: PNG by its pixels, BMP by its
// bytes. The choice of format for the series lives in AppSettings, outside the window, so it
// outlasts a window and has to be put back between tests.
class ImageFormatsTest : public QObject {
  Q_OBJECT

  test::ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<test::TempDir> dir;

  QString File(const char* name) { return QString::fromStdString(dir->File(name)); }

  // The canvas as an image, and a pattern painted on it that uses every
  // channel at every pixel.
  QImage Canvas() {
    // Builds the picture pixel by pixel in RGB888. QImage's comparison looks at the format too, so
    // a loaded file is converted to RGB888 before it is compared with this.
    return test::Read(*window, [](Module& m) {
      QImage image(m.canvas.CanvasWidth, m.canvas.CanvasHeight, QImage::Format_RGB888);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const RGB p = m.canvas.ReadPixel(0, x, y);
          image.setPixelColor(x, y, QColor(p.r, p.g, p.b));
        }
      return image;
    });
  }
  void PaintPattern() {
    // The casts keep the low eight bits, so the values wrap across the canvas: at x = 37 red is
    // 259 - 256 = 3.
    window->Runner().Call([](Module& m) {
      for (int y = 0; y < m.canvas.CanvasHeight; ++y)
        for (int x = 0; x < m.canvas.CanvasWidth; ++x)
          m.canvas.WritePixel(0, x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                              static_cast<std::uint8_t>(x ^ y));
    });
  }

 private slots:
  void init() {
    dir = std::make_unique<test::TempDir>();
    // Set before the window opens, because its menu item takes its check mark from the setting at
    // that time.
    AppSettings::SetAutoSavePng(false);
    QVERIFY(test::OpenTestWindow(window, &dialogs));
  }
  void cleanup() {
    window.reset();
    dir.reset();
    // Repeated here because a failed check leaves a test early, perhaps with the setting still on.
    AppSettings::SetAutoSavePng(false);
  }

  void saveImageWritesPngByItsNameWithTheCanvasPixels() {
    PaintPattern();
    // The extension picks the format whatever its case.
    for (const char* name : {"pic.png", "PIC.PNG"}) {
      dialogs->files << File(name);
      window->Execute(Command::SaveImage);
      window->Settle();
      QImage saved(File(name), "PNG");
      QVERIFY(!saved.isNull());
      QCOMPARE(saved.convertToFormat(QImage::Format_RGB888), Canvas());
    }
  }

  void theSaveImageDialogOffersBmpFirstThenPng() {
    QStringList filters;
    // Queued before the call below, which blocks in the dialog's own event loop; the timer fires
    // inside that loop, notes the filters and rejects the dialog, so the chosen name comes back
    // empty.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      filters = dialog->nameFilters();
      dialog->reject();
    });
    QtShellDialogs real;
    QVERIFY(real.ChooseSaveFile(window.get(), FileKind::Image, QString()).isEmpty());
    QCOMPARE(filters,
             (QStringList{QStringLiteral("Windows Bitmap (*.bmp *.BMP)"), QStringLiteral("PNG Image (*.png *.PNG)")}));
  }

  void theFileMenuItemSwitchesTheAutoSavedSeriesAndShowsTheSetting() {
    QAction* item = window->ActionFor(Command::AutoSavePng);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(AppSettings::AutoSavePng());
    // A window opened later shows the setting as it was left.
    window.reset();
    // The earlier action belonged to the closed window, so it is looked up again in the new one.
    QVERIFY(test::OpenTestWindow(window, &dialogs));
    item = window->ActionFor(Command::AutoSavePng);
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!AppSettings::AutoSavePng());
  }

  void theAutoSavedSeriesIsPngWhenTheSettingSaysSo() {
    PaintPattern();
    const std::string folder = dir->path().string() + "/";
    for (bool png : {false, true}) {
      AppSettings::SetAutoSavePng(png);
      window->Runner().Call([folder, png](Module& m) {
        m.AutoSaveDirectory = folder;
        // Both passes start from 0, and the first file of a series gets number 00001.
        m.AutoSaveSerial = 0;
        m.Header.AutoSaveName.set(png ? "P" : "B");
        m.Header.AutoSaveRate = 1;
        RunModule(m);
      });
      // Waiting for the second file means that the first, which is compared below, has been
      // written to its end.
      QTRY_VERIFY(QFile::exists(File(png ? "P00002.PNG" : "B00002.BMP")));
      window->Runner().Call([](Module& m) { StopModule(m); });
    }
    // The pattern stays: no factory paints.
    QImage png(File("P00001.PNG"), "PNG");
    QCOMPARE(png.convertToFormat(QImage::Format_RGB888), Canvas());
    QVERIFY(test::ReadBytes(dir->File("B00001.BMP")) ==
            test::Read(*window, [](Module& m) { return m.canvas.Block(0); }));
    QVERIFY(!QFile::exists(File("P00001.BMP")));
  }
};

}  // namespace vm

QTEST_MAIN(vm::ImageFormatsTest)
#include "image_formats_test.moc"
