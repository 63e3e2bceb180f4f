#include "dialogs/hint_caption.h"

#include <QEvent>

#include "dialogs/hint.h"

namespace vm {
namespace {

constexpr int kCaptionLines = 2;

}  // namespace

QString CaptionOfHint(const QString& hint) {
  qsizetype end = 0;
  for (; end < hint.size(); ++end) {
    const QChar c = hint[end];
    if (QStringLiteral("(.,:;\n").contains(c)) break;
    // A number or a signed one starts a range or an example, not a name.
    const bool wordStart = end == 0 || hint[end - 1] == QLatin1Char(' ');
    if (wordStart && (c.isDigit() || (c == QLatin1Char('-') && end + 1 < hint.size() && hint[end + 1].isDigit())))
      break;
  }
  return hint.left(end).simplified();
}

HintCaption::HintCaption(QWidget* box, QWidget* parent) : QLabel(parent), box_(box) {
  setObjectName(box->objectName() + QStringLiteral("Caption"));
  setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  // As wide as the box; two lines at most, so a row of boxes keeps its width.
  setFixedWidth(box->width());
  setFixedHeight(kCaptionLines * fontMetrics().lineSpacing());
  box->installEventFilter(this);
  Follow();
}

bool HintCaption::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && (event->type() == QEvent::ToolTipChange || event->type() == QEvent::EnabledChange)) Follow();
  return QLabel::eventFilter(watched, event);
}

void HintCaption::Follow() {
  const QString words = box_->isEnabled() ? CaptionOfHint(box_->toolTip()) : QString();
  setText(FitHint(words, fontMetrics(), width(), kCaptionLines));
  setToolTip(box_->toolTip());
}

}  // namespace vm
