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
    return std::int64_t{MaxBannerWidth} * MaxBannerHeight + 8 * std::int64_t{fileSize};
}

// Takes the values of one record's properties, turning the first fault into
// a message that names the record and the property.
class PropertyTaker {
public:
    PropertyTaker(int recordNumber, const ComponentProperty &property, QString &error)
        : number_(recordNumber), property_(property), error_(error)
    {
    }

    bool fail(const QString &what)
    {
        error_ =
            QStringLiteral("Record %1, property %2: %3").arg(number_).arg(property_.name, what);
        return false;
    }
    bool wrongKind() { return fail(QStringLiteral("a value of the wrong kind")); }

    bool integer(int &out)
    {
        if (property_.value.kind != Kind::Integer)
            return wrongKind();
        out = static_cast<int>(property_.value.integer);
        return true;
    }
    bool integerIn(int &out, int low, int high, const char *what)
    {
        int value = 0;
        if (!integer(value))
            return false;
        if (value < low || value > high)
            return fail(QStringLiteral("%1 %2 is outside %3 to %4")
                            .arg(QLatin1String(what))
                            .arg(value)
                            .arg(low)
                            .arg(high));
        out = value;
        return true;
    }
    bool text(QString &out)
    {
        if (property_.value.kind != Kind::String)
            return wrongKind();
        out = property_.value.text;
        return true;
    }
    bool textUpTo(QString &out, qsizetype longest, const char *what)
    {
        if (property_.value.kind != Kind::String)
            return wrongKind();
        const qsizetype length = property_.value.text.size();
        if (length > longest)
            return fail(QStringLiteral("%1 of %2 characters is longer than %3")
                            .arg(QLatin1String(what))
                            .arg(length)
                            .arg(longest));
        out = property_.value.text;
        return true;
    }
    bool identifier(QString &out)
    {
        if (property_.value.kind != Kind::Identifier)
            return wrongKind();
        out = property_.value.text;
        return true;
    }
    bool anyIdentifier()
    {
        QString ignored;
        return identifier(ignored);
    }
    // A character set is named, or numbered when it has no name.
    bool charset() { return property_.value.kind == Kind::Integer || anyIdentifier(); }
    bool boolean(bool &out)
    {
        if (property_.value.kind != Kind::Boolean)
            return wrongKind();
        out = property_.value.flag;
        return true;
    }
    bool anyBoolean()
    {
        bool ignored = false;
        return boolean(ignored);
    }
    bool colour(platform::ColourValue &out)
    {
        const ComponentValue &v = property_.value;
        if (v.kind == Kind::Identifier) {
            const std::optional<platform::ColourValue> named = colourFromIdentifier(v.text);
            if (!named)
                return fail(QStringLiteral("an unknown colour %1").arg(v.text));
            out = *named;
            return true;
        }
        if (v.kind != Kind::Integer)
            return wrongKind();
        if (v.integer < 0 || v.integer > 0xFFFFFF)
            return fail(QStringLiteral("%1 is not a colour value").arg(v.integer));
        out = static_cast<platform::ColourValue>(v.integer);
        return true;
    }
    bool cursor(CursorKind &out)
    {
        const ComponentValue &v = property_.value;
        if (v.kind == Kind::Identifier) {
            if (v.text == QLatin1String("crDefault"))
                out = CursorKind::Default;
            else if (v.text == QLatin1String("crArrow"))
                out = CursorKind::Arrow;
            else if (v.text == QLatin1String("crHandPoint"))
                out = CursorKind::HandPoint;
            else
                return fail(QStringLiteral("an unknown cursor %1").arg(v.text));
            return true;
        }
        if (v.kind != Kind::Integer)
            return wrongKind();
        if (v.integer == 0)
            out = CursorKind::Default;
        else if (v.integer == -2)
            out = CursorKind::Arrow;
        else if (v.integer == -21)
            out = CursorKind::HandPoint;
        else
            return fail(QStringLiteral("an unknown cursor %1").arg(v.integer));
        return true;
    }
    bool fontStyle(FontStyles &out)
    {
        if (property_.value.kind != Kind::Set)
            return wrongKind();
        out = {};
        for (const QString &member : property_.value.members) {
            if (member == QLatin1String("fsBold"))
                out.bold = true;
            else if (member == QLatin1String("fsItalic"))
                out.italic = true;
            else if (member == QLatin1String("fsUnderline"))
                out.underline = true;
            else if (member == QLatin1String("fsStrikeOut"))
                out.strikeOut = true;
            else
                return fail(QStringLiteral("an unknown font style %1").arg(member));
        }
        return true;
    }
    bool fontSize(int &points)
    {
        int height = 0;
        if (!integer(height))
            return false;
        // A negative height is the character height in pixels at 96 an inch.
        const long size = std::lrint(std::abs(double(height)) * 72.0 / 96.0);
        if (size < MinFontSize || size > MaxFontSize)
            return fail(QStringLiteral("a font height of %1 pixels is outside %2 to %3 points")
                            .arg(height)
                            .arg(MinFontSize)
                            .arg(MaxFontSize));
        points = static_cast<int>(size);
        return true;
    }
    // pixelsLeft: what the file's pictures may still hold; the picture's
    // pixels are taken from it.
    bool picture(QImage &out, std::int64_t &pixelsLeft);

private:
    int number_;
    const ComponentProperty &property_;
    QString &error_;
};

