/*
 * Builds a framed column of a title, a hint and one button for each entry of a table. A click
 * emits Chosen with that entry's command and does nothing else here, so acting on it and removing
 * the panel are left to the receiver. The panel watches its parent's events to stay centred as the
 * parent is resized.
 */
#include "app/welcome/welcome_panel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace vm {
namespace {

struct WayIn {
  const char* caption;
  Command command;
};

constexpr std::array kWaysIn{
    WayIn{"Open an &Example...", Command::Examples},
    WayIn{"New &Random Module", Command::NewRandomModule},
    WayIn{"Take the &Tutorial...", Command::Tutorial},
    WayIn{"&Open a Module File...", Command::OpenModule},
};

}  // namespace

WelcomePanel::WelcomePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Welcome"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->setSpacing(8);
  auto* title = new QLabel(QStringLiteral("<b>Welcome to Vistamill</b>"), this);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* hint = new QLabel(QStringLiteral("Pictures that paint themselves. Start with one of these:"), this);
  hint->setAlignment(Qt::AlignCenter);
  layout->addWidget(hint);
  for (const WayIn& w : kWaysIn) {
    auto* button = new QPushButton(QString::fromLatin1(w.caption), this);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, c = w.command] { emit Chosen(c); });
  }
  // Items 0 and 1 are the title and the hint, so item 2 is the first button. A widget added above
  // the buttons shifts this index.
  layout->itemAt(2)->widget()->setFocus();
  // The parent is used without a check, so it must not be null.
  parent->installEventFilter(this);
  // Recentre works from the panel's own size, so the size has to be settled first.
  adjustSize();
  Recentre();
}

void WelcomePanel::Recentre() {
  if (const QWidget* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
}

bool WelcomePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Recentre();
  // The event is only observed: the base class's answer lets the parent handle its resize as
  // usual.
  return QFrame::eventFilter(watched, event);
}

}  // namespace vm
