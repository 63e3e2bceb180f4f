// What the factory dialogs add around their controls: the preview of the
// factory beside them, the offer to make a chosen effect visible, the hint
// line and the help key.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialog_test_helpers.h"
#include "dialogs/colors_dialog.h"
#include "dialogs/control_point_dialog.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/factory_settings_hub.h"
#include "dialogs/general_settings_dialog.h"
#include "dialogs/help_request.h"
#include "dialogs/hint.h"
#include "dialogs/magnetics_dialog.h"
#include "dialogs/preview_canvas.h"
#include "dialogs/spin_edit.h"
#include "dialogs/value_control_dialog.h"
#include "draw/draw_type_texts.h"
#include "model/factory.h"
#include "model/module_file.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {

namespace {

// Generous: a preview of a line factory on a small canvas needs a few
// milliseconds.
constexpr int kBoundMs = 20000;

using test::Child;
using test::OnNextModal;

// The module's file image and its canvas pixels.
std::vector<std::uint8_t> ModuleBytes(const Module& m) {
  // Borrows the records the module owns, so the pointers hold only while FactoryList is left
  // alone; they are read at once and dropped on return.
  std::vector<const TFactoryRecord*> records;
  for (const auto& f : m.FactoryList) records.push_back(&f->rec());
  std::vector<std::uint8_t> bytes = SerializeModule(m.Header, records, m.Trailer);
  // Pixels follow the file image row by row, three bytes each, so a canvas of 120 by 90 adds 32400
  // bytes. Two snapshots are equal only if the header, the factories, the trailer and this canvas
  // buffer all match.
  for (int y = 0; y < m.canvas.CanvasHeight; ++y)
    for (int x = 0; x < m.canvas.CanvasWidth; ++x) {
      const RGB p = m.canvas.ReadPixel(0, x, y);
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g), static_cast<std::uint8_t>(p.b)});
    }
  return bytes;
}

}  // namespace

