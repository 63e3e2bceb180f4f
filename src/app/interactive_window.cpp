/*
 * Connects sixteen rows of controls to the module held by the runner. A scroll by the user is
 * posted to the runner as a session event, while Refresh and RefreshValues copy the runner's view
 * back into the widgets. Both directions pass through the bars' valueChanged signal, and
 * refreshing_ tells them apart. Which rows are visible depends on the bars the module reads, the
 * descriptions it has and the check box. Arrays and bit sets count from 0, but session events and
 * the audio map number the bars from 1.
 */
#include "app/interactive_window.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "app/app_settings.h"
#include "app/tool_caption.h"
#include "app/tool_windows/tool_window_manners.h"
#include "engine/session.h"
#include "engine/tool_windows.h"
#include "qt_support/latin1.h"
#include "runner/module_runner.h"
#include "state/module.h"

namespace vm {

InteractiveWindow::InteractiveWindow(ModuleRunner& runner, QWidget* mainWindow)
    : QWidget(mainWindow, ToolWindowManners::Flags()), runner_(runner) {
  setObjectName(QStringLiteral("Interactive"));
  manners_ = new ToolWindowManners(this, mainWindow, objectName(), Side::Left, true);
  resize(AppSettings::InteractiveWindowSize(QSize(277, 146)));
  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < kInteractiveCount; ++i) {
    descs_[i] = new QLabel;
    descs_[i]->setToolTip(QStringLiteral("Interactive %1").arg(i + 1));
    bars_[i] = new QScrollBar(Qt::Horizontal);
    // Names run in two groups of eight: index 7 is InteractControl8 and index 8 is
    // InteractControl2_1.
    bars_[i]->setObjectName(i < 8 ? QStringLiteral("InteractControl%1").arg(i + 1)
                                  : QStringLiteral("InteractControl2_%1").arg(i - 7));
    bars_[i]->setRange(0, kInteractiveMaxPosition);
    bars_[i]->setMinimumWidth(120);
    bars_[i]->setToolTip(descs_[i]->toolTip());
    values_[i] = new QLabel;
    values_[i]->setMinimumWidth(40);
    descs_[i]->setMinimumWidth(70);
    grid->addWidget(descs_[i], i, 0);
    grid->addWidget(bars_[i], i, 1);
    grid->addWidget(values_[i], i, 2);
    // The band of a track the bar follows (File > Play Along).
    bands_[i] = new QLabel;
    bands_[i]->setToolTip(QStringLiteral("The band of a sound track this bar follows; right-click to change it"));
    grid->addWidget(bands_[i], i, 3);
    connect(bars_[i], &QScrollBar::valueChanged, this, [this, i](int value) {
      // setValue emits this signal as well; without the check, showing the module's own position
      // would post it back and mark the module as edited.
      if (refreshing_) return;
      // The posted function may run after this handler has returned, so it captures the index and
      // value by copy.
      runner_.Post([i, value](Module& m) {
        ApplySessionEvent(m, {0, SessionEventKind::Interactive, -1, i + 1, value});
      });
      emit Edited();
    });
  }
  none_ = new QLabel(QStringLiteral("The module reads no interactive control."));
  none_->setWordWrap(true);
  grid->addWidget(none_, kInteractiveCount, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  // The empty row below the notice takes the spare height, which keeps the visible rows together
  // at the top.
  grid->setRowStretch(kInteractiveCount + 1, 1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(rows);
  scroll->setWidgetResizable(true);
  showAll_ = new QCheckBox(QStringLiteral("Show all sixteen"));
  showAll_->setToolTip(QStringLiteral("Show every interactive control, also those the module does not read"));
  connect(showAll_, &QCheckBox::toggled, this, &InteractiveWindow::ShowRows);
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 0, 0, 0);
  bottom->addWidget(showAll_);
  bottom->addStretch();
  // The window has no frame to drag: the grip makes it as large as all
  // sixteen rows need.
  bottom->addWidget(new QSizeGrip(this), 0, Qt::AlignRight | Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new ToolCaption(QStringLiteral("Interactive Controls"), this));
  layout->addWidget(scroll);
  layout->addLayout(bottom);
  Refresh();
}

// Reads read_ and described_ as last stored, so whoever changes either must call ShowRows
// afterwards for the window to follow.
bool InteractiveWindow::RowShown(int index) const {
  return showAll_->isChecked() || read_.test(index) || described_.test(index);
}

void InteractiveWindow::ShowRows() {
  bool any = false;
  for (int i = 0; i < kInteractiveCount; ++i) {
    const bool shown = RowShown(i);
    descs_[i]->setVisible(shown);
    bars_[i]->setVisible(shown);
    values_[i]->setVisible(shown);
    bands_[i]->setVisible(shown);
    any = any || shown;
  }
  // The notice appears only when no row is left to show.
  none_->setVisible(!any);
}

void InteractiveWindow::SetBarsRead(std::bitset<kInteractiveCount> bars) {
  read_ = bars;
  ShowRows();
}

// Follow comes first so that the band labels below belong to the view's current module file. A
// failure is reported and the rows are still brought up to date.
void InteractiveWindow::Refresh() {
  if (FileResult r = audioMap_.Follow(runner_.View().ModuleFileName); !r)
    emit MapProblem(QString::fromStdString(r.message));
  refreshing_ = true;
  for (int i = 0; i < kInteractiveCount; ++i) {
    const QString description = FromRecordText(runner_.View().InteractiveDescriptions[i]);
    described_.set(i, !description.isEmpty());
    descs_[i]->setText(description.isEmpty() ? QStringLiteral("Interactive %1").arg(i + 1) : description);
    const std::optional<Band> band = audioMap_.BandOf(i + 1);
    bands_[i]->setText(band ? QString::fromLatin1(InfoOf(*band).name) : QString());
    bars_[i]->setValue(InteractiveValue(runner_.View().Interactive, i + 1));
  }
  // Cleared before RefreshValues, which sets and clears the flag itself. ShowRows waits until the
  // loop has filled described_, since that decides which rows are visible.
  refreshing_ = false;
  ShowRows();
  RefreshValues();
}

void InteractiveWindow::RefreshValues() {
  const InteractiveState& s = runner_.View().Interactive;
  for (int i = 0; i < kInteractiveCount; ++i) {
    const QString label = QString::fromStdString(s.ValueLabel[i]);
    // Texts and steps are set only when they differ, which spares the widgets needless updates, as
    // this runs whenever a new view is shown.
    if (values_[i]->text() != label) values_[i]->setText(label);
    if (bars_[i]->singleStep() != s.SmallStep[i]) bars_[i]->setSingleStep(s.SmallStep[i]);
    if (bars_[i]->pageStep() != s.LargeStep[i]) bars_[i]->setPageStep(s.LargeStep[i]);
    // Positions are touched here only while following, and only for bars that have a band. A bar
    // whose slider the user is holding is left alone, so it is not pulled away from the mouse.
    if (following_ && audioMap_.BandOf(i + 1) && !bars_[i]->isSliderDown()) {
      refreshing_ = true;
      bars_[i]->setValue(InteractiveValue(s, i + 1));
      refreshing_ = false;
    }
  }
}

// Finds the row under the pointer by mapping the position into each of its four widgets. bar is
// the number from 1, and 0 means that none was hit, so no menu opens.
void InteractiveWindow::contextMenuEvent(QContextMenuEvent* event) {
  int bar = 0;
  for (int i = 0; i < kInteractiveCount; ++i) {
    const QWidget* row[] = {descs_[i], bars_[i], values_[i], bands_[i]};
    for (const QWidget* w : row)
      if (w->rect().contains(w->mapFrom(this, event->pos()))) bar = i + 1;
  }
  if (bar == 0) return;
  QMenu menu(this);
  menu.addSection(QStringLiteral("Bar %1 follows").arg(bar));
  const std::optional<Band> current = audioMap_.BandOf(bar);
  QAction* none = menu.addAction(QStringLiteral("None"));
  none->setCheckable(true);
  none->setChecked(!current);
  for (const BandInfo& info : kBands) {
    QAction* a = menu.addAction(QString::fromLatin1(info.name));
    a->setCheckable(true);
    // An empty current equals no band, so then None alone is ticked.
    a->setChecked(current == info.band);
    a->setData(static_cast<int>(info.band));
  }
  const QAction* chosen = menu.exec(event->globalPos());
  // A dismissed menu gives null and changes nothing, unlike choosing None, which passes an empty
  // band on to ChooseBand.
  if (!chosen) return;
  ChooseBand(bar, chosen == none ? std::nullopt : std::optional<Band>(static_cast<Band>(chosen->data().toInt())));
}

// After a failed SetBand the rows are still refreshed and MapChanged is still sent, so listeners
// and labels both show the map that audioMap_ now holds.
void InteractiveWindow::ChooseBand(int bar, std::optional<Band> band) {
  if (FileResult r = audioMap_.SetBand(bar, band); !r) emit MapProblem(QString::fromStdString(r.message));
  Refresh();
  emit MapChanged(audioMap_.Map());
}

// The size the user gives it is kept for the next start.
void InteractiveWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The constructor's own resize takes effect before the window is visible, so it is not written
  // back as the user's choice.
  if (isVisible()) AppSettings::SetInteractiveWindowSize(size());
}

}  // namespace vm
