#pragma once
// Strings in module and factory files are single-byte text; the shell shows
// and edits them as Latin-1 so every stored byte survives a round trip.

#include <QString>
#include <string>

namespace vm {

inline QString FromRecordText(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ToRecordText(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace vm
