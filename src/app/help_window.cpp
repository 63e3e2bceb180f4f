/*
 * Shows local HTML pages in a text browser with Contents and Back buttons. The main window keeps
 * one such window, while ShowHelpForDialog finds or creates one per dialog; both go through
 * ShowPage.
 */
#include "app/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_settings.h"

namespace vm {

HelpWindow::HelpWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Vistamill Help"));
  browser_ = new QTextBrowser;
  browser_->setOpenExternalLinks(false);
  auto* contents = new QPushButton(QStringLiteral("&Contents"));
  auto* back = new QPushButton(QStringLiteral("&Back"));
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(640, 520);
}

void HelpWindow::ShowPage(const QString& folder, const QString& page) {
  const QString file = QDir(folder).filePath(page);
  if (QFileInfo::exists(file)) {
    // Lets relative names in a page, such as its images, be found in the help folder.
    browser_->setSearchPaths({folder});
    browser_->setSource(QUrl::fromLocalFile(file));
  } else {
    // Both names are escaped because they become HTML. The two-argument arg() fills both places in
    // one pass, so a "%2" inside the page name stays text.
    browser_->setHtml(QStringLiteral("<p>The help page <b>%1</b> was not found in \"%2\".</p>")
                          .arg(page.toHtmlEscaped(), folder.toHtmlEscaped()));
  }
  show();
  raise();
  activateWindow();
}

void ShowHelpForDialog(QWidget* dialog, const QString& page) {
  // A second request from the same dialog reuses the window made by the first.
  auto* help = dialog->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!help) help = new HelpWindow(dialog);
  help->ShowPage(AppSettings::HelpFolder(), page);
}

}  // namespace vm
