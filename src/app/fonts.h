#pragma once
// The window font is Arial; where it is missing a metric-compatible sans
// (Liberation Sans, then Arimo) takes its place so text keeps its width.

#include <QString>
#include <QStringList>

namespace vm {

inline const QString kWindowFontFamily = QStringLiteral("Arial");

// The family to use for Arial among the installed families; empty when
// neither Arial nor a metric-compatible sans is installed.
QString PickArialFamily(const QStringList& installedFamilies);

// Registers the substitution with Qt and sets the application font
// (13 pixels). Call once after the application object exists.
void InstallWindowFont();

}  // namespace vm
