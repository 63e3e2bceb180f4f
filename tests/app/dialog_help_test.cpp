// F1 in a dialog: the page opens in the program's one help window, lent to
// the dialog (the one window a modal dialog leaves usable) while it is open and
// given back when it ends; the window lies within the screen.

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/help_window.h"
#include "dialogs/help_request.h"

namespace vm {
namespace {

bool WithinScreen(const QWidget& w) { return w.screen()->availableGeometry().contains(w.geometry()); }

}  // namespace

class DialogHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { SetHelpPageOpener(ShowHelpForDialog); }
  void cleanup() { SetHelpPageOpener({}); }

  void aModalDialogBorrowsTheOneHelpWindowAndGivesItBack() {
    QWidget main;
    main.setGeometry(100, 100, 500, 400);
    main.show();
    auto* help = new HelpWindow(&main);
    help->resize(4000, 3000);  // larger than any screen
    QDialog outer(&main);
    AddHelpKey(&outer, QStringLiteral("draw_settings.html"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
      struct Close {
        QDialog& d;
        ~Close() { d.reject(); }
      } close{outer};
      QVERIFY(QTest::qWaitForWindowActive(&outer));
      QTest::keyClick(&outer, Qt::Key_F1);
      QCOMPARE(help->parentWidget(), &outer);
      QVERIFY(help->isVisible());
      QCOMPARE(help->Browser()->source().fileName(), QStringLiteral("draw_settings.html"));
      QVERIFY(WithinScreen(*help));
      // A dialog opened from the dialog borrows it in turn and gives it back
      // to the first one.
      QDialog inner(&outer);
      QTimer::singleShot(0, [&] {
        OpenHelpPage(&inner, QStringLiteral("value_control.html"));
        QCOMPARE(help->parentWidget(), &inner);
        inner.accept();
      });
      inner.exec();
      QCOMPARE(help->parentWidget(), &outer);
      QVERIFY(help->isVisible());
      QCOMPARE(help->Browser()->source().fileName(), QStringLiteral("value_control.html"));
      checked = true;
    });
    outer.exec();
    QVERIFY(checked);
    QCOMPARE(help->parentWidget(), &main);
    QVERIFY(help->isVisible());
    QCOMPARE(main.findChildren<HelpWindow*>().size(), 1);
    QVERIFY(WithinScreen(*help));
  }

  void aDialogWithoutAHelpWindowAboveItGetsOne() {
    QDialog dialog;
    bool checked = false;
    QTimer::singleShot(0, [&] {
      struct Close {
        QDialog& d;
        ~Close() { d.reject(); }  // also when a check fails
      } close{dialog};
      OpenHelpPage(&dialog, QStringLiteral("colors.html"));
      OpenHelpPage(&dialog, QStringLiteral("magnetics.html"));  // the next page, in the same window
      const QList<HelpWindow*> helps = dialog.findChildren<HelpWindow*>();
      QCOMPARE(helps.size(), 1);
      QCOMPARE(helps[0]->Browser()->source().fileName(), QStringLiteral("magnetics.html"));
      checked = true;
    });
    dialog.exec();
    QVERIFY(checked);
  }
};

}  // namespace vm

QTEST_MAIN(vm::DialogHelpTest)
#include "dialog_help_test.moc"
