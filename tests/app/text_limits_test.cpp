// Every length-limited text control of every dialog, tried the same way: a
// full control refuses the next character and keeps its text and its cursor,
// and a paste goes in only as far as there is room.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "app/module_credits_dialog.h"
#include "app/module_settings_dialog.h"
#include "app/new_size_dialog.h"
#include "dialogs/colors_dialog.h"
#include "dialogs/control_point_dialog.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/general_settings_dialog.h"
#include "dialogs/magnetics_dialog.h"
#include "dialogs/memo_edit.h"
#include "dialogs/spin_edit.h"
#include "dialogs/value_control_dialog.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

constexpr int kUnlimited = 32767;  // QLineEdit's own maximum

// The text controls of a dialog by name with their limits: every line edit
// that is not the text of a number box, and every memo (a memo with no limit
// counts as kUnlimited).
QMap<QString, int> TextControls(const QWidget& dialog) {
  QMap<QString, int> found;
  for (QLineEdit* e : dialog.findChildren<QLineEdit*>()) {
    QWidget* parent = e->parentWidget();
    if (qobject_cast<SpinEdit*>(e) || qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent))
      continue;
    found[e->objectName()] = e->maxLength();
  }
  for (QPlainTextEdit* m : dialog.findChildren<QPlainTextEdit*>()) {
    const auto* memo = qobject_cast<MemoEdit*>(m);
    found[m->objectName()] = memo ? memo->MaxLength() : kUnlimited;
  }
  return found;
}

QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
}

int CursorOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->cursorPosition();
  return qobject_cast<QPlainTextEdit*>(w)->textCursor().position();
}

// a, b, ..., z, a, b, ... of the given length.
QString Alphabet(int length) {
  QString s;
  for (int i = 0; i < length; ++i) s += QChar(u'a' + i % 26);
  return s;
}

struct Dialogs {
  test::RecordingHost host;
  Module module{host};
  QMap<QString, std::function<std::unique_ptr<QWidget>()>> make = {
      {"Module Settings", [] { return std::make_unique<ModuleSettingsDialog>(ModuleSettingsCopy{}, QString()); }},
      {"Module Credits", [] { return std::make_unique<ModuleCreditsDialog>(TModuleHeader{}, false); }},
      {"New Size", [] { return std::make_unique<NewSizeDialog>(320, 240); }},
      {"General Settings", [] { return std::make_unique<GeneralSettingsDialog>(nullptr, TFactorySettings{}); }},
      {"Draw Settings", [] { return std::make_unique<DrawSettingsDialog>(nullptr, TFactorySettings{}); }},
      {"Control Point", [] { return std::make_unique<ControlPointDialog>(nullptr, TControlPointSettings{}); }},
      {"Colors", [this] { return std::make_unique<ColorsDialog>(nullptr, TColorSettings{}, module); }},
      {"Magnetics", [] { return std::make_unique<MagneticsDialog>(nullptr, TMagneticSettings{}); }},
      {"Advanced Value Control",
       [] { return std::make_unique<ValueControlDialog>(nullptr, TValueControl{}, kNoLimits, 0); }},
  };
};

struct Limited {
  QString dialog, control;
  int limit;
};

QList<Limited> LimitedControls() {
  QList<Limited> rows = {
      {"Module Settings", "AutoSaveName", 3},
      {"Module Credits", "Title", 75},
      {"Module Credits", "Creator", 100},
      {"Module Credits", "Description", 255},
      {"General Settings", "NameEdit", 3},
      {"General Settings", "Description", 255},
      {"Draw Settings", "DrawStrength6", 100},
      {"Draw Settings", "Effect1Desc", 50},
      {"Draw Settings", "Effect1Percent6", 255},
      {"Advanced Value Control", "Parm4", 100},
      // A folder of this machine, kept in the program's settings, not in a record.
      {"Module Settings", "ImageFolder", kUnlimited},
  };
  for (int i = 1; i <= 16; ++i) rows.append({"Module Settings", QStringLiteral("Desc%1").arg(i), 12});
  return rows;
}

}  // namespace

class TextLimitsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every text control of every dialog has the limit of the record text it
  // edits; none is left without one.
  void theTableNamesEveryTextControlOfEveryDialog() {
    Dialogs dialogs;
    for (auto it = dialogs.make.begin(); it != dialogs.make.end(); ++it) {
      QMap<QString, int> expected;
      for (const Limited& row : LimitedControls())
        if (row.dialog == it.key()) expected[row.control] = row.limit;
      QCOMPARE(TextControls(*it.value()()), expected);
    }
  }

  void aFullControlKeepsItsTextAndCursorAndAPasteGoesInAsFarAsThereIsRoom() {
    Dialogs dialogs;
    for (const Limited& row : LimitedControls()) {
      if (row.limit == kUnlimited) continue;
      const std::unique_ptr<QWidget> dialog = dialogs.make[row.dialog]();
      auto* control = dialog->findChild<QWidget*>(row.control);
      QVERIFY2(control, qPrintable(row.control));
      control->setEnabled(true);  // some are greyed until a type uses them
      const QString where = row.dialog + QStringLiteral(" ") + row.control;

      QTest::keyClicks(control, Alphabet(row.limit + 5));
      QCOMPARE(TextOf(control), Alphabet(row.limit));
      QVERIFY2(CursorOf(control) == row.limit, qPrintable(where));

      QTest::keyClick(control, Qt::Key_Home);
      QTest::keyClick(control, Qt::Key_Z);
      QVERIFY2(TextOf(control) == Alphabet(row.limit), qPrintable(where));
      QVERIFY2(CursorOf(control) == 0, qPrintable(where));

      QTest::keyClick(control, Qt::Key_End);
      for (int i = 0; i < 3; ++i) QTest::keyClick(control, Qt::Key_Backspace);
      QGuiApplication::clipboard()->setText(QStringLiteral("0123456789"));
      QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
      QVERIFY2(TextOf(control) == Alphabet(row.limit - 3) + QStringLiteral("012"), qPrintable(where));
      QVERIFY2(CursorOf(control) == row.limit, qPrintable(where));
    }
  }

  // What only a memo takes: line breaks, an input method's text and text
  // the program sets.
  void aMemoCountsLineBreaksAndCutsInputMethodAndProgramText() {
    MemoEdit memo(QString(), 5);
    QTest::keyClicks(&memo, QStringLiteral("ab"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("cdef"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\ncd"));

    QTest::keyClick(&memo, Qt::Key_Backspace);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("xyz"));
    QCoreApplication::sendEvent(&memo, &composed);
    QCOMPARE(memo.toPlainText(), QStringLiteral("ab\nxy"));

    memo.setPlainText(QStringLiteral("0123456789"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("01234"));
  }
};

}  // namespace vm

QTEST_MAIN(vm::TextLimitsTest)
#include "text_limits_test.moc"
