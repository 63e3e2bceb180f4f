// The factory settings dialogs through their widgets: what they show, what
// each choice enables, and what "Ok" and "Cancel" keep.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>

#include "dialog_test_helpers.h"
#include "dialogs/colors_dialog.h"
#include "dialogs/control_point_dialog.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/factory_settings_hub.h"
#include "dialogs/general_settings_dialog.h"
#include "dialogs/hint_caption.h"
#include "dialogs/magnetics_dialog.h"
#include "dialogs/spin_edit.h"
#include "dialogs/value_control_dialog.h"
#include "draw/draw_type_texts.h"
#include "effects/effect_texts.h"
#include "engine/factory_dialog_rules.h"
#include "model/factory.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {

namespace {

using test::Child;
using test::OnNextModal;

// Presses the button whose object name is given, which for these dialogs is also its label. If the
// button opens a modal dialog, this returns only once that dialog has closed.
void Press(QDialog* dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

}  // namespace

// The tests set fields of a settings struct, open a dialog on it, work its widgets by object name
// and read the result back from the dialog after accept(), or from the factory's record when the
// hub opened it. For a nested modal dialog the action is queued first, because the press or
// double-click that opens it blocks until it closes.
class SettingsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void generalSettingsShowsTheCopyAndClampsSymmetry() {
    TFactorySettings s{};
    s.Symmetry.value = 0;
    s.NameEdit.set("Abc");
    GeneralSettingsDialog dialog(nullptr, s);
    auto* symmetry = Child<SpinEdit>(&dialog, "Symmetry");
    // Tooltips are compared letter for letter, spelling and line breaks included, so a changed
    // text in the dialog has to be changed here too.
    QCOMPARE(symmetry->toolTip(), QStringLiteral("The number of symmetical drawing to preform."));
    QCOMPARE(Child<QCheckBox>(&dialog, "BufferWrites")->toolTip(),
             QStringLiteral("When selected buffer all writes for the cycle.\nThis will slow down processing, but may "
                            "be needed to \nachieve some effects."));
    QCOMPARE(Child<QLineEdit>(&dialog, "NameEdit")->text(), QStringLiteral("Abc"));
    dialog.accept();
    QCOMPARE(+dialog.Settings().Symmetry.value, 1);  // a stored 0 closes as 1
  }

  // The keys go through the widgets as a user's would. Escape ends the first dialog, so Return is
  // tried on a second one; it is sent to the number box and has to both take over the typed 12 and
  // close the dialog.
  void escapeCancelsAndEnterConfirms() {
    TFactorySettings s{};
    GeneralSettingsDialog dialog(nullptr, s);
    dialog.show();
    Child<SpinEdit>(&dialog, "Tilex")->setFocus();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    GeneralSettingsDialog again(nullptr, s);
    again.show();
    auto* tile = Child<SpinEdit>(&again, "Tilex");
    tile->setFocus();
    tile->setText(QStringLiteral("12"));
    QTest::keyClick(tile, Qt::Key_Return);
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(+again.Settings().Tilex.value, 12);
  }

  // A double-click on such a box opens the value dialog on its control. The values pass through
  // two confirmations: "Ok" hands the control back to the box, and accept() puts it into the
  // settings.
  void aquaSpinEditOpensTheValueDialogAndOkKeepsTheControl() {
    TFactorySettings s{};
    s.DrawsPerCycle.value = 7;
    GeneralSettingsDialog dialog(nullptr, s);
    auto* draws = Child<SpinEdit>(&dialog, "DrawsPerCycle");
    OnNextModal([](QDialog* value) {
      QCOMPARE(value->windowTitle(), QStringLiteral("Advanced Value Control"));
      // The stored control is all zero here, so the 7 comes from the box's own value, and Parm3 is
      // shown as 1 rather than its stored 0.
      QCOMPARE(Child<SpinEdit>(value, "Parm1")->Value(), 7);  // "None" starts from the value
      QCOMPARE(Child<SpinEdit>(value, "Parm3")->Value(), 1);
      Child<QComboBox>(value, "ValueChangeType")->setCurrentIndex(1);
      Child<SpinEdit>(value, "Parm2")->setText(QStringLiteral("20000"));  // beyond the opener's 9999
      Press(value, "Ok");
    });
    QTest::mouseDClick(draws, Qt::LeftButton);
    dialog.accept();
    QCOMPARE(+dialog.Settings().DrawsPerCycle.control.ValueChangeType, 1);
    QCOMPARE(+dialog.Settings().DrawsPerCycle.control.Parm1, 7);
    // The limit of the box that opened the dialog also holds for the parameters of its control:
    // 20000 was typed and 9999 is kept.
    QCOMPARE(+dialog.Settings().DrawsPerCycle.control.Parm2, 9999);
  }

