// Reading the components file. Every record is read whole through the
// bounded cursor first; its properties are then taken by name, each checked
// for its kind, and a property the record's kind does not have stops the
// reading. Nothing is allocated beyond what the file holds: pictures are
// checked against the largest banner and against what the file's size can
// carry before they are decoded, and texts and the number of items against
// what a banner can show.
#include "banner/components.h"

#include "formats/bmp.h"
#include "formats/componentstream.h"
#include "formats/imagelimits.h"

#include <QFile>
#include <QSet>

#include <cmath>

namespace banner {

namespace {

using formats::ComponentProperty;
using formats::ComponentRecord;
using formats::ComponentValue;
using formats::RecordRead;
using Kind = ComponentValue::Kind;

// Offset of the class name's sixth letter: after "TPF0" and the length byte.
constexpr std::int64_t ClassLetterOffset = 10;

// An uncompressed bitmap spends at least a bit on a pixel, so the pictures of
// a file hold at most eight pixels for each of its bytes. An RLE picture can
// claim a whole banner in a few bytes; one banner's worth is granted beyond
// that, so that a file of a compressed background still reads.
std::int64_t picturePixelBudget(qsizetype fileSize)
{
    // The first term is the one banner granted, the second eight pixels a byte: a file of 1,000
    // bytes gets 8,000 pixels beyond a full banner. Both products are worked out in 64 bits, so a
    // large size does not overflow an int.
    return std::int64_t{MaxBannerWidth} * MaxBannerHeight + 8 * std::int64_t{fileSize};
}

// Takes the value of one property of a record: each accessor gives the
// value, or nothing once the first fault is kept as a message that names the
// record and the property. store() puts a value that was given into its field.
class PropertyTaker {
public:
    // One taker serves one property. It keeps a reference to it, so the property must outlive the
    // taker; applyProperties makes a new taker for each turn of its loop.
    PropertyTaker(int recordNumber, const ComponentProperty &property)
        : number_(recordNumber), property_(property)
    {
    }

    // The fault, empty while there is none.
    const QString &error() const { return error_; }

    // An absent value leaves the field as it was, so callers need no check between an accessor and
    // its field. The fault itself waits in error_ until applyProperties looks at it.
    template <typename T>
    void store(T &field, std::optional<T> value)
    {
        if (value)
            field = std::move(*value);
    }

    // The result converts to an empty std::optional of any type, so an accessor can record its
    // fault and return in one statement. The name and the text go into a single arg() call because
    // that fills both places in one pass: a %1 or %3 inside a name from the file is then not taken
    // for a place marker.
    std::nullopt_t fail(const QString &what)
    {
        error_ =
            QStringLiteral("Record %1, property %2: %3").arg(number_).arg(property_.name, what);
        return std::nullopt;
    }
    std::nullopt_t wrongKind() { return fail(QStringLiteral("a value of the wrong kind")); }

