/*
 * Shows the module's master colours as a row of swatches and lets the user change them. Refresh
 * paints them from the runner's view, while a mouse release goes through the event filter to
 * PickSwatchColor, which repaints that one swatch at once and emits ColorPicked. Nothing here
 * writes to the module: storing the colour is left to the receiver of the signal.
 */
#include "app/master_colors_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/tool_caption.h"
#include "app/tool_windows/tool_window_manners.h"
#include "state/interactive.h"
#include "state/module.h"
#include "engine/tool_windows.h"
#include "runner/module_runner.h"

namespace vm {

MasterColorsWindow::MasterColorsWindow(ModuleRunner& runner, ColorChooser chooseColor, QWidget* mainWindow)
    : QWidget(mainWindow, ToolWindowManners::Flags()),
      runner_(runner),
      chooseColor_(std::move(chooseColor)) {
  setObjectName(QStringLiteral("MColorForm"));
  manners_ = new ToolWindowManners(this, mainWindow, objectName(), Side::Right, false);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  for (int i = 0; i < kMasterColorCount; ++i) {
    // A grey border keeps a swatch visible whatever its colour and the
    // window's background.
    auto* swatch = new QFrame;
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette border = swatch->palette();
    border.setColor(QPalette::WindowText, Qt::gray);
    swatch->setPalette(border);
    swatches_[i] = swatch;
    swatches_[i]->setObjectName(QStringLiteral("MColor%1").arg(i + 1));
    swatches_[i]->setFixedSize(25, 25);
    // ShowSwatch sets the palette's Window colour, which the frame paints only with this switched
    // on.
    swatches_[i]->setAutoFillBackground(true);
    swatches_[i]->installEventFilter(this);
    row->addWidget(swatches_[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new ToolCaption(QStringLiteral("Master Colors"), this));
  layout->addLayout(row);
  setFixedWidth(197);
  Refresh();
}

void MasterColorsWindow::Refresh() {
  // Swatches count from 0, master colours from 1.
  for (int i = 0; i < kMasterColorCount; ++i) ShowSwatch(i, MasterColor(runner_.View().Interactive, i + 1));
}

// The lowest byte is red, then green, then blue: 0x000080FF gives red 255, green 128, blue 0.
void MasterColorsWindow::ShowSwatch(int index, Colour c) {
  QPalette p = swatches_[index]->palette();
  p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  swatches_[index]->setPalette(p);
}

void MasterColorsWindow::PickSwatchColor(int index) {
  Colour chosen = lastChosen_;
  // With no chooser or a cancelled dialog, the swatch and the remembered colour stay as they were
  // and no signal goes out.
  if (!chooseColor_ || !chooseColor_(this, lastChosen_, chosen)) return;
  lastChosen_ = chosen;
  ShowSwatch(index, chosen);
  emit ColorPicked(index, chosen);
}

bool MasterColorsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < kMasterColorCount; ++i)
      if (watched == swatches_[i]) {
        // The button is not looked at, so a release of any of them opens the chooser.
        PickSwatchColor(i);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vm
