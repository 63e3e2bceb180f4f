#pragma once
// Hints of the settings dialogs: "@" in a hint text is a line break in the
// tooltip.

#include <QString>
#include <string_view>

class QFontMetrics;
class QWidget;

namespace vm {

QString HintText(std::string_view text);
// A tooltip on the hint line's one line. The texts break their lines where a
// line grew long, mostly inside a sentence: such a break becomes a space;
// one after a sentence's end, or an empty line, becomes a middle dot.
QString HintOnOneLine(const QString& tooltip);
void SetHint(QWidget* w, std::string_view text);
// text broken into at most `lines` lines of `width` pixels at word ends, the
// last one cut with an ellipsis when the text is longer.
QString FitHint(const QString& text, const QFontMetrics& metrics, int width, int lines);

}  // namespace vm
