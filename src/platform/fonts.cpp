#include "platform/fonts.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace platform {

namespace {

// The layouts were measured on a screen of 96 pixels an inch.
constexpr int LayoutDpi = 96;
constexpr int PointsPerInch = 72;

struct FontMapping {
    const char *named;
    const char *installed;
    // The installed family's pixel size for the named one's, in tenths: a
    // substitute that runs wider than the named face is drawn smaller, so
    // that captions keep the widths the layouts were made for.
    int tenths;
};

constexpr std::array<FontMapping, 6> Mappings{{
    // The old desktop's bitmap face is about a tenth narrower than Liberation
    // Sans at the same height: 8 point (11 pixels) becomes 10 pixels.
    {"MS Sans Serif", "Liberation Sans", 9},
    // The Liberation families keep the widths of these three.
    {"Arial", "Liberation Sans", 10},
    {"Times New Roman", "Liberation Serif", 10},
    {"Courier New", "Liberation Mono", 10},
    // A decorative title face; a bold serif keeps the title's weight.
    {"RossonSSK", "DejaVu Serif", 10},
    {"System", "DejaVu Sans", 10},
}};

// The desktop's font, taken before the program's replaces it.
std::optional<QFont> &keptDesktopFont()
{
    static std::optional<QFont> kept;
    return kept;
}

const FontMapping *mappingOf(const QString &family)
{
    for (const FontMapping &m : Mappings)
        if (family.compare(QLatin1String(m.named), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace

QString mapFontFamily(const QString &family)
{
    const FontMapping *mapping = mappingOf(family);
    return mapping ? QString::fromLatin1(mapping->installed) : family;
}

int layoutPixelSize(const QString &family, int points)
{
    const FontMapping *mapping = mappingOf(family);
    const int tenths = mapping ? mapping->tenths : 10;
    // Rounded to the nearest pixel, at least one.
    const long long scaled = 1LL * points * LayoutDpi * tenths;
    const long long unit = 10LL * PointsPerInch;
    return static_cast<int>(std::max<long long>(1, (scaled + unit / 2) / unit));
}

QFont pointFont(const QString &family, int points)
{
    QFont font(mapFontFamily(family));
    font.setPixelSize(layoutPixelSize(family, points));
    // Hinted on the vertical only, whatever the desktop prefers: full hinting
    // widens the glyphs and the captions would no longer fit.
    font.setHintingPreference(QFont::PreferVerticalHinting);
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

QFont programFont()
{
    return pointFont(QStringLiteral("MS Sans Serif"), 8);
}

void installProgramFont()
{
    if (!keptDesktopFont())
        keptDesktopFont() = QApplication::font("QMdiSubWindowTitleBar");
    QApplication::setFont(programFont());
}

QFont desktopTitleBarFont()
{
    return keptDesktopFont().value_or(QApplication::font("QMdiSubWindowTitleBar"));
}

} // namespace platform
