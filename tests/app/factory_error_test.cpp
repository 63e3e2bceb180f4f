// A factory an error shut down says so until the module is reset: its marker
// has a grey caption, no active square and the reason in its tooltip, and the
// status bar says "factory NAME disabled: REASON".

#include <QLabel>
#include <QTest>

#include "app/factory_marker.h"
#include "app/run_status_bar.h"
#include "test_window.h"

namespace vm {

class FactoryErrorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;
  test::ScriptedDialogs* dialogs = nullptr;

 private slots:
  void init() { QVERIFY(test::OpenTestWindow(window, &dialogs)); }
  void cleanup() { window.reset(); }

  void aShutDownFactoryShowsItUntilTheModuleIsReset() {
    window->Execute(Command::AddFactory);
    window->Settle();
    // A bitmap that cannot be read shuts the factory down in its first round.
    window->Runner().Call([](Module& m) {
      TFactorySettings& s = m.FactoryList[0]->rec().Settings;
      s.DrawMode = 29;  // "Bitmap"
      s.DrawStrength6.set("/nonexistent/picture.bmp");
    });
    QLabel* disabled = window->Status()->Disabled();
    QVERIFY(disabled->isHidden());
    window->Execute(Command::Run);
    QTRY_VERIFY(!disabled->isHidden());
    QVERIFY(disabled->text().startsWith(QStringLiteral("factory 000 disabled: cannot open the picture ")));
    FactoryMarker* marker = window->Markers()[0];
    QVERIFY(marker->toolTip().startsWith(QStringLiteral("Disabled: cannot open the picture")));
    // Grey caption over the silver panel, and no red square though the factory is active.
    QVERIFY(window->View().Factories[0].IsActive);
    const QImage look = marker->grab().toImage();
    bool red = false;
    for (int y = 0; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x) red = red || look.pixelColor(x, y) == QColor(Qt::red);
    QVERIFY(!red);
    QCOMPARE(dialogs->messages.size(), 1);

    window->Execute(Command::Stop);
    window->Runner().Call([](Module& m) { m.FactoryList[0]->rec().Settings.DrawMode = 1; });
    window->Execute(Command::Restart);
    window->Settle();
    QVERIFY(disabled->isHidden());
    QVERIFY(marker->toolTip().isEmpty());
  }
};

}  // namespace vm

QTEST_MAIN(vm::FactoryErrorTest)
#include "factory_error_test.moc"