  // For types 30 and 31 the values come from the text, so the three number boxes are switched off.
  // Parm1 and Parm3 start at 3 and 8, not 0, so that a dialog which cleared disabled boxes would
  // be noticed.
  void valueDialogFileAndConstantListEnableOnlyTheText() {
    struct Case {
      int type;
      QString hint;
    } cases[] = {{30, QStringLiteral("File name and path of file containing values ( one per line )")},
                 {31, QStringLiteral("Enter values separated by a space.")}};
    for (const Case& c : cases) {
      TValueControl control{};
      control.ValueChangeType = 1;
      control.Parm1 = 3;
      control.Parm3 = 8;
      ValueControlDialog dialog(nullptr, control, kNoLimits, 0);
      Child<QComboBox>(&dialog, "ValueChangeType")->setCurrentIndex(c.type);
      for (const char* spin : {"Parm1", "Parm2", "Parm3"}) QVERIFY2(!Child<SpinEdit>(&dialog, spin)->isEnabled(), spin);
      auto* text = Child<QLineEdit>(&dialog, "Parm4");
      QVERIFY(text->isEnabled());
      QCOMPARE(text->toolTip(), c.hint);
      dialog.accept();
      QCOMPARE(+dialog.Control().Parm1, 3);  // the disabled fields keep what they held
      QCOMPARE(+dialog.Control().Parm3, 8);
      QCOMPARE(+dialog.Control().ValueChangeType, c.type);
    }
  }

  // Going from "Bitmap" to "Line" to "None" disables boxes whose values must survive, so that
  // trying another draw type loses nothing. The 55 and the file name are set before the dialog
  // opens and read back after both changes.
  void drawTypeChangeDisablesButKeepsParameters() {
    TFactorySettings s{};
    s.DrawMode = 29;  // "Bitmap"
    s.DrawStrength3.value = 55;
    s.DrawStrength6.set("pic.bmp");
    DrawSettingsDialog dialog(nullptr, s);
    auto* mode = Child<QComboBox>(&dialog, "DrawMode");
    QVERIFY(Child<SpinEdit>(&dialog, "DrawStrength3")->isEnabled());
    mode->setCurrentIndex(2);  // "Line"
    QVERIFY(Child<SpinEdit>(&dialog, "DrawStrength1")->isEnabled());
    QCOMPARE(Child<SpinEdit>(&dialog, "DrawStrength1")->toolTip(), QStringLiteral("Line width (1 - 20)"));
    QVERIFY(!Child<SpinEdit>(&dialog, "DrawStrength3")->isEnabled());
    QVERIFY(!Child<QLineEdit>(&dialog, "DrawStrength6")->isEnabled());
    // Remembered because "None" brings no description of its own: the list must go on showing the
    // one of "Line".
    const QString lineHint = mode->toolTip();
    mode->setCurrentIndex(0);  // "None" keeps the previous description
    QCOMPARE(mode->toolTip(), lineHint);
    QVERIFY(!Child<SpinEdit>(&dialog, "DrawStrength1")->isEnabled());
    dialog.accept();
    QCOMPARE(+dialog.Settings().DrawStrength3.value, 55);
    QCOMPARE(dialog.Settings().DrawStrength6.str(), std::string("pic.bmp"));
  }

