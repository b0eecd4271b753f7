#pragma once
// The banner document: its size, its background, the colour list and fill
// type the background was made from, and the items standing on it: texts,
// pictures and shapes. List order is stacking order, bottom-most first. The
// banner window and its dialogs share one document; nothing here shows a
// window.

#include "platform/colourvalue.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace banner {

inline constexpr int MinBannerWidth = 10;
inline constexpr int MaxBannerWidth = 628;
inline constexpr int MinBannerHeight = 10;
inline constexpr int MaxBannerHeight = 340;
inline constexpr int MinFontSize = 6;
inline constexpr int MaxFontSize = 80;
inline constexpr int MinPenWidth = 1;
inline constexpr int MaxPenWidth = 6;

inline constexpr char TextItemHint[] =
    "Left click and drag to move text - right click to alter or delete text";
inline constexpr char ShapeItemHint[] =
    "Left click and drag to move shape - right click to alter or delete shape";
inline constexpr char BackgroundHint[] =
    "Right click to edit banner - left click and drag on item to move item";

// The mouse cursor a control was left with; the file keeps it.
enum class CursorKind { Default, Arrow, HandPoint };

// Everything every item has. readFromFile marks an item that came out of a
// components file: only such items carry their popup menu into the next save.
struct ItemCommon {
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString hint;
    CursorKind cursor = CursorKind::Default;
    bool readFromFile = false;
    friend bool operator==(const ItemCommon &, const ItemCommon &) = default;
};

struct FontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontStyles &, const FontStyles &) = default;
};

struct TDrawLabel : ItemCommon {
    TDrawLabel() { hint = QString::fromLatin1(TextItemHint); }
    QString caption;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 12; // points
    FontStyles fontStyle;
    platform::ColourValue fontColour = 0x000000;
    platform::ColourValue backgroundColour = 0xFFFFFF;
    bool transparent = true;
    friend bool operator==(const TDrawLabel &, const TDrawLabel &) = default;
};

// The hint holds the source file's path.
struct TDrawImage : ItemCommon {
    QImage picture; // exactly width x height, RGB32
    bool transparent = false;
    QString sourcePath() const { return hint; }
    friend bool operator==(const TDrawImage &, const TDrawImage &) = default;
};

enum class ShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };
inline constexpr int ShapeTypeCount = 6;

struct ShapeTypeInfo {
    const char *identifier; // the name in the components file
    const char *nameWord;   // starts item names
    const char *newShapeText;
    const char *changeShapeText;
};
const ShapeTypeInfo &shapeTypeInfo(ShapeType type);
std::optional<ShapeType> shapeTypeFromIdentifier(const QString &identifier);
// Square, rounded square and circle: their figure stays square in the box.
constexpr bool isSquareType(ShapeType type)
{
    return type == ShapeType::Square || type == ShapeType::RoundSquare || type == ShapeType::Circle;
}

struct TDrawShape : ItemCommon {
    TDrawShape() { hint = QString::fromLatin1(ShapeItemHint); }
    ShapeType shapeType = ShapeType::Rectangle;
    int penWidth = 1;
    platform::ColourValue penColour = 0x000000;
    platform::ColourValue brushColour = 0xFFFFFF;
    bool filled = true; // false for a clear brush
    friend bool operator==(const TDrawShape &, const TDrawShape &) = default;
};

using BannerItem = std::variant<TDrawLabel, TDrawImage, TDrawShape>;

const ItemCommon &common(const BannerItem &item);
ItemCommon &common(BannerItem &item);

// A text's caption and looks (font, colours, transparent flag) from one
// label onto another; its place, size, name and hint stay.
void copyTextStyle(const TDrawLabel &from, TDrawLabel &to);

// MakeItemName: the descriptor in lower case with everything but a-z and 0-9
// dropped, behind the prefix, cut to 20 characters.
QString MakeItemName(const QString &prefix, const QString &descriptor);
// The name up to and including its first "_" (all of it when there is none).
QString ItemNamePrefix(const QString &name);

QString newTextName(int number, const QString &caption);
QString newImageName(int number, const QString &sourcePath);
QString newShapeName(ShapeType type, int number, int width, int height);
QString changedTextName(const QString &oldName, const QString &caption);
QString changedShapeName(const QString &oldName, int width, int height);

class BannerDocument {
public:
    int width = 468;
    int height = 60;
    QImage background;  // width x height, RGB32
    int ColourType = 0; // the fill that made the background, 0..5
    QString ColourList;
    // Items ever added; only grows, and numbers the items' names.
    int ItemCounter = 0;
    CursorKind backgroundCursor = CursorKind::Default;

    // ItemCounter raised by one: the number for the item about to be made.
    int NextItemNumber() { return ++ItemCounter; }

    const QList<BannerItem> &items() const { return items_; }
    qsizetype count() const { return items_.size(); }
    const BannerItem &item(qsizetype index) const { return items_[index]; }
    // Index of the item of that name, or -1.
    qsizetype indexOf(const QString &name) const;
    // Names in stacking order, bottom-most first: the Bring to front list.
    QStringList names() const;

    // Each returns false and changes nothing for an index outside the list.
    void addOnTop(BannerItem item);
    bool remove(qsizetype index);
    bool bringToFront(qsizetype index);
    // New properties for the item at its place in the stacking order.
    bool replace(qsizetype index, BannerItem item);
    void clearItems();

    // Whether the banner was edited since its components were last saved or
    // read. Every change of the items marks it; the window marks a new
    // background, and clears it on saving, opening and a new banner.
    bool changedSinceSaved() const { return changed_; }
    void markChanged() { changed_ = true; }
    void markSaved() { changed_ = false; }

private:
    bool valid(qsizetype index) const { return index >= 0 && index < items_.size(); }
    QList<BannerItem> items_;
    bool changed_ = false;
};

} // namespace banner
