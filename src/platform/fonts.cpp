#include "platform/fonts.h"

#include <array>
#include <utility>

namespace platform {

namespace {

struct FontMapping {
    const char *named;
    const char *installed;
};

constexpr std::array<FontMapping, 6> Mappings{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    // A decorative title face; a bold serif keeps the title's weight.
    {"RossonSSK", "DejaVu Serif"},
    {"System", "DejaVu Sans"},
}};

} // namespace

QString mapFontFamily(const QString &family)
{
    for (const FontMapping &m : Mappings)
        if (family.compare(QLatin1String(m.named), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.installed);
    return family;
}

QFont pointFont(const QString &family, int points)
{
    QFont font(mapFontFamily(family));
    font.setPointSize(points);
    return font;
}

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(mapFontFamily(family));
    font.setPixelSize(pixels);
    return font;
}

void installFontSubstitutions()
{
    for (const FontMapping &m : Mappings)
        QFont::insertSubstitution(QString::fromLatin1(m.named), QString::fromLatin1(m.installed));
}

} // namespace platform