    std::optional<int> integer()
    {
        if (property_.value.kind != Kind::Integer)
            return wrongKind();
        return static_cast<int>(property_.value.integer);
    }
    // Both limits are included. A value of the wrong kind already has its message from integer(),
    // so nothing is returned without a second fail(), which would overwrite that message.
    std::optional<int> integerIn(int low, int high, const char *what)
    {
        const std::optional<int> value = integer();
        if (!value)
            return std::nullopt;
        if (*value < low || *value > high)
            return fail(QStringLiteral("%1 %2 is outside %3 to %4")
                            .arg(QLatin1String(what))
                            .arg(*value)
                            .arg(low)
                            .arg(high));
        return value;
    }
    std::optional<QString> text()
    {
        if (property_.value.kind != Kind::String)
            return wrongKind();
        return property_.value.text;
    }
    // The length counts UTF-16 units, as QString does. A text of exactly the longest length is
    // accepted; a longer one is refused rather than cut.
    std::optional<QString> textUpTo(qsizetype longest, const char *what)
    {
        if (property_.value.kind != Kind::String)
            return wrongKind();
        const qsizetype length = property_.value.text.size();
        if (length > longest)
            return fail(QStringLiteral("%1 of %2 characters is longer than %3")
                            .arg(QLatin1String(what))
                            .arg(length)
                            .arg(longest));
        return property_.value.text;
    }
    // Identifiers and strings share the text field of a value and differ in kind. Testing the kind
    // keeps the string 'bsClear' from passing for the identifier bsClear.
    std::optional<QString> identifier()
    {
        if (property_.value.kind != Kind::Identifier)
            return wrongKind();
        return property_.value.text;
    }
    // The value is dropped, but the call still matters: a wrong kind leaves its fault in the taker
    // and stops the reading. The same holds for other accessors called without store().
    void anyIdentifier() { identifier(); }
    // A character set is named, or numbered when it has no name.
    void charset()
    {
        if (property_.value.kind != Kind::Integer)
            anyIdentifier();
    }
    std::optional<bool> boolean()
    {
        if (property_.value.kind != Kind::Boolean)
            return wrongKind();
        return property_.value.flag;
    }
    void anyBoolean() { boolean(); }
    // A colour arrives either as a standard name or as a number from 0 to 0xFFFFFF. The range is
    // tested before the cast, so -1 or 0x1000000 is refused instead of being turned into some
    // other colour.
    std::optional<platform::ColourValue> colour()
    {
        const ComponentValue &v = property_.value;
        if (v.kind == Kind::Identifier) {
            const std::optional<platform::ColourValue> named = colourFromIdentifier(v.text);
            if (!named)
                return fail(QStringLiteral("an unknown colour %1").arg(v.text));
            return named;
        }
        if (v.kind != Kind::Integer)
            return wrongKind();
        if (v.integer < 0 || v.integer > 0xFFFFFF)
            return fail(QStringLiteral("%1 is not a colour value").arg(v.integer));
        return static_cast<platform::ColourValue>(v.integer);
    }
    // The three cursors are accepted by name or by number, so crHandPoint and -21 give the same
    // result. Another name or number is a fault, not a fall back to the default.
    std::optional<CursorKind> cursor()
    {
        const ComponentValue &v = property_.value;
        if (v.kind == Kind::Identifier) {
            if (v.text == QLatin1String("crDefault"))
                return CursorKind::Default;
            if (v.text == QLatin1String("crArrow"))
                return CursorKind::Arrow;
            if (v.text == QLatin1String("crHandPoint"))
                return CursorKind::HandPoint;
            return fail(QStringLiteral("an unknown cursor %1").arg(v.text));
        }
        if (v.kind != Kind::Integer)
            return wrongKind();
        if (v.integer == 0)
            return CursorKind::Default;
        if (v.integer == -2)
            return CursorKind::Arrow;
        if (v.integer == -21)
            return CursorKind::HandPoint;
        return fail(QStringLiteral("an unknown cursor %1").arg(v.integer));
    }
    std::optional<FontStyles> fontStyle()
    {
        if (property_.value.kind != Kind::Set)
            return wrongKind();
        FontStyles styles;
        // A repeated member only sets its flag again. One unknown member refuses the whole set,
        // including the styles already found.
        for (const QString &member : property_.value.members) {
            if (member == QLatin1String("fsBold"))
                styles.bold = true;
            else if (member == QLatin1String("fsItalic"))
                styles.italic = true;
            else if (member == QLatin1String("fsUnderline"))
                styles.underline = true;
            else if (member == QLatin1String("fsStrikeOut"))
                styles.strikeOut = true;
            else
                return fail(QStringLiteral("an unknown font style %1").arg(member));
        }
        return styles;
    }
    // The size in points.
    std::optional<int> fontSize()
    {
        const std::optional<int> height = integer();
        if (!height)
            return std::nullopt;
        // A negative height is the character height in pixels at 96 an inch.
        const long size = std::lrint(std::abs(double(*height)) * 72.0 / 96.0);
        // The limits apply to the rounded size in points: a height of -16 gives 12, and -11 gives
        // 8.25 and so 8. The sign is ignored, so 16 gives 12 as well. Converting to double before
        // abs() matters for the smallest int, whose magnitude no int can hold.
        if (size < MinFontSize || size > MaxFontSize)
            return fail(QStringLiteral("a font height of %1 pixels is outside %2 to %3 points")
                            .arg(*height)
                            .arg(MinFontSize)
                            .arg(MaxFontSize));
        return static_cast<int>(size);
    }
    // pixelsLeft: what the file's pictures may still hold; the picture's
    // pixels are taken from it.
    std::optional<QImage> picture(std::int64_t &pixelsLeft);

private:
    int number_;
    const ComponentProperty &property_;
    QString error_;
};

std::optional<QImage> PropertyTaker::picture(std::int64_t &pixelsLeft)
{
    if (property_.value.kind != Kind::Data)
        return wrongKind();
    // The data holds a length byte, a class name of that length, a 32-bit little-endian length and
    // then the bitmap. One ok() below covers all three reads, so the class name and the bitmap's
    // length are not judged before it.
    formats::ByteCursor cursor(property_.value.data);
    const std::uint8_t nameLength = cursor.u8();
    const QByteArray className = cursor.bytes(nameLength);
    const std::uint32_t length = cursor.u32le();
    if (!cursor.ok())
        return fail(QStringLiteral("the picture data is cut short"));
    if (className != "TBitmap")
        return fail(QStringLiteral("a picture of class %1, not a bitmap")
                        .arg(QString::fromLatin1(className)));
    // The length comes from the file, so it is compared with what is left before the bytes are
    // taken. A shorter length is accepted, and what follows the bitmap is not looked at.
    if (length > cursor.remaining())
        return fail(QStringLiteral("the bitmap's length runs past the picture data"));
    const QByteArray bmp = cursor.bytes(length);
    const formats::BmpInfo info = formats::readBmpInfo(bmp);
    if (!info)
        return fail(info.error);
    if (info.width > MaxBannerWidth || info.height > MaxBannerHeight)
        return fail(QStringLiteral("a picture of %1 x %2 is larger than a banner can be")
                        .arg(info.width)
                        .arg(info.height));
    const std::int64_t pixels = info.width * info.height;
    if (pixels > pixelsLeft)
        return fail(QStringLiteral("the pictures together are larger than a file of this size "
                                   "can hold"));
    // The budget is shared by the background and the image items and only shrinks: two pictures of
    // 30,000 pixels need 60,000 in all, even if each alone would fit.
    pixelsLeft -= pixels;
    const formats::ImageResult image = formats::readBmp(bmp);
    if (!image)
        return fail(image.error);
    // Callers get 32-bit pixels whatever the depth of the bitmap. readBackground depends on this,
    // as it copies the scan lines as QRgb values.
    return image.image.convertToFormat(QImage::Format_RGB32);
}

using Taker = PropertyTaker;

QString unknownProperty(int number, const ComponentRecord &record, const QString &property)
{
    return QStringLiteral("Record %1: a %2 has no property %3")
        .arg(number)
        .arg(record.className, property);
}

// Each take() stores the property called name into its field and says
// whether the record's kind has such a property; a fault stays in the taker.

// The properties every item record has.
bool takeBox(Taker &t, const QString &name, ItemCommon &item)
{
    // Positions and sizes are held to no range, unlike the banner's own size: an item may start
    // left of the banner at a negative Left, or be larger than it.
    if (name == QLatin1String("Left"))
        t.store(item.left, t.integer());
    else if (name == QLatin1String("Top"))
        t.store(item.top, t.integer());
    else if (name == QLatin1String("Width"))
        t.store(item.width, t.integer());
    else if (name == QLatin1String("Height"))
        t.store(item.height, t.integer());
    else if (name == QLatin1String("Cursor"))
        t.store(item.cursor, t.cursor());
    else if (name == QLatin1String("Hint"))
        t.store(item.hint, t.textUpTo(MaxHintLength, "a hint"));
    else
        return false;
    return true;
}

bool take(Taker &t, const QString &name, TDrawLabel &label)
{
    // The shared properties go first, so the chain below lists only what a label adds.
    // Font.Charset, ParentColor, ParentFont and PopupMenu are checked for kind and then dropped;
    // without their branches, a file that has them would be refused for an unknown property.
    if (takeBox(t, name, label))
        return true;
    if (name == QLatin1String("Caption"))
        t.store(label.caption, t.textUpTo(MaxCaptionLength, "a caption"));
    else if (name == QLatin1String("Color"))
        t.store(label.backgroundColour, t.colour());
    else if (name == QLatin1String("Font.Charset"))
        t.charset();
    else if (name == QLatin1String("Font.Color"))
        t.store(label.fontColour, t.colour());
    else if (name == QLatin1String("Font.Height"))
        t.store(label.fontSize, t.fontSize());
    else if (name == QLatin1String("Font.Name"))
        t.store(label.fontName, t.textUpTo(MaxFontNameLength, "a font name"));
    else if (name == QLatin1String("Font.Style"))
        t.store(label.fontStyle, t.fontStyle());
    else if (name == QLatin1String("ParentColor") || name == QLatin1String("ParentFont"))
        t.anyBoolean();
    else if (name == QLatin1String("PopupMenu"))
        t.anyIdentifier();
    else if (name == QLatin1String("Transparent"))
        t.store(label.transparent, t.boolean());
    else
        return false;
    return true;
}

bool take(Taker &t, const QString &name, TDrawImage &image, std::int64_t &pixelsLeft)
{
    if (takeBox(t, name, image))
        return true;
    if (name == QLatin1String("Picture.Data"))
        t.store(image.picture, t.picture(pixelsLeft));
    else if (name == QLatin1String("PopupMenu"))
        t.anyIdentifier();
    else if (name == QLatin1String("Transparent"))
        t.store(image.transparent, t.boolean());
    else
        return false;
    return true;
}

std::optional<bool> brushFilled(Taker &t)
{
    const std::optional<QString> style = t.identifier();
    if (!style)
        return std::nullopt;
    if (*style == QLatin1String("bsClear"))
        return false;
    if (*style == QLatin1String("bsSolid"))
        return true;
    return t.fail(QStringLiteral("an unknown brush style %1").arg(*style));
}

// An empty result from identifier() is returned at once, so the message about the wrong kind is
// not replaced by one about an unknown shape.
std::optional<ShapeType> shapeType(Taker &t)
{
    const std::optional<QString> word = t.identifier();
    if (!word)
        return std::nullopt;
    const std::optional<ShapeType> type = shapeTypeFromIdentifier(*word);
    if (!type)
        return t.fail(QStringLiteral("an unknown shape %1").arg(*word));
    return type;
}

bool take(Taker &t, const QString &name, TDrawShape &shape)
{
    if (takeBox(t, name, shape))
        return true;
    if (name == QLatin1String("Brush.Color"))
        t.store(shape.brushColour, t.colour());
    else if (name == QLatin1String("Brush.Style"))
        t.store(shape.filled, brushFilled(t));
    else if (name == QLatin1String("Pen.Color"))
        t.store(shape.penColour, t.colour());
    else if (name == QLatin1String("Pen.Width"))
        t.store(shape.penWidth, t.integerIn(MinPenWidth, MaxPenWidth, "a pen width"));
    else if (name == QLatin1String("Shape"))
        t.store(shape.shapeType, shapeType(t));
    else
        return false;
    return true;
}

// The banner record and the background record.
struct BannerRecords {
    BannerDocument &banner;
    bool take(Taker &t, const QString &name)
    {
        // The names do not tell what is stored: the banner's Tag carries ColourType, 0 to 5, and
        // its Hint carries ColourList. Position, tab order, bevel and colour are checked and then
        // dropped.
        if (name == QLatin1String("Tag"))
            t.store(banner.ColourType, t.integerIn(0, 5, "a colour type"));
        else if (name == QLatin1String("Left") || name == QLatin1String("Top") ||
                 name == QLatin1String("TabOrder"))
            t.integer();
        else if (name == QLatin1String("Width"))
            t.store(banner.width, t.integerIn(MinBannerWidth, MaxBannerWidth, "a banner width"));
        else if (name == QLatin1String("Height"))
            t.store(banner.height,
                    t.integerIn(MinBannerHeight, MaxBannerHeight, "a banner height"));
        else if (name == QLatin1String("Hint"))
            t.store(banner.ColourList, t.text());
        else if (name == QLatin1String("BevelOuter"))
            t.anyIdentifier();
        else if (name == QLatin1String("Color"))
            t.colour();
        else
            return false;
        return true;
    }
};

// Tag carries ItemCounter here, unlike in the banner record. The picture goes to a separate image,
// not to banner.background, because readBackground still has to fit it to the banner's size. The
// record's own Width and Height are dropped and have no effect on that size.
struct BackgroundRecord {
    BannerDocument &banner;
    QImage &picture;
    std::int64_t &pixelsLeft;
    bool take(Taker &t, const QString &name)
    {
        if (name == QLatin1String("Tag"))
            t.store(banner.ItemCounter, t.integerIn(0, MaxItemCounter, "an item count"));
        else if (name == QLatin1String("Left") || name == QLatin1String("Top") ||
                 name == QLatin1String("Width") || name == QLatin1String("Height"))
            t.integer();
        else if (name == QLatin1String("Cursor"))
            t.store(banner.backgroundCursor, t.cursor());
        else if (name == QLatin1String("Hint"))
            t.text();
        else if (name == QLatin1String("Align"))
            t.anyIdentifier();
        else if (name == QLatin1String("AutoSize") || name == QLatin1String("ParentShowHint") ||
                 name == QLatin1String("ShowHint"))
            t.anyBoolean();
        else if (name == QLatin1String("Picture.Data"))
            t.store(picture, t.picture(pixelsLeft));
        else
            return false;
        return true;
    }
};

// Applies every property of the record through takeOne(t, name), which says
// whether the record's kind has the property. The first fault, empty when
// there is none.
template <typename TakeFn>
QString applyProperties(int number, const ComponentRecord &record, TakeFn &&takeOne)
{
    // Properties are handled in file order up to the first fault. Fields set before it stay set,
    // but read() then returns no banner. If a name came twice, the later value would replace the
    // earlier.
    for (const ComponentProperty &property : record.properties) {
        Taker t(number, property);
        if (!takeOne(t, property.name))
            return unknownProperty(number, record, property.name);
        if (!t.error().isEmpty())
            return t.error();
    }
    return {};
}

// Each step of the reading gives the first fault as its message, empty when
// there is none.
class ComponentsReader {
public:
    // Reading is one pass: read() checks the signature, then takes the banner, the background and
    // the items in that order, since the background needs the banner's size. cursor_, number_ and
    // pixelsLeft_ carry the state between the steps, so one reader serves one call of read().
    explicit ComponentsReader(const QByteArray &bytes)
        : reader_(bytes), cursor_(reader_), pixelsLeft_(picturePixelBudget(bytes.size()))
    {
    }

