/*
 * Shows local HTML pages in a tool-like window that stays on the screen and can change owner.
 * ShowHelpForDialog finds or creates the window, lends it to the dialog and then calls ShowPage,
 * which loads the page and fits the window before and after showing it. Lending comes first
 * because the owner decides which screen FitToScreen works with.
 */
#include "app/help_window.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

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
  // The layout makes this window the parent of the browser and buttons, which were created without
  // one.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(640, 520);
}

void HelpWindow::ShowPage(const QString& folder, const QString& page) {
  const QString file = QDir(folder).filePath(page);
  if (QFileInfo::exists(file)) {
    // Lets relative links and images in the page be found in its folder.
    browser_->setSearchPaths({folder});
    browser_->setSource(QUrl::fromLocalFile(file));
  } else {
    browser_->setHtml(QStringLiteral("<p>The help page <b>%1</b> was not found in \"%2\".</p>")
                          .arg(page.toHtmlEscaped(), folder.toHtmlEscaped()));
  }
  FitToScreen();
  show();
  FitToScreen();  // with the frame the window now has
  raise();
  activateWindow();
}

// Limits the size first and the position second: std::clamp needs a lower bound that is not above
// the upper one, so the outer size has to fit the area. The owner's side is tried only on the
// first call; later calls keep the position the window has and just pull it back inside.
void HelpWindow::FitToScreen() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* s = owner ? owner->screen() : screen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  // The frame as the window manager draws it; before the first show, room
  // for borders and a title bar.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(16, 40);
  resize(size().boundedTo(area.size() - frame));
  QPoint at = pos();
  if (!placed_) {
    placed_ = true;
    // Beside the owner where there is room, otherwise over its right part.
    at = owner ? QPoint(owner->frameGeometry().right() + 1, owner->frameGeometry().top()) : area.topLeft();
  }
  const QSize outer = size() + frame;
  // QRect::right() is the last pixel inside, hence the + 1. With an area from 0 to 1919 and an
  // outer width of 656, x is at most 1264.
  at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - outer.width()));
  at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - outer.height()));
  move(at);
}

void HelpWindow::LendTo(QDialog* dialog) {
  QWidget* owner = parentWidget();
  if (owner == dialog) return;
  // setParent hides the window and may move it, so position and visibility are noted before and
  // restored after.
  const QRect at = geometry();
  const bool shown = isVisible();
  setParent(dialog, Qt::Window);
  setGeometry(at);
  connect(
      dialog, &QDialog::finished, this,
      [this, dialog, owner = QPointer<QWidget>(owner)] {
        // Another dialog may have borrowed the window since; then it is left there. Otherwise it
        // must leave this dialog now, or it would be deleted along with it. The QPointer turns
        // null if the old owner is gone, which leaves the window without a parent.
        if (parentWidget() != dialog) return;
        const QRect at = geometry();
        const bool shown = isVisible();
        setParent(owner, Qt::Window);
        setGeometry(at);
        setVisible(shown);
      },
      Qt::SingleShotConnection);
  setVisible(shown);
}

void ShowHelpForDialog(QWidget* dialog, const QString& page) {
  HelpWindow* help = nullptr;
  QWidget* top = dialog;
  // The search starts at the dialog itself, so a window already lent to it is found first, and
  // LendTo then returns at once. If none is found, top ends as the outermost ancestor, which
  // becomes the owner of a new one.
  for (QWidget* w = dialog; w && !help; w = w->parentWidget()) {
    help = w->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    top = w;
  }
  if (!help) help = new HelpWindow(top);
  if (auto* modal = qobject_cast<QDialog*>(dialog)) help->LendTo(modal);
  help->ShowPage(AppSettings::HelpFolder(), page);
}

}  // namespace vm
