// The module dialogs, the start options, the font fallback and the help
// window, each on its own.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include "app/about_box.h"
#include "app/client_area.h"
#include "app/fonts.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/module_credits_dialog.h"
#include "app/module_settings_dialog.h"
#include "app/new_size_dialog.h"
#include "app/start_options.h"
#include "test_window.h"

namespace vm {

// Drives the dialogs mostly as bare objects: a test builds one from plain data, finds its fields
// by object name, changes them and reads the result through WriteBack or a getter, with no exec()
// loop running. One test goes through MainWindow instead, where scripted dialogs give the answers
// and the module is read back with test::Read after Settle. The option parser and the font choice
// are called as plain functions. The tests build what they need themselves, so they share no
// members and do not depend on their order.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void moduleSettingsShowAndWriteBackTheCopy() {
    ModuleSettingsCopy copy{};
    copy.header.ScreenUpdateRate = 3;
    copy.header.AutoSaveName.set("PIC");
    copy.trailer.InteractDesc2[7].set("Last");
    ModuleSettingsDialog dialog(copy, QStringLiteral("/pics"));
    // The lookup goes by object name, so renaming a field in the dialog means changing the name
    // here too.
    auto* rate = dialog.findChild<QSpinBox*>(QStringLiteral("ScreenUpdateRate"));
    QCOMPARE(rate->value(), 3);
    QCOMPARE(rate->toolTip(), QStringLiteral("How frequently to update the screen (in cycles)."));
    // Descriptions are numbered from 1 across two arrays, eight in the header and then those of
    // the trailer, so InteractDesc2[7] is field 8 + 7 + 1 = 16.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Desc16"))->text(), QStringLiteral("Last"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("AutoSaveName"));
    QCOMPARE(name->maxLength(), 3);
    rate->setValue(-5);  // no range limits beyond 16 bits
    name->setText(QStringLiteral("AB"));
    dialog.findChild<QCheckBox*>(QStringLiteral("AutoRun"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("Desc1"))->setText(QStringLiteral("First"));
    QString folder;
    // WriteBack fills both arguments: folder starts empty and comes back as the path given to the
    // constructor, which was not edited.
    dialog.WriteBack(copy, folder);
    QCOMPARE(int{copy.header.ScreenUpdateRate}, -5);
    QCOMPARE(copy.header.AutoSaveName.str(), std::string("AB"));
    QCOMPARE(+copy.header.AutoRun, 1);
    QCOMPARE(copy.header.InteractDesc[0].str(), std::string("First"));
    QCOMPARE(folder, QStringLiteral("/pics"));
  }