    OpenResult read()
    {
        BannerDocument banner;
        banner.width = banner.height = 0; // no size until the file gives one
        // Without the signature at the start the file is not of this kind at all, so the message
        // names no record. A file shorter than four bytes, even an empty one, ends here too.
        if (!startsRecord(cursor_.position()))
            return fail(QStringLiteral("Not a banner components file"));
        QString error = readBanner(banner);
        if (error.isEmpty())
            error = readBackground(banner);
        if (error.isEmpty())
            error = readItems(banner);
        if (!error.isEmpty())
            return fail(error);
        return {std::move(banner), {}};
    }

private:
    OpenResult fail(const QString &message) { return {std::nullopt, message}; }

    bool startsRecord(std::int64_t at) const
    {
        const std::optional<QByteArray> signature = reader_.bytes(at, 4);
        return signature && *signature == QByteArray(formats::RecordSignature, 4);
    }

    // The next record, or the fault with the record's number in its message.
    RecordRead next()
    {
        // Counting before reading makes number_ the record being read, starting at 1, in the
        // messages here and in those of applyProperties. Code that reports a fault before calling
        // next() has to use number_ + 1.
        ++number_;
        RecordRead read = formats::readRecord(cursor_);
        if (!read)
            read.error = read.property.isEmpty()
                             ? QStringLiteral("Record %1: %2").arg(number_).arg(read.error)
                             : QStringLiteral("Record %1, property %2: %3")
                                   .arg(number_)
                                   .arg(read.property, read.error);
        return read;
    }