  // Choosing a type or effect corrects parameters that lie outside the range its hint states. The
  // test reads that range from the same hint texts, so every type with a range is held to its own
  // text without a second list of limits here.
  void aChosenDrawTypeOrEffectStartsWithItsParametersInRange() {
    TFactorySettings s{};
    DrawSettingsDialog dialog(nullptr, s);
    auto* mode = Child<QComboBox>(&dialog, "DrawMode");
    auto* effect = Child<QComboBox>(&dialog, "Effect1Type");
    // From parameters all 0, as a new factory has them.
    auto check = [&](QComboBox* list, int index, const char* editName, auto hintOf, auto used) {
      // All five boxes go back to 0 before each choice; otherwise a value corrected for the type
      // before could already lie in the new range and hide a missing correction.
      for (int i = 0; i < 5; ++i)
        dialog.findChild<SpinEdit*>(QStringLiteral("%1%2").arg(editName).arg(i + 1))->SetValue(0);
      list->setCurrentIndex(index);
      for (int i = 0; i < 5; ++i) {
        const std::optional<HintRange> range = RangeInHint(hintOf(i));
        const int value = dialog.findChild<SpinEdit*>(QStringLiteral("%1%2").arg(editName).arg(i + 1))->Value();
        // A hint that states no range gives an empty optional and is passed over, as is a
        // parameter the draw type doesn't use. The current entry of the list is the failure
        // message, which tells which type broke the rule.
        if (range && used(i)) QVERIFY2(range->Contains(value), qPrintable(list->currentText()));
      }
    };
    for (int type = 1; type < kDrawTypes; ++type)
      check(
          mode, type, "DrawStrength", [type](int i) { return kDrawTypeTexts[type].ParamHints[i]; },
          [type](int i) { return DrawTypeParamsUsed(type)[i]; });
    // Effects have no table of used parameters in this check, so each of the five captions that
    // states a range counts.
    for (int type = 0; type < kEffectKinds; ++type)
      check(
          effect, type, "Effect1Percent", [type](int i) { return kEffectTexts[type].Captions[i]; },
          [](int) { return true; });
    // A value inside the range stays; one beyond it comes back.
    mode->setCurrentIndex(0);
    Child<SpinEdit>(&dialog, "DrawStrength1")->SetValue(5);
    mode->setCurrentIndex(2);  // "Line": "Line width (1 - 20)"
    QCOMPARE(Child<SpinEdit>(&dialog, "DrawStrength1")->Value(), 5);
    // "None" comes in between because a combo box signals only a real change: choosing 2 while 2
    // is current would run no correction. The 900 then comes back as 1, not as the nearer limit
    // 20.
    mode->setCurrentIndex(0);
    Child<SpinEdit>(&dialog, "DrawStrength1")->SetValue(900);
    mode->setCurrentIndex(2);
    QCOMPARE(Child<SpinEdit>(&dialog, "DrawStrength1")->Value(), 1);
  }

  // The correction belongs to a choice made in a list, not to loading. Both values start below
  // their range, and neither opening the dialog nor going to another level and back may touch
  // them, or looking at a factory would alter it.
  void openingTheDrawSettingsChangesNoValue() {
    TFactorySettings s{};
    s.DrawMode = 2;         // "Line", its width 0 below its range
    s.Effect1Type[0] = 22;  // "Checker (F)", its sizes 0 below theirs
    DrawSettingsDialog dialog(nullptr, s);
    Child<QTabBar>(&dialog, "LevelSelectTab")->setCurrentIndex(1);
    Child<QTabBar>(&dialog, "LevelSelectTab")->setCurrentIndex(0);
    dialog.accept();
    // Compares the whole struct byte for byte, so fields this test never names are covered as
    // well.
    QVERIFY(std::memcmp(&dialog.Settings(), &s, sizeof s) == 0);
  }

  // The caption ends where the range or a bracket begins, even if the opening bracket is missing,
  // as in "Feathering size 1 - 1024)". Text after the range is dropped, and an empty hint gives an
  // empty caption.
  void captionsAreTheFirstWordsOfTheHint() {
    const struct {
      const char* hint;
      const char* caption;
    } cases[] = {
        {"Line width (1 - 20)", "Line width"},
        {"Feathering size 1 - 1024)", "Feathering size"},
        {"X location (-1024 - 1024)", "X location"},
        {"How frequently to update the screen (in cycles).", "How frequently to update the screen"},
        {"Levels 0 - 8", "Levels"},
        {"Amount in pixels to shrink (0 - 1000).  An amount larger", "Amount in pixels to shrink"},
        {"", ""},
    };
    for (const auto& c : cases) QCOMPARE(CaptionOfHint(QString::fromLatin1(c.hint)), QString::fromLatin1(c.caption));
  }

