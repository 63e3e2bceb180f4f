#pragma once
// Hints of the settings dialogs: "@" in a hint text is a line break in the
// tooltip.

#include <QString>
#include <string_view>

class QWidget;

namespace vm {

QString HintText(std::string_view text);
void SetHint(QWidget* w, std::string_view text);

}  // namespace vm