    QString readBanner(BannerDocument &banner)
    {
        const RecordRead read = next();
        if (!read)
            return read.error;
        const QString error =
            applyProperties(number_, read.record, [&](Taker &t, const QString &name) {
                return BannerRecords{banner}.take(t, name);
            });
        // read() set both to 0, so a 0 here means that the record gave no size. A property fault
        // is reported first, as a refused width also leaves 0 behind.
        if (error.isEmpty() && (banner.width == 0 || banner.height == 0))
            return QStringLiteral("Record 1: the banner has no width and height");
        return error;
    }

    QString readBackground(BannerDocument &banner)
    {
        if (cursor_.atEnd())
            return QStringLiteral("Record 2: the background record is missing");
        const RecordRead read = next();
        if (!read)
            return read.error;
        QImage picture;
        const QString error =
            applyProperties(number_, read.record, [&](Taker &t, const QString &name) {
                return BackgroundRecord{banner, picture, pixelsLeft_}.take(t, name);
            });
        if (!error.isEmpty())
            return error;
        // The background is the banner's size whatever the picture's.
        banner.background = QImage(banner.width, banner.height, QImage::Format_RGB32);
        // White covers what the picture does not reach, and nothing is scaled. On a banner of 468
        // x 60 a picture of 500 x 50 gives 468 pixels to each of the first 50 rows; its right 32
        // columns are cut and the bottom 10 rows stay white.
        banner.background.fill(Qt::white);
        if (!picture.isNull()) {
            for (int y = 0; y < std::min(picture.height(), banner.height); ++y)
                std::copy_n(reinterpret_cast<const QRgb *>(picture.constScanLine(y)),
                            std::min(picture.width(), banner.width),
                            reinterpret_cast<QRgb *>(banner.background.scanLine(y)));
        }
        return {};
    }

