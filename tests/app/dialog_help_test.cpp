// F1 in a factory dialog: the page opens in a help window the dialog owns,
// the one window a modal dialog leaves usable, and the next page reuses it.

#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/help_window.h"
#include "dialogs/help_request.h"

namespace vm {

class DialogHelpTest : public QObject {
  Q_OBJECT

 private slots:
  void aModalDialogsPageOpensInAHelpWindowOfItsOwn() {
    SetHelpPageOpener(ShowHelpForDialog);
    QDialog dialog;
    AddHelpKey(&dialog, QStringLiteral("draw_settings.html"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
      struct Close {
        QDialog& d;
        ~Close() { d.reject(); }
      } close{dialog};
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(&dialog, Qt::Key_F1);
      const QList<HelpWindow*> helps = dialog.findChildren<HelpWindow*>();
      QCOMPARE(helps.size(), 1);
      QVERIFY(helps[0]->isVisible());
      QCOMPARE(helps[0]->Browser()->source().fileName(), QStringLiteral("draw_settings.html"));
      OpenHelpPage(&dialog, QStringLiteral("colors.html"));  // the next page, in the same window
      QCOMPARE(dialog.findChildren<HelpWindow*>().size(), 1);
      QCOMPARE(helps[0]->Browser()->source().fileName(), QStringLiteral("colors.html"));
      checked = true;
    });
    dialog.exec();
    QVERIFY(checked);
    SetHelpPageOpener({});
  }
};

}  // namespace vm

QTEST_MAIN(vm::DialogHelpTest)
#include "dialog_help_test.moc"