// Each slot builds its own module and dialogs. Where a dialog is modal, the action is queued with
// OnNextModal before the click that opens it: the click returns only after the dialog has closed,
// so the action has to run from the dialog's own event loop and must end by closing it.
class FactoryPreviewDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs one Draw Settings dialog from opening to Cancel while its preview works, then compares
  // the module with a snapshot taken before the hub existed. Neither the preview nor the cancelled
  // change of draw type may leave a trace in the file image or on the canvas.
  void previewStartsFollowsChangesAndStopsWithTheDialog() {
    test::RecordingHost host;
    Module module(host);
    module.canvas.CreateImageBuffer(0, 120, 90);
    module.FactoryList.push_back(MakeNewFactory());
    TFactory& factory = *module.FactoryList[0];
    factory.Left = 60;
    factory.Top = 40;
    const std::vector<std::uint8_t> before = ModuleBytes(module);
    FactorySettingsHub hub(nullptr, module, factory);
    // A QVERIFY that fails inside the action returns from the lambda only. The flag is set as its
    // last step, so the test body can tell that the action ran to its end.
    bool checked = false;
    OnNextModal([&checked](QDialog* dialog) {
      auto* draw = qobject_cast<SettingsDialog*>(dialog);
      QVERIFY(draw && draw->Preview());
      FactoryPreview& preview = draw->Preview()->Preview();
      QVERIFY(preview.Active());
      QTRY_VERIFY_WITH_TIMEOUT(draw->Preview()->FramesShown() > 0, kBoundMs);
      // The count is read before the draw type changes, so the second wait for frames can't be met
      // by those already shown.
      const int frames = draw->Preview()->FramesShown();
      Child<QComboBox>(dialog, "DrawMode")->setCurrentIndex(7);  // "Filled Box"
      // The first start came with the opening and the second comes from the new draw type. The
      // wait is for exactly 2, so a change that restarts the preview more than once can run into
      // the timeout.
      QTRY_COMPARE_WITH_TIMEOUT(preview.Starts(), 2, kBoundMs);
      QTRY_VERIFY_WITH_TIMEOUT(draw->Preview()->FramesShown() > frames, kBoundMs);
      Child<QPushButton>(dialog, "Cancel")->click();
      // Checked without a wait: the preview has to be stopped by the time the click on Cancel
      // returns.
      QVERIFY(!preview.Active());
      checked = true;
    });
    Child<QPushButton>(&hub, "Draw Settings...")->click();
    QVERIFY(checked);
    QCOMPARE(ModuleBytes(module), before);
  }

  // A null Preview() is how a settings dialog says that it has none. The four dialogs are opened
  // in turn from one hub, each cancelled before the next button is pressed.
  void generalSettingsAndControlPointPreviewTooButColorsDoNot() {
    test::RecordingHost host;
    Module module(host);
    module.canvas.CreateImageBuffer(0, 60, 40);
    module.FactoryList.push_back(MakeNewFactory());
    FactorySettingsHub hub(nullptr, module, *module.FactoryList[0]);
    const struct {
      const char* button;
      bool previews;
    } cases[] = {
        {"General Settings...", true}, {"Control Point 2...", true}, {"Colors...", false}, {"Magnetics...", false}};
    for (const auto& c : cases) {
      // Capturing the loop's case by reference works because the click below returns only after
      // this dialog has closed, within the same round.
      OnNextModal([&c](QDialog* dialog) {
        auto* settings = qobject_cast<SettingsDialog*>(dialog);
        QVERIFY(settings);
        QCOMPARE(settings->Preview() != nullptr, c.previews);
        Child<QPushButton>(dialog, "Cancel")->click();
      });
      Child<QPushButton>(&hub, c.button)->click();
    }
  }

  // Walks the offer through levels with and without a destination. Level 1 has none and takes the
  // offer, level 2 already has one and gets no offer, and level 3 gets the offer but leaves it by
  // changing the tab. Only a taken offer may set a destination.
  void anEffectWithoutDestinationIsOfferedVisibleValues() {
    TFactorySettings s{};
    s.Effect1ObjectType[1] = 5;  // level 2 has "wRGB Add"
    DrawSettingsDialog dialog(nullptr, s);
    auto* offer = Child<QWidget>(&dialog, "VisibleOffer");
    auto* effect = Child<QComboBox>(&dialog, "Effect1Type");
    effect->setCurrentIndex(22);  // "Checker (F)"
    QVERIFY(!offer->isHidden());
    Child<QPushButton>(&dialog, "MakeVisible")->click();
    QVERIFY(offer->isHidden());
    QCOMPARE(Child<QComboBox>(&dialog, "Effect1ObjectType")->currentIndex(), 28);  // "sRGB wRGB Mix"
    QCOMPARE(Child<SpinEdit>(&dialog, "Effect1Percent1")->Value(), 32);
    effect->setCurrentIndex(23);  // a destination is set now: nothing offered
    QVERIFY(offer->isHidden());
    // Tab index 1 is level 2, whose destination 5 was set before the dialog opened, so the same
    // effect brings no offer here.
    Child<QTabBar>(&dialog, "LevelSelectTab")->setCurrentIndex(1);
    effect->setCurrentIndex(22);
    QVERIFY(offer->isHidden());
    Child<QTabBar>(&dialog, "LevelSelectTab")->setCurrentIndex(2);
    effect->setCurrentIndex(22);
    QVERIFY(!offer->isHidden());
    Child<QTabBar>(&dialog, "LevelSelectTab")->setCurrentIndex(3);  // the offer goes with its level
    QVERIFY(offer->isHidden());
    dialog.accept();
    // The unary plus turns the field into a plain int value, which matches the type of the literal
    // and keeps QCOMPARE from binding a reference to the field itself.
    QCOMPARE(+dialog.Settings().Effect1ObjectType[0], 28);
    QCOMPARE(+dialog.Settings().Effect1Percent2.value[0], 24);
    QCOMPARE(+dialog.Settings().Effect1ObjectType[2], 0);       // not taken: left as it was
    QCOMPARE(+dialog.Settings().Effect1Percent1.value[2], 32);  // the choice itself brought it into range
  }

  // The control under the mouse wins over the one with the focus, and when the mouse leaves, the
  // line falls back to the focused one.
  void theHintLineShowsTheControlWithTheFocusOrUnderTheMouse() {
    TFactorySettings s{};
    s.DrawMode = 2;  // "Line"
    DrawSettingsDialog dialog(nullptr, s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* width = Child<SpinEdit>(&dialog, "DrawStrength1");
    width->setFocus();
    // Focus reaches the box through the event loop, so this is polled. The enter and leave events
    // below are delivered directly by sendEvent, and their effect is compared at once.
    QTRY_COMPARE(dialog.HintLineText(), QStringLiteral("Line width (1 - 20)"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Child<QComboBox>(&dialog, "Effect1FuncResultModType"), &enter);
    QCOMPARE(dialog.HintLineText(), QStringLiteral("Different ways of manipulating a function result value."));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Child<QComboBox>(&dialog, "Effect1FuncResultModType"), &leave);
    QCOMPARE(dialog.HintLineText(), QStringLiteral("Line width (1 - 20)"));
    Child<QComboBox>(&dialog, "DrawMode")->setCurrentIndex(33);  // the focused box's meaning changes with the type
    QCOMPARE(dialog.HintLineText(), HintOnOneLine(HintText(kDrawTypeTexts[33].ParamHints[0])));
  }

  // A line break inside a sentence becomes a space. A break after a full stop, or an empty line
  // even without one, becomes a middle dot between spaces. The third case has both: "1 to" and
  // "control" join with a space, while "2." and "For" get the dot.
  void theHintLineJoinsBrokenLinesAsSentences() {
    const struct {
      const char* tooltip;
      const char* line;
    } cases[] = {
        {"The function result value is inverted.  For example a value of 400 would\nbecome 600.",
         "The function result value is inverted.  For example a value of 400 would become 600."},
        {"Draws the a line from control point 1 to control point 2.\nThe longer the line",
         "Draws the a line from control point 1 to control point 2.  \u00b7  The longer the line"},
        {"from control point 1 to\ncontrol point 2.\n\nFor best result",
         "from control point 1 to control point 2.  \u00b7  For best result"},
        {"A paragraph\n\nafter an empty line", "A paragraph  \u00b7  after an empty line"},
        {"One line", "One line"},
    };
    for (const auto& c : cases) QCOMPARE(HintOnOneLine(QString::fromUtf8(c.tooltip)), QString::fromUtf8(c.line));
  }

  void theHintLineShowsTheDialogsOwnHintWholeEvenInANarrowDialog() {
    ValueControlDialog dialog(nullptr, TValueControl{}, kNoLimits, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* line = Child<QLabel>(&dialog, "HintLine");
    // The label breaks its text into rows, so the breaks are turned back into spaces before
    // comparing; text() returns a copy, and the label keeps its rows. The check after it looks for
    // the ellipsis, the mark of a hint that was cut.
    QTRY_COMPARE(line->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Point at a control to read what it does; F1 opens the help on this dialog."));
    QVERIFY(!line->text().contains(QChar(0x2026)));
    // A longer hint is cut within its two lines.
    const QString longHint = QString(QStringLiteral("word ")).repeated(200);
    QFontMetrics metrics(line->font());
    // A thousand characters can't fit into two rows of 200 pixels. The result must hold one line
    // break, keep both rows within the width with the ellipsis counted in, and end with that
    // ellipsis.
    const QString fitted = FitHint(longHint, metrics, 200, 2);
    QCOMPARE(fitted.count(QLatin1Char('\n')), 1);
    for (const QString& row : fitted.split(QLatin1Char('\n'))) QVERIFY(metrics.horizontalAdvance(row) <= 200);
    QVERIFY(fitted.endsWith(QChar(0x2026)));
  }

  void f1OpensEachDialogsOwnPageOfTheHelp() {
    QString asked;
    // The opener is shared by all dialogs and here refers to a local string, so it must not stay
    // set once this test is over.
    SetHelpPageOpener([&asked](QWidget*, const QString& page) { asked = page; });
    test::RecordingHost host;
    Module module(host);
    std::unique_ptr<TFactory> factory = MakeNewFactory();
    FactorySettingsHub hub(nullptr, module, *factory);
    TFactorySettings s{};
    GeneralSettingsDialog general(nullptr, s);
    DrawSettingsDialog draw(nullptr, s);
    ControlPointDialog point(nullptr, TControlPointSettings{});
    ColorsDialog colors(nullptr, TColorSettings{}, module);
    MagneticsDialog magnetics(nullptr, TMagneticSettings{});
    ValueControlDialog value(nullptr, TValueControl{}, kNoLimits, 0);
    const std::pair<QDialog*, const char*> cases[] = {
        {&hub, "factory_settings.html"}, {&general, "general_settings.html"},
        {&draw, "draw_settings.html"},   {&point, "control_point.html"},
        {&colors, "colors.html"},        {&magnetics, "magnetics.html"},
        {&value, "value_control.html"}};
    for (const auto& [dialog, page] : cases) {
      // Emptied for each dialog, so one that asks for no page fails with an empty name and not
      // with the page of the dialog before it.
      asked.clear();
      dialog->show();
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      QTest::keyClick(dialog, Qt::Key_F1);
      QCOMPARE(asked, QLatin1String(page));
      // The page must also exist as a file in the help folder given at build time, so renaming a
      // page means changing the dialog, the file and the table above together.
      QVERIFY2(QFileInfo::exists(QDir(QStringLiteral(VISTAMILL_HELP_DIR)).filePath(asked)), page);
      dialog->hide();
    }
    SetHelpPageOpener({});
  }
};

}  // namespace vm

QTEST_MAIN(vm::FactoryPreviewDialogsTest)
#include "factory_preview_dialogs_test.moc"