    QString readItems(BannerDocument &banner)
    {
        QSet<QString> names;
        while (!cursor_.atEnd()) {
            // The end of the file is tested before the limit, so a banner of exactly 1,000 items
            // reads. A further record is refused before it is parsed, as record 1,003: two records
            // stand before the items and number_ is still 1,002.
            if (banner.count() == MaxBannerItems)
                return QStringLiteral("Record %1: a banner holds at most %2 items")
                    .arg(number_ + 1)
                    .arg(MaxBannerItems);
            const QString error = readItem(banner, names);
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    // The caller passes a fresh item of the right type, which is filled here and moved into the
    // banner only when the record has no fault. Items are added in file order, so the last record
    // becomes the top-most item.
    template <typename Item>
    QString readInto(Item item, const ComponentRecord &record, BannerDocument &banner,
                     QSet<QString> &names)
    {
        // What the file leaves out is at the file's defaults, not the editor's.
        item.hint.clear();
        if constexpr (std::is_same_v<Item, TDrawLabel>)
            item.transparent = false;
        item.name = record.name;
        item.readFromFile = true;
        const QString error = applyProperties(number_, record, [&](Taker &t, const QString &name) {
            if constexpr (std::is_same_v<Item, TDrawImage>)
                return take(t, name, item, pixelsLeft_);
            else
                return take(t, name, item);
        });
        if (!error.isEmpty())
            return error;
        // The name is checked after the properties, so a property fault is reported before a
        // duplicate name. The insert has to come before the move, which may leave item.name empty.
        if (names.contains(item.name))
            return QStringLiteral("Record %1: the item name %2 is used twice")
                .arg(number_)
                .arg(item.name);
        names.insert(item.name);
        banner.addOnTop(std::move(item));
        return {};
    }

    QString readItem(BannerDocument &banner, QSet<QString> &names)
    {
        // The start is kept because next() moves the cursor on, while the class letter stands at a
        // fixed distance from the record's beginning.
        const std::int64_t start = cursor_.position();
        if (!startsRecord(start))
            return QStringLiteral("Record %1: the record does not start with TPF0")
                .arg(number_ + 1);
        const std::optional<std::uint8_t> letter = reader_.u8(start + ClassLetterOffset);
        const RecordRead read = next();
        if (!read)
            return read.error;
        switch (letter.value_or(0)) {
        case 'L':
            return readInto(TDrawLabel{}, read.record, banner, names);
        case 'I':
            return readInto(TDrawImage{}, read.record, banner, names);
        case 'S':
            return readInto(TDrawShape{}, read.record, banner, names);
        default:
            return QStringLiteral("Record %1: %2 is not a kind of banner item")
                .arg(number_)
                .arg(read.record.className);
        }
    }

    // Members are initialised in the order they stand here, whatever the order of the
    // constructor's list. cursor_ is built from reader_, so reader_ must stay above it.
    formats::ByteReader reader_;
    formats::ByteCursor cursor_;
    int number_ = 0;
    std::int64_t pixelsLeft_;
};

} // namespace

OpenResult ReadComponents(const QByteArray &bytes)
{
    return ComponentsReader(bytes).read();
}

// Only a failure to open is reported with the path and the system's reason. After that
// ReadComponents judges the content, so its messages name records and not the file.
OpenResult OpenComponents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    return ReadComponents(file.readAll());
}

} // namespace banner