  // The caption follows what the box means at the moment: it changes with the draw type, the
  // effect or the destination chosen, and is empty for a box the current type doesn't use.
  void eachNumberBoxOfTheDrawSettingsHasTheCaptionOfItsMeaning() {
    TFactorySettings s{};
    s.DrawMode = 2;  // "Line"
    DrawSettingsDialog dialog(nullptr, s);
    auto caption = [&](const char* box) {
      // A box's label carries the box's object name with "Caption" added. The temporary string
      // lives until the end of the full expression, so the name is still valid during the search.
      return Child<QLabel>(&dialog, (std::string(box) + "Caption").c_str())->text();
    };
    QCOMPARE(caption("DrawStrength1"), QStringLiteral("Line width"));
    QCOMPARE(caption("DrawStrength3"), QString());                  // not used by a line
    Child<QComboBox>(&dialog, "Effect1Type")->setCurrentIndex(22);  // "Checker (F)"
    QCOMPARE(caption("Effect1Percent1"), QStringLiteral("X size"));
    // simplified() turns line breaks into single spaces, so the check doesn't depend on where the
    // caption is broken.
    QCOMPARE(caption("Effect1Percent3").simplified(), QStringLiteral("Feathering size"));
    Child<QComboBox>(&dialog, "Effect1ObjectType")->setCurrentIndex(1);  // "New RGB"
    QCOMPARE(caption("Effect1ObjectVal1"), QStringLiteral("Red value"));
  }

  // A box tied to a source names it in its hint and looks different from an untied one. Three ways
  // to get there are tried: a control stored in the settings, one set through the value dialog,
  // and one that belongs to a single level.
  void aValueFromASourceShowsTheSource() {
    TFactorySettings s{};
    s.DrawsPerCycle.value = 1;
    s.DrawsPerCycle.control.ValueChangeType = 5;  // "Interactive 1"
    GeneralSettingsDialog general(nullptr, s);
    auto* draws = Child<SpinEdit>(&general, "DrawsPerCycle");
    auto* tiles = Child<SpinEdit>(&general, "Tilex");
    QCOMPARE(draws->Source(), QStringLiteral("Interactive 1"));
    QVERIFY(draws->HintWithSource().endsWith(QStringLiteral("\nValue from: Interactive 1")));
    QVERIFY(draws->styleSheet() != tiles->styleSheet());
    QCOMPARE(tiles->Source(), QString());
    // Advanced Value Control ties the other box; the box follows at once.
    OnNextModal([](QDialog* value) {
      Child<QComboBox>(value, "ValueChangeType")->setCurrentIndex(6);  // "Interactive 2"
      Press(value, "Ok");
    });
    // Returns after the value dialog has closed, so the next line already sees the new source,
    // with the general settings still open.
    QTest::mouseDClick(tiles, Qt::LeftButton);
    QCOMPARE(tiles->Source(), QStringLiteral("Interactive 2"));
    // A level's box shows the source of the level on show.
    TFactorySettings levels{};
    // Index 1 is level 2. Level 1 has no source, so the box must gain the source on going to that
    // tab and lose it again on coming back.
    levels.Effect1Percent1.control[1].ValueChangeType = 5;
    levels.Effect1Type[1] = 22;  // "Checker (F)": its first box is "X size"
    DrawSettingsDialog draw(nullptr, levels);
    auto* percent = Child<SpinEdit>(&draw, "Effect1Percent1");
    QCOMPARE(percent->Source(), QString());
    Child<QTabBar>(&draw, "LevelSelectTab")->setCurrentIndex(1);
    QCOMPARE(percent->Source(), QStringLiteral("Interactive 1"));
    QCOMPARE(Child<QLabel>(&draw, "Effect1Percent1Caption")->text(), QStringLiteral("X size\n= Interactive 1"));
    Child<QTabBar>(&draw, "LevelSelectTab")->setCurrentIndex(0);
    QCOMPARE(percent->Source(), QString());
  }

