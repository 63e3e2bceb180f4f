// The tutorial of the help, walked through in the window as a new user would
// follow it: each step's keys and menu items, and the result the page
// promises for it, with the real factory dialogs.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>

#include "app/app_settings.h"
#include "app/factory_marker.h"
#include "app/interactive_window.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/preview_canvas.h"
#include "dialogs/spin_edit.h"
#include "engine/factory_commands.h"
#include "state/interactive.h"
#include "test_window.h"

namespace vm {
namespace {

// A preview or a picture needs a few seconds on a loaded machine at most.
constexpr int kBoundMs = 60000;

// The scripted answers, but the factory dialogs themselves.
class TutorialDialogs : public test::ScriptedDialogs {
 public:
  // Notes whether the module runs at the moment the dialogs open, then hands over to the real
  // ones. Step 8 reads the note from inside the open dialog, so it has to be taken before the
  // call, which returns only after the dialogs close.
  void OpenFactorySettings(QWidget* parent, Module& m, TFactory& f) override {
    runningWhileOpen = m.Running;
    QtShellDialogs().OpenFactorySettings(parent, m, f);
  }
  // Starts at -1, which is neither stopped (0) nor running (1), so a check made without any dialog
  // having opened cannot pass by chance.
  int runningWhileOpen = -1;
};

// Looks through all descendants, not just direct children. A control of that name but another type
// counts as missing. Since qFatal ends the program, callers use the result without a null check.
template <typename T>
T* Child(QObject* parent, const char* name) {
  auto* child = parent->findChild<T*>(QLatin1String(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

// Runs the action on the next modal dialog once it shows; the dialog closes
// (Cancel) if the action leaves it open, so a failed check ends no test run.
void OnNextModal(std::function<void(QDialog*)> action) {
  // The timer fires in the next event loop that runs, which is the modal dialog's own. So this
  // must be called before the click that opens the dialog; for nested dialogs, the outer action
  // schedules the inner one and then presses the button.
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("no modal dialog");
    // A failed QVERIFY or QCOMPARE returns from the action at once, and this destructor still runs
    // then. Without it the dialog's modal loop would keep waiting and the step would never end.
    struct Close {
      QDialog* d;
      ~Close() {
        // An action that pressed Ok has already hidden the dialog, and its result must not be
        // turned into a Cancel.
        if (d->isVisible()) d->reject();
      }
    } close{dialog};
    action(dialog);
  });
}

// Buttons are found by object name, which for the hub is the caption itself, such as "Draw
// Settings...".
void Press(QDialog* dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

// Both points are in the marker's own coordinates. The press at (5, 5) only gives a grip inside
// the marker; what counts is the difference, so a drag by (60, 40) goes from (5, 5) to (65, 45).
void Drag(FactoryMarker* marker, QPoint by) {
  const QPoint from(5, 5), to = from + by;
  QTest::mousePress(marker, Qt::LeftButton, {}, from);
  // A move reports no button as changed but the left one as held, which is what tells a drag from
  // plain hovering.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), marker->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  // sendEvent delivers at once, so the marker has handled the move before the release arrives.
  QApplication::sendEvent(marker, &move);
  QTest::mouseRelease(marker, Qt::LeftButton, {}, to);
}

// Which squares of a checker of w x h cells the drawn (not black) pixels lie
// in: bit 0 for the squares where the checker is 0, bit 1 for the others;
// 0 when nothing is drawn.
int CheckerSquaresDrawn(const QImage& picture, int w, int h) {
  // With cells of 32 x 24, pixel (40, 10) is in column 1, row 0: 1 ^ 0 = 1 sets bit 1, value 2.
  // Pixel (40, 30) is in column 1, row 1: 1 ^ 1 = 0 sets bit 0, value 1. Drawing in both kinds of
  // square gives 3.
  int squares = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != qRgb(0, 0, 0)) squares |= 1 << (((x / w) % 2) ^ ((y / h) % 2));
  return squares;
}

int DrawnPixels(MainWindow& w) {
  // The count is made inside one Read, so it sees a single state of the canvas. A pixel counts as
  // soon as one of its channels is not zero.
  return test::Read(w, [](Module& m) {
    int drawn = 0;
    for (int y = 0; y < m.canvas.CanvasHeight; ++y)
      for (int x = 0; x < m.canvas.CanvasWidth; ++x) {
        const auto p = m.canvas.ReadPixel(0, x, y);
        if (p.r || p.g || p.b) ++drawn;
      }
    return drawn;
  });
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before them
// all. The steps share one window and build on each other: step 8 edits the factory made in step
// 2, and step 13 opens the file saved in step 12. Moving or leaving out a step changes what the
// later ones find.
class TutorialTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;
  // Points into the object handed to the window, so it may be used only while the window exists.
  TutorialDialogs* dialogs = nullptr;
  // Outlives the single steps, so the module saved in step 12 is still there for step 13.
  QTemporaryDir dir;

  // The menu item the key is bound to, chosen.
  void Key(const char* key) {
    // Goes by the shortcut shown in the menus instead of sending a key press, so the test also
    // proves that the key named in the tutorial belongs to a menu item. The first match wins, and
    // the window settles before the caller looks at the result.
    for (QMenu* menu : window->Menus())
      for (QAction* a : menu->actions())
        if (a->shortcut() == QKeySequence(QLatin1String(key))) {
          a->trigger();
          window->Settle();
          return;
        }
    QFAIL(qPrintable(QStringLiteral("no menu item on %1").arg(QLatin1String(key))));
  }
  // The index is the place in the module's factory order, and the marker is then found by its
  // factory, so the order of the markers themselves does not matter.
  FactoryMarker* Marker(int index) { return window->MarkerOf(window->View().Factories.at(index).factory); }
  QPoint Place(int index) {
    const FactoryView& f = window->View().Factories.at(index);
    return {f.Left, f.Top};
  }
  // Runs until the module has drawn some cycles more.
  void RunAWhile() {
    // Counts from the present number, since the total includes cycles run by earlier steps.
    const long long from = window->Runner().CyclesRun();
    QTRY_VERIFY_WITH_TIMEOUT(window->Runner().CyclesRun() > from + 20, kBoundMs);
  }

 private slots:
  void theHelpPagesReadAsWritten() {
    // Text as a reader sees it: no entity left half written, no phrase
    // pasted into itself.
    const QDir help(AppSettings::HelpFolder());
    const QStringList pages = help.entryList({QStringLiteral("*.html")});
    // Without this, a wrong or empty help folder would let the loop below pass with nothing
    // checked.
    QVERIFY(pages.contains(QStringLiteral("tutorial.html")));
    for (const QString& page : pages) {
      QFile file(help.filePath(page));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QTextDocument doc;
      doc.setHtml(QString::fromUtf8(file.readAll()));
      const QString text = doc.toPlainText();
      // The conversion to plain text has already turned whole entities into characters, so "&gt;"
      // is now ">". What still holds "gt;" was written without its ampersand, or escaped twice:
      // "&amp;gt;" comes out as "&gt;".
      for (const char* broken : {"gt;", "lt;", "amp;", "quot;"})
        QVERIFY2(!text.contains(QLatin1String(broken)), qPrintable(page + QStringLiteral(": ") + broken));
      QVERIFY2(!text.contains(QStringLiteral("read its credits (Module read its credits")), qPrintable(page));
    }
  }

  void initTestCase() {
    auto script = std::make_unique<TutorialDialogs>();
    // The pointer has to be taken before the move below empties the unique_ptr.
    dialogs = script.get();
    StartOptions options;
    options.showAbout = false;
    window = std::make_unique<MainWindow>(options, std::move(script));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanupTestCase() { window.reset(); }

  void step1StartFresh() {
    window->Execute(Command::NewModule);
    window->Settle();
    QCOMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - Untitled"));
    // Ctrl+L leaves the canvas black, the baseline from which step 3 shows that the factory draws.
    Key("Ctrl+L");
    QCOMPARE(DrawnPixels(*window), 0);
  }

  void step2AddAFactory() {
    Key("Ins");
    QCOMPARE(window->Markers().size(), std::size_t{1});
    QCOMPARE(window->View().Factories[0].Caption, std::string("000"));
    // A new factory lands in the middle of the client area; step 5 relies on this when it drags
    // two new ones apart.
    QCOMPARE(Marker(0)->pos(), QPoint(window->ClientWidth() / 2, window->ClientHeight() / 2));
    // The unary plus turns a small integer field into an int, so that both sides of QCOMPARE have
    // the same type and a failure prints a number.
    QCOMPARE(+test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Settings.DrawMode; }), 2);  // "Line"
  }

  void step3Run() {
    // Read while the module still stands, so any later difference comes from running.
    const auto start = test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Point[0].CurX; });
    Key("Ctrl+R");
    QCOMPARE(+window->View().Running, 1);
    RunAWhile();
    QVERIFY(test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Point[0].CurX; }) != start);
    QTRY_VERIFY_WITH_TIMEOUT(DrawnPixels(*window) > 0, kBoundMs);
  }

  void step4MoveIt() {
    const QPoint before = Place(0);
    Drag(Marker(0), QPoint(60, 40));
    window->Settle();
    QCOMPARE(Place(0), before + QPoint(60, 40));
    // Dragging a marker must not stop a running module.
    QCOMPARE(+window->View().Running, 1);
  }

  void step5AddMore() {
    Key("Ins");
    // Each new factory is added at the end, so the second has index 1 and the third index 2.
    // Dragging them to opposite sides keeps their markers from covering each other.
    Drag(Marker(1), QPoint(-120, -80));
    Key("Ins");
    Drag(Marker(2), QPoint(120, -80));
    window->Settle();
    QCOMPARE(window->View().Factories.size(), std::size_t{3});
    QVERIFY(Place(1) != Place(2));
    // The dragged marker is selected, its name red; Ctrl+D copies it.
    const FactoryView* selected = window->View().Find(window->View().SelectedFactory);
    QVERIFY(selected);
    QCOMPARE(selected->FontColor, kCaptionRed);
    // Copied, because the view that the pointer leads into is renewed when Ctrl+D changes the
    // module.
    const std::string name = selected->Caption;
    Key("Ctrl+D");
    QCOMPARE(window->View().Factories.size(), std::size_t{4});
    QCOMPARE(window->View().Factories[3].Caption, name);
  }

  void step6ChangeTheOrder() {
    QTest::mouseClick(Marker(2), Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();
    // Followed by address, not by name: since step 5 the last factory carries the same caption as
    // this one.
    const TFactory* chosen = window->View().Factories[2].factory;
    QCOMPARE(window->View().SelectedFactory, chosen);
    Key("Ctrl+A");
    QCOMPARE(window->View().Factories[1].factory, chosen);
    // Ctrl+Z is Shift Down here, not Undo: the factory goes from index 2 to 1 and back to 2.
    Key("Ctrl+Z");
    QCOMPARE(window->View().Factories[2].factory, chosen);
  }

  void step7Scatter() {
    std::vector<QPoint> before;
    for (int i = 0; i < 4; ++i) before.push_back(Place(i));
    window->Execute(Command::RandomizeLocations);
    window->Settle();
    for (int i = 0; i < 4; ++i) QVERIFY(Place(i) != before[static_cast<std::size_t>(i)]);
  }

  void step8MakeAnEffectVisible() {
    // Shows that the hub's action ran to its end. A check that fails inside an action leaves only
    // that action, not this step.
    bool walked = false;
    OnNextModal([&](QDialog* hub) {
      QCOMPARE(dialogs->runningWhileOpen, 0);  // the module stopped
      OnNextModal([&](QDialog* dialog) {
        auto* draw = qobject_cast<DrawSettingsDialog*>(dialog);
        QVERIFY(draw && draw->Preview());
        Child<QTabBar>(draw, "LevelSelectTab")->setCurrentIndex(0);
        Child<QComboBox>(draw, "Effect1Type")->setCurrentIndex(22);  // "Checker (F)"
        QCOMPARE(Child<QComboBox>(draw, "Effect1Type")->currentText(), QStringLiteral("Checker (F)"));
        // Choosing the effect fills in these values. The first two, 32 and 24, are the cell size
        // given to CheckerSquaresDrawn below; the third is the softness of the edges.
        QCOMPARE(Child<SpinEdit>(draw, "Effect1Percent1")->Value(), 32);
        QCOMPARE(Child<SpinEdit>(draw, "Effect1Percent2")->Value(), 24);
        QCOMPARE(Child<SpinEdit>(draw, "Effect1Percent3")->Value(), 32);
        // isHidden tells whether the offer itself was hidden, whatever the state of the widgets
        // around it.
        QVERIFY(!Child<QWidget>(draw, "VisibleOffer")->isHidden());
        Press(draw, "MakeVisible");
        QCOMPARE(Child<QComboBox>(draw, "Effect1ObjectType")->currentText(), QStringLiteral("sRGB wRGB Mix"));
        PreviewCanvas* preview = draw->Preview();
        // The soft checker: the line drawn, softly, in the squares where the
        // checker is 0.
        QTRY_COMPARE_WITH_TIMEOUT(CheckerSquaresDrawn(preview->Picture(), 32, 24), 1, kBoundMs);
        // Hard edges: the line only in the squares where the checker is 0 ...
        Child<SpinEdit>(draw, "Effect1Percent3")->setText(QStringLiteral("0"));
        QTRY_COMPARE_WITH_TIMEOUT(CheckerSquaresDrawn(preview->Picture(), 32, 24), 1, kBoundMs);
        // ... and inverted, only in the other squares.
        auto* modifier = Child<QComboBox>(draw, "Effect1FuncResultModType");
        modifier->setCurrentIndex(modifier->findText(QStringLiteral("Invert")));
        // The preview is drawn in the background, so the picture is polled until it shows bit 1
        // alone.
        QTRY_COMPARE_WITH_TIMEOUT(CheckerSquaresDrawn(preview->Picture(), 32, 24), 2, kBoundMs);
        Press(draw, "Ok");
      });
      Press(hub, "Draw Settings...");
      Press(hub, "Ok");
      walked = true;
    });
    QTest::mouseDClick(Marker(0), Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();  // the module is lent to the dialogs once the event loop gets to it
    QVERIFY(walked);
    const TFactorySettings s = test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Settings; });
    // The stored numbers behind the choices made in the dialog: 22 for the checker, 28 for the mix
    // set by MakeVisible, 1 for Invert.
    QCOMPARE(+s.Effect1Type[0], 22);
    QCOMPARE(+s.Effect1ObjectType[0], 28);
    QCOMPARE(+s.Effect1FuncResultModType[0], 1);
    // Opening the dialogs stopped the module, so it has to be started again for the steps that
    // follow.
    Key("Ctrl+R");
    QCOMPARE(+window->View().Running, 1);
  }

  void step9TieAValueToABar() {
    bool walked = false;
    // Three dialogs deep: the hub, the general settings and the value control. Each level
    // schedules the next before the click that opens it, and they close from the inside out.
    OnNextModal([&](QDialog* hub) {
      OnNextModal([&](QDialog* general) {
        OnNextModal([&](QDialog* value) {
          QCOMPARE(value->windowTitle(), QStringLiteral("Advanced Value Control"));
          auto* type = Child<QComboBox>(value, "ValueChangeType");
          type->setCurrentIndex(type->findText(QStringLiteral("Interactive 1")));
          // The two ends of the range the bar will cover: step 11 expects 1 at its minimum and 50
          // at its maximum.
          Child<SpinEdit>(value, "Parm1")->setText(QStringLiteral("1"));
          Child<SpinEdit>(value, "Parm2")->setText(QStringLiteral("50"));
          Press(value, "Ok");
        });
        auto* draws = Child<SpinEdit>(general, "DrawsPerCycle");
        QTest::mouseDClick(draws, Qt::LeftButton);
        // After the inner dialog closes, the edit names what drives its value.
        QCOMPARE(draws->Source(), QStringLiteral("Interactive 1"));
        Press(general, "Ok");
      });
      Press(hub, "General Settings...");
      Press(hub, "Ok");
      walked = true;
    });
    QTest::mouseDClick(Marker(0), Qt::LeftButton, {}, QPoint(5, 5));
    window->Settle();  // the module is lent to the dialogs once the event loop gets to it
    QVERIFY(walked);
    const TValueControl c =
        test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Settings.DrawsPerCycle.control; });
    QCOMPARE(+c.ValueChangeType, 5);
    QCOMPARE(+c.Parm1, 1);
    QCOMPARE(+c.Parm2, 50);
    Key("Ctrl+R");
  }

  void step10TuneTheModule() {
    // The scripted answer has to be in place before the key asks for the dialog. It changes a
    // copy, so the checks below show that the accepted copy reached the module.
    dialogs->editSettings = [](ModuleSettingsCopy& copy, QString&) {
      copy.header.ScreenUpdateRate = 5;
      copy.header.AutoResetRate = 500;
      copy.header.AutoRun = 1;
    };
    Key("Ctrl+G");
    QCOMPARE(+window->View().Header.ScreenUpdateRate, 5);
    QCOMPARE(+window->View().Header.AutoResetRate, 500);
    QCOMPARE(+window->View().Header.AutoRun, 1);
  }

  void step11PlayIt() {
    window->Execute(Command::ToggleInteractiveControls);
    QVERIFY(window->Interactive()->isVisible());
    QScrollBar* bar = window->Interactive()->Bar(0);
    // Reads the live value at each call, as the polls below need; it follows the bar only while
    // the module runs.
    auto draws = [&] {
      return +test::Read(*window, [](Module& m) { return m.FactoryList[0]->rec().Settings.DrawsPerCycle.value; });
    };
    bar->setValue(bar->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(draws(), 50, kBoundMs);
    bar->setValue(bar->minimum());
    QTRY_COMPARE_WITH_TIMEOUT(draws(), 1, kBoundMs);
    // Leaves the bar at neither end, so that step 13 compares a position other than an extreme.
    bar->setValue(bar->maximum() / 2);
    window->Settle();
  }

  void step12Save() {
    const QString module = dir.filePath(QStringLiteral("mine.vmd"));
    // Queued before the key, since the file dialog's scripted answer is taken from this list.
    dialogs->files << module;
    Key("Ctrl+S");
    QTRY_VERIFY(QFileInfo::exists(module));
    QTRY_COMPARE(test::ShownCaption(*window), QStringLiteral("Vistamill - mine.vmd"));
    const QString image = dir.filePath(QStringLiteral("mine.bmp"));
    dialogs->files << image;
    window->Execute(Command::SaveImage);
    window->Settle();
    QVERIFY(QFileInfo::exists(image));
    QFile bmp(image);
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    // A Windows bitmap file begins with these two letters.
    QCOMPARE(bmp.read(2), QByteArray("BM"));
  }

  void step13OpenItAgain() {
    window->Execute(Command::Stop);
    window->Settle();
    std::vector<QPoint> places;
    for (std::size_t i = 0; i < window->View().Factories.size(); ++i) places.push_back(Place(static_cast<int>(i)));
    // A copy, since the view itself changes when the new module replaces this one.
    const InteractiveState bars = window->View().Interactive;
    window->Execute(Command::NewModule);
    window->Settle();
    // With the module proven empty, what is found after opening can only come from the file.
    QCOMPARE(window->View().Factories.size(), std::size_t{0});
    dialogs->files << dir.filePath(QStringLiteral("mine.vmd"));
    window->Execute(Command::OpenModule);
    window->Settle();
    QCOMPARE(window->View().Factories.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) QCOMPARE(Place(static_cast<int>(i)), places[i]);
    for (int i = 0; i < kInteractiveCount; ++i) QCOMPARE(window->View().Interactive.Position[i], bars.Position[i]);
    for (int i = 0; i < kMasterColorCount; ++i)
      QCOMPARE(window->View().Interactive.MasterColor[i], bars.MasterColor[i]);
  }
};

}  // namespace vm

QTEST_MAIN(vm::TutorialTest)
#include "tutorial_test.moc"