bool PropertyTaker::picture(QImage &out, std::int64_t &pixelsLeft)
{
    if (property_.value.kind != Kind::Data)
        return wrongKind();
    formats::ByteCursor cursor(property_.value.data);
    const std::uint8_t nameLength = cursor.u8();
    const QByteArray className = cursor.bytes(nameLength);
    const std::uint32_t length = cursor.u32le();
    if (!cursor.ok())
        return fail(QStringLiteral("the picture data is cut short"));
    if (className != "TBitmap")
        return fail(QStringLiteral("a picture of class %1, not a bitmap")
                        .arg(QString::fromLatin1(className)));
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
    pixelsLeft -= pixels;
    const formats::ImageResult image = formats::readBmp(bmp);
    if (!image)
        return fail(image.error);
    out = image.image.convertToFormat(QImage::Format_RGB32);
    return true;
}

using Taker = PropertyTaker;

QString unknownProperty(int number, const ComponentRecord &record, const QString &property)
{
    return QStringLiteral("Record %1: a %2 has no property %3")
        .arg(number)
        .arg(record.className, property);
}

// The properties every item record has; false when the name is none of them.
bool takeBox(Taker &t, const QString &name, ItemCommon &item, bool &ok)
{
    if (name == QLatin1String("Left"))
        ok = t.integer(item.left);
    else if (name == QLatin1String("Top"))
        ok = t.integer(item.top);
    else if (name == QLatin1String("Width"))
        ok = t.integer(item.width);
    else if (name == QLatin1String("Height"))
        ok = t.integer(item.height);
    else if (name == QLatin1String("Cursor"))
        ok = t.cursor(item.cursor);
    else if (name == QLatin1String("Hint"))
        ok = t.textUpTo(item.hint, MaxHintLength, "a hint");
    else
        return false;
    return true;
}

bool take(Taker &t, const QString &name, TDrawLabel &label, bool &ok)
{
    if (takeBox(t, name, label, ok))
        return true;
    if (name == QLatin1String("Caption"))
        ok = t.textUpTo(label.caption, MaxCaptionLength, "a caption");
    else if (name == QLatin1String("Color"))
        ok = t.colour(label.backgroundColour);
    else if (name == QLatin1String("Font.Charset"))
        ok = t.charset();
    else if (name == QLatin1String("Font.Color"))
        ok = t.colour(label.fontColour);
    else if (name == QLatin1String("Font.Height"))
        ok = t.fontSize(label.fontSize);
    else if (name == QLatin1String("Font.Name"))
        ok = t.textUpTo(label.fontName, MaxFontNameLength, "a font name");
    else if (name == QLatin1String("Font.Style"))
        ok = t.fontStyle(label.fontStyle);
    else if (name == QLatin1String("ParentColor") || name == QLatin1String("ParentFont"))
        ok = t.anyBoolean();
    else if (name == QLatin1String("PopupMenu"))
        ok = t.anyIdentifier();
    else if (name == QLatin1String("Transparent"))
        ok = t.boolean(label.transparent);
    else
        return false;
    return true;
}

bool take(Taker &t, const QString &name, TDrawImage &image, std::int64_t &pixelsLeft, bool &ok)
{
    if (takeBox(t, name, image, ok))
        return true;
    if (name == QLatin1String("Picture.Data"))
        ok = t.picture(image.picture, pixelsLeft);
    else if (name == QLatin1String("PopupMenu"))
        ok = t.anyIdentifier();
    else if (name == QLatin1String("Transparent"))
        ok = t.boolean(image.transparent);
    else
        return false;
    return true;
}

