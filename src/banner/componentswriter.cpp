// Writing the components file: the properties of each record in the order
// the file has always had them, defaults left out.
#include "banner/components.h"

#include "formats/bmp.h"
#include "formats/componentstream.h"
#include "formats/wholefile.h"

#include <array>
#include <cmath>

namespace banner {

namespace {

using formats::ComponentWriter;

// Values hold red in the lowest byte and blue in the third: clRed is 0x0000FF and clBlue is
// 0xFF0000.
struct NamedColour {
    const char *name;
    platform::ColourValue value;
};

// Searched in both directions, by value in colourIdentifier and by name in colourFromIdentifier.
// The first match wins, so each name and each value must stand here once for a colour to survive
// the round trip.
constexpr std::array<NamedColour, 16> StandardColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

// These two equal the starting brushColour and penColour of a TDrawShape; a shape's colour is left
// out of the file when it matches.
constexpr platform::ColourValue White = 0xFFFFFF;
constexpr platform::ColourValue Black = 0x000000;

const char *cursorIdentifier(CursorKind cursor)
{
    switch (cursor) {
    case CursorKind::Arrow:
        return "crArrow";
    case CursorKind::HandPoint:
        return "crHandPoint";
    // Default shares the return below the switch, so the function still yields a valid identifier
    // for a value outside the enum.
    case CursorKind::Default:
        break;
    }
    return "crDefault";
}

// An exact match in StandardColours is written as its identifier, any other value as a plain
// integer: 0x0000FF becomes clRed, 0x123456 becomes 1193046.
void writeColour(ComponentWriter &out, const char *property, platform::ColourValue colour)
{
    const QString name = colourIdentifier(colour);
    if (name.isEmpty())
        out.integer(property, static_cast<std::int32_t>(colour));
    else
        out.identifier(property, name);
}

void writeCursor(ComponentWriter &out, CursorKind cursor)
{
    if (cursor != CursorKind::Default)
        out.identifier("Cursor", QLatin1String(cursorIdentifier(cursor)));
}

void writeHint(ComponentWriter &out, const QString &hint)
{
    if (!hint.isEmpty())
        out.string("Hint", hint);
}

// The class name, the length, and a complete 24-bit BMP file.
void writePicture(ComponentWriter &out, const QImage &picture)
{
    // A null picture gets no Picture.Data property at all, not an empty one.
    if (picture.isNull())
        return;
    const formats::BytesResult bmp = formats::writeBmp24(picture);
    QByteArray payload;
    // The byte count of "TBitmap", which goes ahead of the name; the two must change together.
    payload.append(char(7));
    payload.append("TBitmap");
    const auto length = static_cast<std::uint32_t>(bmp.bytes.size());
    // The length goes out lowest byte first, by shifts, so the host's byte order doesn't matter:
    // 70000 is 0x00011170 and gives 70 11 01 00.
    for (int i = 0; i < 4; ++i)
        payload.append(char((length >> (8 * i)) & 0xFF));
    payload.append(bmp.bytes);
    out.data("Picture.Data", payload);
}

// The opening properties shared by all three item records. Each writeItem calls this straight
// after beginRecord, since the calls' order is the order in the file.
void writeBox(ComponentWriter &out, const ItemCommon &item)
{
    out.integer("Left", item.left);
    out.integer("Top", item.top);
    out.integer("Width", item.width);
    out.integer("Height", item.height);
    writeCursor(out, item.cursor);
    writeHint(out, item.hint);
}

// The panel record also stores how the background was made: ColourType travels as its Tag and
// ColourList as its Hint.
void writeBanner(ComponentWriter &out, const BannerDocument &banner)
{
    out.beginRecord(QStringLiteral("TPanel"), QStringLiteral("paLBanner"));
    if (banner.ColourType != 0)
        out.integer("Tag", banner.ColourType);
    out.integer("Left", 0);
    out.integer("Top", 32);
    out.integer("Width", banner.width);
    out.integer("Height", banner.height);
    writeHint(out, banner.ColourList);
    out.identifier("BevelOuter", QStringLiteral("bvNone"));
    out.identifier("Color", QStringLiteral("clSilver"));
    out.integer("TabOrder", 2);
    out.endRecord();
}

// Here Tag holds ItemCounter, so the numbering of item names can go on from the stored value. The
// picture has to stay between ParentShowHint and ShowHint to keep the property order.
void writeBackground(ComponentWriter &out, const BannerDocument &banner)
{
    out.beginRecord(QStringLiteral("TImage"), QStringLiteral("imLBase"));
    if (banner.ItemCounter != 0)
        out.integer("Tag", banner.ItemCounter);
    out.integer("Left", 0);
    out.integer("Top", 0);
    out.integer("Width", banner.width);
    out.integer("Height", banner.height);
    writeCursor(out, banner.backgroundCursor);
    out.string("Hint", QString::fromLatin1(BackgroundHint));
    out.identifier("Align", QStringLiteral("alClient"));
    out.boolean("AutoSize", true);
    out.boolean("ParentShowHint", false);
    writePicture(out, banner.background);
    out.boolean("ShowHint", true);
    out.endRecord();
}

void writeItem(ComponentWriter &out, const TDrawLabel &label)
{
    out.beginRecord(QStringLiteral("TDrawLabel"), label.name);
    writeBox(out, label);
    if (!label.caption.isEmpty())
        out.string("Caption", label.caption);
    // Both label colours are written whatever their value, even for a transparent label; only
    // shapes leave out their default colours.
    writeColour(out, "Color", label.backgroundColour);
    out.identifier("Font.Charset", QStringLiteral("DEFAULT_CHARSET"));
    writeColour(out, "Font.Color", label.fontColour);
    // Points become pixels at 96 per inch, and the minus sign marks a character height rather than
    // a cell height: 12 points give -16, 10 points give 13.33 and so -13.
    out.integer("Font.Height",
                -static_cast<std::int32_t>(std::lrint(label.fontSize * 96.0 / 72.0)));
    out.string("Font.Name", label.fontName);
    QStringList styles;
    if (label.fontStyle.bold)
        styles << QStringLiteral("fsBold");
    if (label.fontStyle.italic)
        styles << QStringLiteral("fsItalic");
    if (label.fontStyle.underline)
        styles << QStringLiteral("fsUnderline");
    if (label.fontStyle.strikeOut)
        styles << QStringLiteral("fsStrikeOut");
    // Written even when no style is set, as an empty set.
    out.set("Font.Style", styles);
    out.boolean("ParentColor", false);
    out.boolean("ParentFont", false);
    if (label.readFromFile)
        out.identifier("PopupMenu", QStringLiteral("foLBanner.pmLText"));
    // The value left out is false, although a new TDrawLabel starts out transparent. A missing
    // property therefore stands for an opaque label.
    if (label.transparent)
        out.boolean("Transparent", true);
    out.endRecord();
}

void writeItem(ComponentWriter &out, const TDrawImage &image)
{
    out.beginRecord(QStringLiteral("TDrawImage"), image.name);
    writeBox(out, image);
    writePicture(out, image.picture);
    if (image.readFromFile)
        out.identifier("PopupMenu", QStringLiteral("foLBanner.pmLImage"));
    if (image.transparent)
        out.boolean("Transparent", true);
    out.endRecord();
}

void writeItem(ComponentWriter &out, const TDrawShape &shape)
{
    out.beginRecord(QStringLiteral("TDrawShape"), shape.name);
    writeBox(out, shape);
    // Decided without looking at filled, so a shape with a clear brush still keeps its colour in
    // the file.
    if (shape.brushColour != White)
        writeColour(out, "Brush.Color", shape.brushColour);
    if (!shape.filled)
        out.identifier("Brush.Style", QStringLiteral("bsClear"));
    if (shape.penColour != Black)
        writeColour(out, "Pen.Color", shape.penColour);
    if (shape.penWidth != 1)
        out.integer("Pen.Width", shape.penWidth);
    if (shape.shapeType != ShapeType::Rectangle)
        out.identifier("Shape", QLatin1String(shapeTypeInfo(shape.shapeType).identifier));
    out.endRecord();
}

} // namespace

// Gives an empty string when no entry matches, which writeColour takes as the sign to write the
// number instead.
QString colourIdentifier(platform::ColourValue colour)
{
    for (const NamedColour &c : StandardColours) {
        if (c.value == colour)
            return QLatin1String(c.name);
    }
    return {};
}

// The comparison is case-sensitive: "clRed" gives 0x0000FF, "clred" gives nullopt.
std::optional<platform::ColourValue> colourFromIdentifier(const QString &name)
{
    for (const NamedColour &c : StandardColours) {
        if (name == QLatin1String(c.name))
            return c.value;
    }
    return std::nullopt;
}

// Panel first, then background, then the items from the bottom up. No property records the
// stacking, so the order of the item records alone carries it.
QByteArray WriteComponents(const BannerDocument &banner)
{
    ComponentWriter out;
    writeBanner(out, banner);
    writeBackground(out, banner);
    // The type held in the variant picks the writeItem overload; a new alternative in BannerItem
    // needs an overload of its own here.
    for (const BannerItem &item : banner.items())
        std::visit([&out](const auto &it) { writeItem(out, it); }, item);
    return out.bytes();
}

// The whole file is built in memory before anything is written, and only the write's error is
// handed back. The document is const here, so its changed mark stays as it was until the caller
// clears it.
SaveResult SaveComponents(const BannerDocument &banner, const QString &path)
{
    const QByteArray bytes = WriteComponents(banner);
    return {formats::writeWholeFile(path, bytes).error};
}

} // namespace banner
