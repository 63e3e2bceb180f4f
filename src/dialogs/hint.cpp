/*
 * Turns raw hint texts into tooltips, and tooltips into text for a narrow space. SetHint stores
 * the breaks as line feeds, HintOnOneLine joins the lines again, and FitHint wraps a text to a
 * pixel width.
 */
#include "dialogs/hint.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidget>

namespace vm {

QString HintText(std::string_view text) {
  QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QLatin1Char('@'), QLatin1Char('\n'));
  return s;
}

QString HintOnOneLine(const QString& tooltip) {
  const QStringList lines = tooltip.split(QLatin1Char('\n'));
  QString joined;
  bool sentenceEnded = false;
  for (const QString& line : lines) {
    const QString text = line.trimmed();
    if (text.isEmpty()) {
      sentenceEnded = true;
      continue;
    }
    if (!joined.isEmpty()) joined += sentenceEnded ? QStringLiteral("  \u00b7  ") : QStringLiteral(" ");
    joined += text;
    // After "Line width." the next line is joined with a dot, after "Line width of" with a space.
    sentenceEnded = QStringLiteral(".:;!?").contains(text.back());
  }
  return joined;
}

QString FitHint(const QString& text, const QFontMetrics& metrics, int width, int lines) {
  QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList shown;
  // Fills all lines but the last; a single word wider than the width still gets a line of its own,
  // uncut.
  while (!words.isEmpty() && shown.size() + 1 < lines) {
    QString line = words.takeFirst();
    while (!words.isEmpty() && metrics.horizontalAdvance(line + QLatin1Char(' ') + words.first()) <= width)
      line += QLatin1Char(' ') + words.takeFirst();
    shown << line;
  }
  if (!words.isEmpty()) shown << metrics.elidedText(words.join(QLatin1Char(' ')), Qt::ElideRight, width);
  return shown.join(QLatin1Char('\n'));
}

void SetHint(QWidget* w, std::string_view text) { w->setToolTip(HintText(text)); }

}  // namespace vm
