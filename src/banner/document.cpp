/*
 * Keeps the list of banner items and makes the names they are found by. A new item's name joins a
 * word, a number and a filtered descriptor; a later change keeps the part up to the underscore and
 * rebuilds the rest. The list functions check the index before touching the list and set the
 * changed mark once they have altered it. Shape types are looked up in one table, by enum value or
 * by identifier.
 */
#include "banner/document.h"

#include <QFileInfo>

namespace banner {

namespace {

// Counts the prefix too, so a longer prefix leaves less room for the descriptor.
constexpr qsizetype LongestName = 20;

// Indexed by the value of ShapeType, so the rows must stay in the order of the enum.
constexpr std::array<ShapeTypeInfo, ShapeTypeCount> ShapeTypes{{
    {"stRectangle", "RECT", "Rectangle", "Rectangle"},
    {"stSquare", "SQUARE", "Square", "Square"},
    {"stRoundRect", "ROUNDRECT", "Rounded Rectangle", "Rounded rectangle"},
    {"stRoundSquare", "ROUNDSQUARE", "Rounded Square", "Rounded square"},
    {"stEllipse", "ELLIPSE", "Ellipse", "Ellipse"},
    {"stCircle", "CIRCLE", "Circle", "Circle"},
}};

QString sizeDescriptor(int width, int height)
{
    return QString::number(width) + u'x' + QString::number(height);
}

} // namespace

const ShapeTypeInfo &shapeTypeInfo(ShapeType type)
{
    return ShapeTypes[static_cast<std::size_t>(type)];
}

std::optional<ShapeType> shapeTypeFromIdentifier(const QString &identifier)
{
    for (std::size_t i = 0; i < ShapeTypes.size(); ++i) {
        if (identifier == QLatin1String(ShapeTypes[i].identifier))
            return static_cast<ShapeType>(i);
    }
    return std::nullopt;
}

// The spelled-out return type makes each alternative yield the same base reference, as std::visit
// requires, and avoids a copy. The reference lasts only as long as the item does.
const ItemCommon &common(const BannerItem &item)
{
    return std::visit([](const auto &it) -> const ItemCommon & { return it; }, item);
}

ItemCommon &common(BannerItem &item)
{
    return std::visit([](auto &it) -> ItemCommon & { return it; }, item);
}

void copyTextStyle(const TDrawLabel &from, TDrawLabel &to)
{
    to.caption = from.caption;
    to.backgroundColour = from.backgroundColour;
    to.fontColour = from.fontColour;
    to.fontName = from.fontName;
    to.fontStyle = from.fontStyle;
    to.fontSize = from.fontSize;
    to.transparent = from.transparent;
}

QString MakeItemName(const QString &prefix, const QString &descriptor)
{
    QString name = prefix;
    // Only the descriptor is filtered; the prefix keeps its capitals and "_". "TEXT3_" with
    // "Hello, World!" gives "TEXT3_helloworld".
    for (QChar c : descriptor.toLower()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))
            name += c;
    }
    return name.left(LongestName);
}

QString ItemNamePrefix(const QString &name)
{
    const qsizetype bar = name.indexOf(u'_');
    return bar < 0 ? name : name.left(bar + 1);
}

QString newTextName(int number, const QString &caption)
{
    return MakeItemName(QStringLiteral("TEXT%1_").arg(number), caption);
}

// The folder is dropped and the dot is filtered out: number 4 with "pics/Logo.bmp" gives
// "IMAGE4_logobmp".
QString newImageName(int number, const QString &sourcePath)
{
    return MakeItemName(QStringLiteral("IMAGE%1_").arg(number),
                        QFileInfo(sourcePath).fileName().toLower());
}

// The "x" between the sizes passes the filter, so rectangle 5 of 100 by 40 becomes "RECT5_100x40".
QString newShapeName(ShapeType type, int number, int width, int height)
{
    const QString prefix =
        QLatin1String(shapeTypeInfo(type).nameWord) + QString::number(number) + u'_';
    return MakeItemName(prefix, sizeDescriptor(width, height));
}

QString changedTextName(const QString &oldName, const QString &caption)
{
    return MakeItemName(ItemNamePrefix(oldName), caption);
}

QString changedShapeName(const QString &oldName, int width, int height)
{
    return MakeItemName(ItemNamePrefix(oldName), sizeDescriptor(width, height));
}

// Searches from the bottom up, so of two items with the same name the lower one is found.
qsizetype BannerDocument::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (common(items_[i]).name == name)
            return i;
    }
    return -1;
}

QStringList BannerDocument::names() const
{
    QStringList list;
    list.reserve(items_.size());
    for (const BannerItem &item : items_)
        list << common(item).name;
    return list;
}

void BannerDocument::addOnTop(BannerItem item)
{
    items_.append(std::move(item));
    changed_ = true;
}

bool BannerDocument::remove(qsizetype index)
{
    if (!valid(index))
        return false;
    items_.removeAt(index);
    changed_ = true;
    return true;
}

// Items above the moved one each slip down one index, so indexes held from before no longer fit.
// The document is marked changed even when the item was on top already.
bool BannerDocument::bringToFront(qsizetype index)
{
    if (!valid(index))
        return false;
    items_.move(index, items_.size() - 1);
    changed_ = true;
    return true;
}

bool BannerDocument::replace(qsizetype index, BannerItem item)
{
    if (!valid(index))
        return false;
    items_[index] = std::move(item);
    changed_ = true;
    return true;
}

// Clearing an empty list leaves the changed mark alone. ItemCounter is not reset, so later items
// get fresh numbers.
void BannerDocument::clearItems()
{
    if (!items_.isEmpty())
        changed_ = true;
    items_.clear();
}

} // namespace banner
