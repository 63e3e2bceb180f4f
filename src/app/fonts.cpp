/*
 * Looks the candidate families up in the font database, then makes the first one found both Qt's
 * substitute for Arial and the application font.
 */
#include "app/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace vm {

QString PickArialFamily(const QStringList& installedFamilies) {
  for (const QString& family : {kWindowFontFamily, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")})
    if (installedFamilies.contains(family, Qt::CaseInsensitive)) return family;
  return {};
}

void InstallWindowFont() {
  const QString family = PickArialFamily(QFontDatabase::families());
  if (!family.isEmpty() && family != kWindowFontFamily) QFont::insertSubstitution(kWindowFontFamily, family);
  // With none of the candidates installed, the application keeps its current family at the new
  // size.
  QFont font(family.isEmpty() ? QApplication::font().family() : family);
  font.setPixelSize(13);
  QApplication::setFont(font);
}

}  // namespace vm
