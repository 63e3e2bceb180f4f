/*
 * Turns Latin-1 hint text into Qt strings, with "@" as a line break, and sets tooltips.
 */
#include "dialogs/hint.h"

#include <QWidget>

namespace vm {

QString HintText(std::string_view text) {
  QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QLatin1Char('@'), QLatin1Char('\n'));
  return s;
}

void SetHint(QWidget* w, std::string_view text) { w->setToolTip(HintText(text)); }

}  // namespace vm
