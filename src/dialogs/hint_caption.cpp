#include "dialogs/hint_caption.h"

#include <QEvent>

#include "dialogs/hint.h"
#include "dialogs/spin_edit.h"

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
  // A little smaller than the dialog's text and a little wider than the box;
  // two lines at most, so a row of boxes keeps its width.
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  setFont(small);
  setFixedWidth(box->width() + 8);
  setFixedHeight(kCaptionLines * fontMetrics().lineSpacing());
  box->installEventFilter(this);
  if (auto* spin = qobject_cast<SpinEdit*>(box)) connect(spin, &SpinEdit::SourceChanged, this, &HintCaption::Follow);
  Follow();
}

bool HintCaption::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && (event->type() == QEvent::ToolTipChange || event->type() == QEvent::EnabledChange)) Follow();
  return QLabel::eventFilter(watched, event);
}

void HintCaption::Follow() {
  const QString words = box_->isEnabled() ? CaptionOfHint(box_->toolTip()) : QString();
  auto* spin = qobject_cast<SpinEdit*>(box_);
  const QString source = spin && box_->isEnabled() ? spin->Source() : QString();
  if (source.isEmpty()) {
    setText(FitHint(words, fontMetrics(), width(), kCaptionLines));
  } else {
    const QString from = fontMetrics().elidedText(QStringLiteral("= ") + source, Qt::ElideRight, width());
    setText(words.isEmpty() ? from : FitHint(words, fontMetrics(), width(), 1) + QLatin1Char('\n') + from);
  }
  setToolTip(spin ? spin->HintWithSource() : box_->toolTip());
}

}  // namespace vm
