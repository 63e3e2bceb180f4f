// The first window: started without a module it offers the ways in, which go
// as soon as one is taken; started with a module it shows the module alone.
// Its zoom makes the canvas about half the screen.

#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app/welcome/comfortable_zoom.h"
#include "app/welcome/welcome_panel.h"
#include "scripted_dialogs.h"
#include "state/module.h"
#include "test_window.h"

namespace vm {

class WelcomeTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> Start(const QString& module) {
    StartOptions options;
    options.showAbout = false;
    options.module = module;
    auto window = std::make_unique<MainWindow>(options, std::make_unique<test::ScriptedDialogs>());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    QTest::qWait(50);  // the start-up runs from the event loop
    return window;
  }

 private slots:
  void WithoutAModuleTheWaysInAreOfferedUntilOneIsTaken() {
    std::unique_ptr<MainWindow> window = Start({});
    QVERIFY(window);
    QTRY_VERIFY(window->findChild<WelcomePanel*>());
    WelcomePanel* welcome = window->findChild<WelcomePanel*>();
    QStringList captions;
    for (QPushButton* b : welcome->findChildren<QPushButton*>()) captions << b->text();
    QCOMPARE(captions, (QStringList{"Open an &Example...", "New &Random Module", "Take the &Tutorial...",
                                    "&Open a Module File..."}));
    welcome->findChildren<QPushButton*>()[1]->click();
    QTRY_VERIFY(!window->findChild<WelcomePanel*>());
    const std::string title = test::Read(*window, [](Module& m) { return m.Header.ModTitle.str(); });
    QVERIFY2(title.rfind("Random ", 0) == 0, title.c_str());
  }

  void WithAModuleTheWindowShowsItAlone() {
    std::unique_ptr<MainWindow> window = Start(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd"));
    QVERIFY(window);
    QTest::qWait(100);
    QVERIFY(!window->findChild<WelcomePanel*>());
  }

  void TheFirstZoomMakesTheCanvasAboutHalfTheScreen() {
    struct Case {
      QSize canvas, screen;
      int zoom;
    };
    const Case cases[] = {
        {{320, 240}, {1920, 1200}, 3},  // 960 x 720
        {{538, 396}, {1920, 1200}, 2},  // 1076 x 792
        {{640, 480}, {1920, 1080}, 1},  // twice would not fit
        {{640, 480}, {3840, 2160}, 3},  // 1920 x 1440
        {{100, 80}, {7680, 4320}, 8},   // no more than the largest zoom
        {{640, 480}, {800, 600}, 1},    // a small screen: never below 1
    };
    for (const Case& c : cases) QCOMPARE(ComfortableZoom(c.canvas, c.screen, 8), c.zoom);
  }
};

}  // namespace vm

QTEST_MAIN(vm::WelcomeTest)
#include "welcome_test.moc"
