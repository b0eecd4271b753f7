#pragma once
// The windows name fonts of another desktop. This is the one place that maps
// them to close families installed here (fonts-liberation2, fonts-dejavu).

#include <QFont>
#include <QString>

namespace platform {

// The installed family used for a named one; other names pass unchanged.
QString mapFontFamily(const QString &family);

QFont pointFont(const QString &family, int points);
QFont pixelFont(const QString &family, int pixels);

// Registers the mapping with Qt, so fonts chosen later by name map too.
void installFontSubstitutions();

} // namespace platform