bool take(Taker &t, const QString &name, TDrawShape &shape, bool &ok)
{
    if (takeBox(t, name, shape, ok))
        return true;
    QString word;
    if (name == QLatin1String("Brush.Color")) {
        ok = t.colour(shape.brushColour);
    } else if (name == QLatin1String("Brush.Style")) {
        ok = t.identifier(word);
        if (ok && word == QLatin1String("bsClear"))
            shape.filled = false;
        else if (ok && word == QLatin1String("bsSolid"))
            shape.filled = true;
        else if (ok)
            ok = t.fail(QStringLiteral("an unknown brush style %1").arg(word));
    } else if (name == QLatin1String("Pen.Color")) {
        ok = t.colour(shape.penColour);
    } else if (name == QLatin1String("Pen.Width")) {
        ok = t.integerIn(shape.penWidth, MinPenWidth, MaxPenWidth, "a pen width");
    } else if (name == QLatin1String("Shape")) {
        ok = t.identifier(word);
        const std::optional<ShapeType> type = shapeTypeFromIdentifier(word);
        if (ok && type)
            shape.shapeType = *type;
        else if (ok)
            ok = t.fail(QStringLiteral("an unknown shape %1").arg(word));
    } else {
        return false;
    }
    return true;
}

// The banner record and the background record.
struct BannerRecords {
    BannerDocument &banner;
    bool take(Taker &t, const QString &name, bool &ok)
    {
        int ignored = 0;
        if (name == QLatin1String("Tag"))
            ok = t.integerIn(banner.ColourType, 0, 5, "a colour type");
        else if (name == QLatin1String("Left") || name == QLatin1String("Top") ||
                 name == QLatin1String("TabOrder"))
            ok = t.integer(ignored);
        else if (name == QLatin1String("Width"))
            ok = t.integerIn(banner.width, MinBannerWidth, MaxBannerWidth, "a banner width");
        else if (name == QLatin1String("Height"))
            ok = t.integerIn(banner.height, MinBannerHeight, MaxBannerHeight, "a banner height");
        else if (name == QLatin1String("Hint"))
            ok = t.text(banner.ColourList);
        else if (name == QLatin1String("BevelOuter"))
            ok = t.anyIdentifier();
        else if (name == QLatin1String("Color")) {
            platform::ColourValue colour = 0;
            ok = t.colour(colour);
        } else
            return false;
        return true;
    }
};

struct BackgroundRecord {
    BannerDocument &banner;
    QImage &picture;
    std::int64_t &pixelsLeft;
    bool take(Taker &t, const QString &name, bool &ok)
    {
        int ignored = 0;
        QString text;
        if (name == QLatin1String("Tag"))
            ok = t.integerIn(banner.ItemCounter, 0, MaxItemCounter, "an item count");
        else if (name == QLatin1String("Left") || name == QLatin1String("Top") ||
                 name == QLatin1String("Width") || name == QLatin1String("Height"))
            ok = t.integer(ignored);
        else if (name == QLatin1String("Cursor"))
            ok = t.cursor(banner.backgroundCursor);
        else if (name == QLatin1String("Hint"))
            ok = t.text(text);
        else if (name == QLatin1String("Align"))
            ok = t.anyIdentifier();
        else if (name == QLatin1String("AutoSize") || name == QLatin1String("ParentShowHint") ||
                 name == QLatin1String("ShowHint"))
            ok = t.anyBoolean();
        else if (name == QLatin1String("Picture.Data"))
            ok = t.picture(picture, pixelsLeft);
        else
            return false;
        return true;
    }
};

// Applies every property of the record through taker(t, name, ok).
template <typename TakeFn>
QString applyProperties(int number, const ComponentRecord &record, TakeFn &&takeOne)
{
    QString error;
    for (const ComponentProperty &property : record.properties) {
        Taker t(number, property, error);
        bool ok = true;
        if (!takeOne(t, property.name, ok))
            return unknownProperty(number, record, property.name);
        if (!ok)
            return error;
    }
    return {};
}

class ComponentsReader {
public:
    explicit ComponentsReader(const QByteArray &bytes)
        : reader_(bytes), cursor_(reader_), pixelsLeft_(picturePixelBudget(bytes.size()))
    {
    }

    OpenResult read()
    {
        BannerDocument banner;
        banner.width = banner.height = 0; // no size until the file gives one
        if (!startsRecord(cursor_.position()))
            return fail(QStringLiteral("Not a banner components file"));
        ComponentRecord record;
        if (!next(record))
            return fail(error_);
        QString error =
            applyProperties(number_, record, [&](Taker &t, const QString &name, bool &ok) {
                return BannerRecords{banner}.take(t, name, ok);
            });
        if (error.isEmpty() && (banner.width == 0 || banner.height == 0))
            error = QStringLiteral("Record 1: the banner has no width and height");
        if (error.isEmpty() && !readBackground(banner, error))
            return fail(error);
        if (!error.isEmpty())
            return fail(error);
        QSet<QString> names;
        while (!cursor_.atEnd()) {
            if (banner.count() == MaxBannerItems)
                return fail(QStringLiteral("Record %1: a banner holds at most %2 items")
                                .arg(number_ + 1)
                                .arg(MaxBannerItems));
            if (!readItem(banner, names, error))
                return fail(error);
        }
        return {std::move(banner), {}};
    }

private:
    OpenResult fail(const QString &message) { return {std::nullopt, message}; }

