/*
 * Collects trace lines and shows them in batches: LineAdded only fills pending_, and lines reach
 * the list when the owner calls Flush. Both drop the oldest lines beyond TraceLog::kMaxLines.
 */
#include "app/trace_window.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "state/trace_log.h"

namespace vm {

TraceWindow::TraceWindow(std::function<void()> clearLog, QWidget* mainWindow)
    // A tool window of the main window: above it, below every other window.
    : QWidget(mainWindow, Qt::Tool), clearLog_(std::move(clearLog)) {
  setObjectName(QStringLiteral("TraceForm"));
  setWindowTitle(QStringLiteral("TraceForm"));
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setFixedSize(393, 217);
  clear_ = new QPushButton(QStringLiteral("Clear Buffer"));
  clear_->setObjectName(QStringLiteral("Button1"));
  connect(clear_, &QPushButton::clicked, this, [this] {
    // Lines still waiting go too, or the next Flush would put them into the emptied list.
    pending_.clear();
    if (clearLog_) clearLog_();
    list_->clear();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(list_);
  layout->addWidget(clear_, 0, Qt::AlignHCenter);
  setFixedSize(409, 270);
}

void TraceWindow::LineAdded(const QString& line) {
  pending_.append(line);
  // Lines that would fall off the list before they are shown are dropped now.
  if (pending_.size() > static_cast<qsizetype>(TraceLog::kMaxLines))
    pending_.remove(0, pending_.size() - static_cast<qsizetype>(TraceLog::kMaxLines));
}

void TraceWindow::Flush() {
  if (pending_.isEmpty()) return;
  // With updates off, the adding and removing below cause one repaint instead of many.
  list_->setUpdatesEnabled(false);
  list_->addItems(pending_);
  pending_.clear();
  const int excess = list_->count() - static_cast<int>(TraceLog::kMaxLines);
  // With 2001 lines shown and 10 new ones, the 10 oldest go. takeItem gives up ownership, so each
  // item is deleted here.
  for (int i = 0; i < excess; ++i) delete list_->takeItem(0);
  list_->setUpdatesEnabled(true);
  list_->scrollToBottom();
}

}  // namespace vm