  void aClickOrTabIntoANumberBoxSelectsItsWholeNumber() {
    TFactorySettings s{};
    s.LifeStart.value = 1234;
    s.LifeOn.value = 567;
    GeneralSettingsDialog dialog(nullptr, s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* start = Child<SpinEdit>(&dialog, "LifeStart");
    // The click lands inside the text, where it would normally just place the cursor. The
    // selection is polled for, as it may be made only after the click has been handled.
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(10, 5));
    QTRY_COMPARE(start->selectedText(), QStringLiteral("1234"));
    QTest::keyClick(start, Qt::Key_9);  // typing replaces the number
    QCOMPARE(start->text(), QStringLiteral("9"));
    QWidget* next = start;
    // Follows the real tab order instead of setting the focus, since arriving by Tab is what is
    // tested. The limit of 20 steps ends the walk if the box is never reached.
    for (int i = 0; i < 20 && next->objectName() != QStringLiteral("LifeOn"); ++i) {
      QTest::keyClick(next, Qt::Key_Tab);
      next = QApplication::focusWidget();
    }
    auto* on = qobject_cast<SpinEdit*>(next);
    QVERIFY(on);
    QTRY_COMPARE(on->selectedText(), QStringLiteral("567"));
  }

  // Edits are kept per level while the tabs change, and a shift exchanges a level with its
  // neighbour and moves the selected tab along with it. With "edited" at index 2 and "four" at
  // index 3, ShiftUp from 3 leaves "four" at 2 and "edited" at 3.
  void levelTabsKeepEditsAndShiftUpMovesTheLevel() {
    TFactorySettings s{};
    s.Effect1Desc[2].set("three");
    s.Effect1Desc[3].set("four");
    DrawSettingsDialog dialog(nullptr, s);
    auto* tabs = Child<QTabBar>(&dialog, "LevelSelectTab");
    auto* desc = Child<QLineEdit>(&dialog, "Effect1Desc");
    tabs->setCurrentIndex(2);
    QCOMPARE(desc->text(), QStringLiteral("three"));
    desc->setText(QStringLiteral("edited"));
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    QCOMPARE(desc->text(), QStringLiteral("edited"));
    tabs->setCurrentIndex(3);
    dialog.ShiftUp();
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(desc->text(), QStringLiteral("four"));
    tabs->setCurrentIndex(0);
    // The ends are limits: with no neighbour above the first level or below the last, the shift
    // leaves the tab where it is and must not reach outside the ten levels.
    dialog.ShiftUp();  // nothing on "Level 1"
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(9);
    dialog.ShiftDown();  // nothing on "Level 10"
    QCOMPARE(tabs->currentIndex(), 9);
    dialog.accept();
    QCOMPARE(dialog.Settings().Effect1Desc[2].str(), std::string("four"));
    QCOMPARE(dialog.Settings().Effect1Desc[3].str(), std::string("edited"));
  }

  // Which boxes are enabled depends on the path type. "Circle" is chosen after "Wave", so the
  // third box has to be switched off again and not merely start disabled.
  void waveEnablesThreePathParametersAndCircleTwo() {
    TControlPointSettings p{};
    ControlPointDialog dialog(nullptr, p);
    auto* path = Child<QComboBox>(&dialog, "PathCorrection");
    path->setCurrentIndex(4);  // "Wave"
    auto* third = Child<SpinEdit>(&dialog, "PathCorrStrength3");
    QVERIFY(third->isEnabled());
    QCOMPARE(third->toolTip(), QStringLiteral("0 = X, 1 = Y, 2 = X and Y"));
    QCOMPARE(Child<SpinEdit>(&dialog, "PathCorrStrength1")->toolTip(), QStringLiteral("Frequency"));
    path->setCurrentIndex(3);  // "Circle"
    QVERIFY(!third->isEnabled());
    QVERIFY(Child<SpinEdit>(&dialog, "PathCorrStrength2")->isEnabled());
  }

  void reCalcDrawsNewVariancesOnlyWhenThereAreAny() {
    test::RecordingHost host;
    Module module(host);
    TColorSettings c{};
    // The seven elements run through three greys, 0x404040, 0x808080 and 0xC0C0C0, so neighbours
    // differ and blending has something to work on.
    for (int i = 0; i < 7; ++i) c.Element[i] = 0x404040u * static_cast<Colour>(i % 3 + 1);
    c.Life.value = 200;
    c.BlendColors = 1;
    ColorsDialog flat(nullptr, c, module);
    // Must be a copy: ReCalc changes the dialog's own settings, and a reference would compare the
    // new array with itself.
    const TColorSettings first = flat.Settings();
    flat.ReCalc();
    QVERIFY(std::equal(first.ColorArray, first.ColorArray + kColorArraySize, flat.Settings().ColorArray));
    c.Variance[0] = 100;
    ColorsDialog varied(nullptr, c, module);
    const TColorSettings before = varied.Settings();
    varied.ReCalc();
    // One differing entry is enough. Together with the first half this shows that the change comes
    // from the variance, the only setting that differs between the two dialogs.
    QVERIFY(!std::equal(before.ColorArray, before.ColorArray + kColorArraySize, varied.Settings().ColorArray));
  }