    bool startsRecord(std::int64_t at) const
    {
        const std::optional<QByteArray> signature = reader_.bytes(at, 4);
        return signature && *signature == QByteArray(formats::RecordSignature, 4);
    }

    bool next(ComponentRecord &record)
    {
        ++number_;
        RecordRead read = formats::readRecord(cursor_);
        if (!read.ok()) {
            error_ = read.property.isEmpty()
                         ? QStringLiteral("Record %1: %2").arg(number_).arg(read.error)
                         : QStringLiteral("Record %1, property %2: %3")
                               .arg(number_)
                               .arg(read.property, read.error);
            return false;
        }
        record = std::move(read.record);
        return true;
    }

    bool readBackground(BannerDocument &banner, QString &error)
    {
        if (cursor_.atEnd()) {
            error = QStringLiteral("Record 2: the background record is missing");
            return false;
        }
        ComponentRecord record;
        if (!next(record)) {
            error = error_;
            return false;
        }
        QImage picture;
        error = applyProperties(number_, record, [&](Taker &t, const QString &name, bool &ok) {
            return BackgroundRecord{banner, picture, pixelsLeft_}.take(t, name, ok);
        });
        if (!error.isEmpty())
            return false;
        // The background is the banner's size whatever the picture's.
        banner.background = QImage(banner.width, banner.height, QImage::Format_RGB32);
        banner.background.fill(Qt::white);
        if (!picture.isNull()) {
            for (int y = 0; y < std::min(picture.height(), banner.height); ++y)
                std::copy_n(reinterpret_cast<const QRgb *>(picture.constScanLine(y)),
                            std::min(picture.width(), banner.width),
                            reinterpret_cast<QRgb *>(banner.background.scanLine(y)));
        }
        return true;
    }

    template <typename Item>
    bool readInto(Item item, const ComponentRecord &record, BannerDocument &banner,
                  QSet<QString> &names, QString &error)
    {
        // What the file leaves out is at the file's defaults, not the editor's.
        item.hint.clear();
        if constexpr (std::is_same_v<Item, TDrawLabel>)
            item.transparent = false;
        item.name = record.name;
        item.readFromFile = true;
        error = applyProperties(number_, record, [&](Taker &t, const QString &name, bool &ok) {
            if constexpr (std::is_same_v<Item, TDrawImage>)
                return take(t, name, item, pixelsLeft_, ok);
            else
                return take(t, name, item, ok);
        });
        if (!error.isEmpty())
            return false;
        if (names.contains(item.name)) {
            error = QStringLiteral("Record %1: the item name %2 is used twice")
                        .arg(number_)
                        .arg(item.name);
            return false;
        }
        names.insert(item.name);
        banner.addOnTop(std::move(item));
        return true;
    }

    bool readItem(BannerDocument &banner, QSet<QString> &names, QString &error)
    {
        const std::int64_t start = cursor_.position();
        if (!startsRecord(start)) {
            error =
                QStringLiteral("Record %1: the record does not start with TPF0").arg(number_ + 1);
            return false;
        }
        const std::optional<std::uint8_t> letter = reader_.u8(start + ClassLetterOffset);
        ComponentRecord record;
        if (!next(record)) {
            error = error_;
            return false;
        }
        switch (letter.value_or(0)) {
        case 'L':
            return readInto(TDrawLabel{}, record, banner, names, error);
        case 'I':
            return readInto(TDrawImage{}, record, banner, names, error);
        case 'S':
            return readInto(TDrawShape{}, record, banner, names, error);
        default:
            error = QStringLiteral("Record %1: %2 is not a kind of banner item")
                        .arg(number_)
                        .arg(record.className);
            return false;
        }
    }

    formats::ByteReader reader_;
    formats::ByteCursor cursor_;
    int number_ = 0;
    QString error_;
    std::int64_t pixelsLeft_;
};

} // namespace

OpenResult ReadComponents(const QByteArray &bytes)
{
    return ComponentsReader(bytes).read();
}

OpenResult OpenComponents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    return ReadComponents(file.readAll());
}

} // namespace banner