  void readOnlyCreditsDisableCancelAndEditing() {
    TModuleHeader h{};
    h.ModTitle.set("T");
    ModuleCreditsDialog dialog(h, true);
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("Title"))->isReadOnly());
    QVERIFY(dialog.findChild<QPlainTextEdit*>(QStringLiteral("Description"))->isReadOnly());
    // Guards against an empty pass: with no button labelled Cancel the loop would check nothing
    // and still succeed.
    bool cancelFound = false;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Cancel")) {
        cancelFound = true;
        QVERIFY(!b->isEnabled());
      }
    QVERIFY(cancelFound);
    ModuleCreditsDialog writable(h, false);
    auto* description = writable.findChild<QPlainTextEdit*>(QStringLiteral("Description"));
    // QPlainTextEdit has no maximum length of its own, so the dialog has to cut the text: of 300
    // characters 255 stay, and WriteBack passes on that many.
    description->setPlainText(QString(300, QLatin1Char('x')));
    QCOMPARE(description->toPlainText().size(), 255);
    writable.WriteBack(h);
    QCOMPARE(h.ModDescription.str().size(), std::size_t{255});
  }

  void newSizeBringsTypedValuesIntoRange() {
    NewSizeDialog dialog(320, 240);
    auto* w = dialog.findChild<QSpinBox*>(QStringLiteral("NewWidth"));
    auto* h = dialog.findChild<QSpinBox*>(QStringLiteral("NewHeight"));
    QCOMPARE(dialog.NewWidth(), 320);
    QCOMPARE(dialog.NewHeight(), 240);
    // Raw text goes into the inner editors, past the validator that filters keystrokes, so the
    // getters must settle it: 5000 drops to the upper limit 1024, and abc, which is no number,
    // gives the lower limit 10 and not the earlier 240.
    w->findChild<QLineEdit*>()->setText(QStringLiteral("5000"));
    h->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    QCOMPARE(dialog.NewWidth(), 1024);
    QCOMPARE(dialog.NewHeight(), 10);
  }

  void newSizeThroughTheWindowStopsAndResizes() {
    auto d = std::make_unique<test::ScriptedDialogs>();
    // The window takes over the dialogs with the move below, so the plain pointer is fetched first
    // and is good as long as the window lives.
    test::ScriptedDialogs* dialogs = d.get();
    StartOptions options;
    options.showAbout = false;
    MainWindow window(options, std::move(d));
    struct CanvasState {
      int running, width, height, drawBoxLeft;
    };
    auto canvas = [&window] {
      return test::Read(window, [](Module& m) {
        return CanvasState{m.Running, m.canvas.CanvasWidth, m.canvas.CanvasHeight, m.DrawBoxLeft};
      });
    };
    window.Execute(Command::Run);
    dialogs->confirm = false;
    window.Execute(Command::ResizeCanvas);
    window.Settle();
    // Asking for a new size leaves the module stopped even when the dialog is cancelled; the
    // canvas keeps its width.
    const CanvasState cancelled = canvas();
    QCOMPARE(cancelled.running, 0);
    QCOMPARE(cancelled.width, 538);
    dialogs->confirm = true;
    dialogs->newWidth = 200;
    dialogs->newHeight = 150;
    window.Execute(Command::ResizeCanvas);
    window.Settle();
    const CanvasState resized = canvas();
    QCOMPARE(resized.width, 200);
    QCOMPARE(resized.height, 150);
    // The canvas is centred in the client area: a client 600 wide would give (600 - 200) / 2 = 200
    // on the left.
    QCOMPARE(resized.drawBoxLeft, (window.ClientWidth() - 200) / 2);
    // The window shows the canvas at its new size.
    QCOMPARE(window.Client()->Shown().size(), QSize(200, 150));
  }

  void startOptions() {
    StartOptions o;
    QString error;
    bool help = false;
    QVERIFY(ParseStartOptions({"m.vmd", "--seed", "12", "--cycles", "40", "--grab", "g.png", "--no-about"}, o, error,
                              help));
    QCOMPARE(o.module, QStringLiteral("m.vmd"));
    QCOMPARE(*o.seed, 12u);
    QCOMPARE(o.cycleLimit, 40);
    QVERIFY(!o.showAbout);
    StartOptions bad;
    // Accepted above beside --cycles, --grab is refused without it.
    QVERIFY(!ParseStartOptions({"--grab", "x.png"}, bad, error, help));
    QVERIFY(!ParseStartOptions({"--cycles", "0"}, bad, error, help));
    QVERIFY(!ParseStartOptions({"--seed", "-1"}, bad, error, help));
    QVERIFY(!ParseStartOptions({"--frobnicate"}, bad, error, help));
    StartOptions fresh;
    // Asking for help counts as a successful parse, so a caller has to look at the flag as well as
    // the return value.
    QVERIFY(ParseStartOptions({"--help"}, fresh, error, help));
    QVERIFY(help);
  }

  void arialFallsBackToAMetricCompatibleSans() {
    // Arial wins although it is listed second; with no usable family the answer is an empty
    // string.
    QCOMPARE(PickArialFamily({"DejaVu Sans", "Arial"}), QStringLiteral("Arial"));
    QCOMPARE(PickArialFamily({"DejaVu Sans", "Liberation Sans"}), QStringLiteral("Liberation Sans"));
    QCOMPARE(PickArialFamily({"Arimo"}), QStringLiteral("Arimo"));
    QCOMPARE(PickArialFamily({"DejaVu Sans"}), QString());
  }

  void helpWindowShowsOurPages() {
    HelpWindow help(nullptr);
    help.ShowPage(QStringLiteral(VISTAMILL_EXAMPLES_DIR "/../docs/help"), QStringLiteral("index.html"));
    QVERIFY(help.isVisible());
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Vistamill")));
    help.ShowPage(QStringLiteral("/nonexistent"), QStringLiteral("index.html"));
    QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("not found")));
  }

  void aboutBoxClosesOnAClick() {
    AboutBox box(nullptr, false);
    QCOMPARE(box.size(), QSize(321, 113));
    // show() returns at once, where exec() would block before the click could be sent. A fresh
    // dialog's result is Rejected, so Accepted has to come from the click.
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton);
    QCOMPARE(box.result(), int(QDialog::Accepted));
  }
};

}  // namespace vm

QTEST_MAIN(vm::DialogsTest)
#include "dialogs_test.moc"
