// The tool windows' size and look: the Interactive Controls window grows to
// show all sixteen bars and keeps the size it was given for the next start;
// the Master Colors swatches are framed, so a swatch shows whatever its
// colour.

#include <QCheckBox>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>

#include "app/app_settings.h"
#include "app/interactive_window.h"
#include "app/master_colors_window.h"
#include "test_window.h"

namespace vm {

class ToolWindowSizesTest : public QObject {
  Q_OBJECT

 private slots:
  void interactiveControlsGrowToEverySixteenBarsAndKeepTheirSize() {
    AppSettings::SetInteractiveWindowSize(QSize());  // as before the first start
    QSize given;
    {
      std::unique_ptr<MainWindow> window;
      QVERIFY(test::OpenTestWindow(window));
      InteractiveWindow* tool = window->Interactive();
      tool->show();
      QVERIFY(QTest::qWaitForWindowExposed(tool));
      tool->ShowAll()->setChecked(true);
      QVERIFY(tool->findChild<QSizeGrip*>()->isVisible());
      auto* last = tool->findChild<QScrollBar*>(QStringLiteral("InteractControl2_8"));
      QTRY_VERIFY(last->visibleRegion().isEmpty());  // the first size shows a few rows
      given = QSize(tool->width() + 40, tool->sizeHint().height() + 16 * 30);
      tool->resize(given);
      QTRY_VERIFY(!last->visibleRegion().isEmpty());
      given = tool->size();
    }
    std::unique_ptr<MainWindow> again;
    QVERIFY(test::OpenTestWindow(again));
    QCOMPARE(again->Interactive()->size(), given);
  }

  void masterColorSwatchesAreFramedWhateverTheirColour() {
    std::unique_ptr<MainWindow> window;
    QVERIFY(test::OpenTestWindow(window));
    MasterColorsWindow* tool = window->MasterColors();
    tool->show();
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    for (int i = 0; i < kMasterColorCount; ++i) {
      const QImage swatch = tool->Swatch(i)->grab().toImage();
      const QPoint centre(swatch.width() / 2, swatch.height() / 2);
      QVERIFY2(swatch.pixel(0, 0) != swatch.pixel(centre), qPrintable(QStringLiteral("swatch %1").arg(i + 1)));
    }
  }
};

}  // namespace vm

QTEST_MAIN(vm::ToolWindowSizesTest)
#include "tool_window_sizes_test.moc"