  // The hub works on the factory's record, and the dialogs it opens work on copies that reach the
  // record only through "Ok". Magnetics, General Settings and Colors are cancelled after an edit;
  // General Settings, Draw Settings and a control point are confirmed.
  void hubEditsEachBlockOnlyOnOk() {
    test::RecordingHost host;
    Module module(host);
    std::unique_ptr<TFactory> made = MakeNewFactory();
    TFactory& factory = *made;
    factory.rec().Magnetics.Strength.value = 5;
    FactorySettingsHub hub(nullptr, module, factory);
    OnNextModal([](QDialog* magnetics) {
      QCOMPARE(magnetics->windowTitle(), QStringLiteral("Magnetics"));
      Child<SpinEdit>(magnetics, "Strength")->setText(QStringLiteral("9"));
      Press(magnetics, "Cancel");
    });
    Press(&hub, "Magnetics...");
    QCOMPARE(+factory.rec().Magnetics.Strength.value, 5);
    OnNextModal([](QDialog* general) {
      // Queued from inside the first action, when General Settings is already showing, so it fires
      // for the value dialog opened by the double-click. Queued beside the outer one, it would act
      // on General Settings.
      OnNextModal([](QDialog* value) {
        Child<QComboBox>(value, "ValueChangeType")->setCurrentIndex(13);
        Press(value, "Ok");
      });
      QTest::mouseDClick(Child<SpinEdit>(general, "LifeOn"), Qt::LeftButton);
      Press(general, "Cancel");
    });
    Press(&hub, "General Settings...");
    // "Ok" in the value dialog only reached the copy held by General Settings, and cancelling that
    // dialog dropped the type 13 with it.
    QCOMPARE(+factory.rec().Settings.LifeOn.control.ValueChangeType, 0);
    OnNextModal([](QDialog* general) {
      Child<SpinEdit>(general, "Tilex")->setText(QStringLiteral("30"));
      Press(general, "Ok");
    });
    Press(&hub, "General Settings...");
    OnNextModal([](QDialog* draw) {
      Child<QComboBox>(draw, "DrawMode")->setCurrentIndex(3);
      Press(draw, "Ok");
    });
    // General and Draw Settings edit the same Settings block, so the hub has to open this dialog
    // on the record as it stands now. An older copy would undo the 30 just stored in Tilex.
    Press(&hub, "Draw Settings...");
    QCOMPARE(+factory.rec().Settings.Tilex.value, 30);  // kept by the later Draw Settings
    QCOMPARE(+factory.rec().Settings.DrawMode, 3);
    OnNextModal([](QDialog* point) {
      Child<SpinEdit>(point, "LocX")->setText(QStringLiteral("-44"));
      Press(point, "Ok");
    });
    Press(&hub, "Control Point 2...");
    // The button counts from 1 and the array from 0, so "Control Point 2..." edits Point[1].
    QCOMPARE(+factory.rec().Point[1].LocX.value, -44);
    OnNextModal([](QDialog* colors) {
      QCOMPARE(colors->windowTitle(), QStringLiteral("Colors"));
      Child<QPushButton>(colors, "ReCalc")->click();
      Press(colors, "Cancel");
    });
    // Read before the dialog opens. ReCalc works on the dialog's copy, so after "Cancel" the
    // record must still hold this colour.
    const Colour before = factory.rec().Colors.ColorArray[17];
    Press(&hub, "Colors...");
    QCOMPARE(factory.rec().Colors.ColorArray[17], before);
  }
};

}  // namespace vm

// Supplies main(), which creates the application object the widgets need and runs the private
// slots in the order they are declared. The moc output is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(vm::SettingsDialogsTest)
#include "settings_dialogs_test.moc"
