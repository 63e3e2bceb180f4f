// The access keys of the main window's menus: no two items of one menu share
// a key, whoever adds them, and Alt+V, I reaches Interactive Controls.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "app/interactive_window.h"
#include "test_window.h"

namespace vm {
namespace {

// The letter after the single "&" of a caption ("&&" is a plain ampersand),
// upper case; empty when the caption has none.
QString AccessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

// The menu table gives these two pairs the same letter; they keep their
// captions, and the key moves between the two as on every desktop.
const std::set<std::pair<QString, QString>> kTablePairs = {
    {QStringLiteral("&Duplicate"), QStringLiteral("&Delete")},
    {QStringLiteral("Res&tart"), QStringLiteral("Show &Trace")},
};

bool IsTablePair(const QString& a, const QString& b) {
  return kTablePairs.contains({a, b}) || kTablePairs.contains({b, a});
}

// The clashes among the visible items of one menu (or of the menu bar),
// each as "menu: first / second".
QStringList Clashes(const QString& where, const QList<QAction*>& actions) {
  QStringList clashes;
  QList<QAction*> seen;
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible() || AccessKey(a->text()).isEmpty()) continue;
    for (QAction* b : seen)
      if (AccessKey(b->text()) == AccessKey(a->text()) && !IsTablePair(a->text(), b->text()))
        clashes << where + QStringLiteral(": ") + b->text() + QStringLiteral(" / ") + a->text();
    seen << a;
  }
  return clashes;
}

void CollectClashes(QMenu* menu, QStringList& clashes) {
  clashes << Clashes(menu->title(), menu->actions());
  for (QAction* a : menu->actions())
    if (a->menu()) CollectClashes(a->menu(), clashes);
}

}  // namespace

class MenuAccessKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

 private slots:
  void init() { QVERIFY(test::OpenTestWindow(window)); }
  void cleanup() { window.reset(); }

  void theAccessKeyIsTheLetterAfterTheSingleAmpersand() {
    const struct {
      QString caption, key;
    } cases[] = {{"&Views", "V"}, {"Zoom I&n", "N"}, {"Save Module &As...", "A"}, {"R&&D &Notes", "N"}, {"Plain", ""}};
    for (const auto& c : cases) QCOMPARE(AccessKey(c.caption), c.key);
  }

  void noTwoItemsOfOneMenuShareAnAccessKey() {
    QStringList clashes = Clashes(QStringLiteral("menu bar"), window->menuBar()->actions());
    int menus = 0;
    for (QAction* a : window->menuBar()->actions()) {
      if (!a->menu()) continue;
      CollectClashes(a->menu(), clashes);
      ++menus;
    }
    QVERIFY(menus >= 5);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
  }

  void altVThenITogglesInteractiveControls() {
    QVERIFY(!window->Interactive()->isVisible());
    for (const bool shownAfter : {true, false}) {
      QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
      QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
      auto* views = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QCOMPARE(views->title(), QStringLiteral("&Views"));
      QTest::keyClick(views, Qt::Key_I);
      QTRY_COMPARE(window->Interactive()->isVisible(), shownAfter);
      QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);  // the item ran, the menu closed
    }
  }
};

}  // namespace vm

QTEST_MAIN(vm::MenuAccessKeysTest)
#include "menu_access_keys_test.moc"
