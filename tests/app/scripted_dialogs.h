#pragma once
// Answers the main window's questions from a script, so tests need no person.

#include <QStringList>
#include <functional>

#include "app/shell_dialogs.h"

namespace vm::test {

class ScriptedDialogs : public ShellDialogs {
 public:
  QString ChooseOpenFile(QWidget*, FileKind) override { return Next(); }
  QString ChooseSaveFile(QWidget*, FileKind, const QString& initial) override {
    saveInitialNames << initial;
    return Next();
  }
  QString ChooseImageFile(QWidget*) override { return Next(); }
  void Message(QWidget*, const QString& text, const QString&) override { messages << text; }
  void DetailedMessage(QWidget*, const QString& text, const QString&, const QString& detail) override {
    messages << text;
    details << detail;
  }
  SaveChoice AskSaveChanges(QWidget*, const QString& name) override {
    saveQuestions << name;
    return saveChoice;
  }
  bool EditModuleSettings(QWidget*, ModuleSettingsCopy& copy, QString& folder) override {
    if (whileOpen) whileOpen();
    if (editSettings) editSettings(copy, folder);
    return confirm;
  }
  bool EditModuleCredits(QWidget*, TModuleHeader& copy, bool readOnly) override {
    creditsReadOnly << readOnly;
    if (editCredits) editCredits(copy);
    return confirm;
  }
  bool EditNewSize(QWidget*, int, int, int& w, int& h) override {
    if (whileOpen) whileOpen();
    w = newWidth;
    h = newHeight;
    return confirm;
  }
  void OpenFactorySettings(QWidget*, Module& m, TFactory& f) override {
    ++settingsOpened;
    if (whileOpen) whileOpen();
    if (onFactorySettings) onFactorySettings(m, f);
  }
  bool ChooseColor(QWidget*, Colour from, Colour& to) override {
    colorStarts << from;
    to = color;
    return confirm;
  }

  QString Next() { return files.isEmpty() ? QString() : files.takeFirst(); }

  QStringList files;  // answers of the file dialogs, in order; none = cancelled
  QStringList messages;
  QStringList details;  // the second lines of the messages that carry one
  QStringList saveInitialNames;
  QStringList saveQuestions;  // the names "Save changes to NAME?" asked about
  SaveChoice saveChoice = SaveChoice::Discard;
  QList<bool> creditsReadOnly;
  QList<Colour> colorStarts;
  bool confirm = true;
  int newWidth = 100, newHeight = 100;
  Colour color = 0x00112233;
  int settingsOpened = 0;
  std::function<void(ModuleSettingsCopy&, QString&)> editSettings;
  std::function<void(TModuleHeader&)> editCredits;
  std::function<void(Module&, TFactory&)> onFactorySettings;
  // Runs while the module settings, New Size or factory settings dialog is open.
  std::function<void()> whileOpen;
};

}  // namespace vm::test
