/*
 * Pins down the banner components file byte by byte, and what its reader accepts and refuses. The
 * Bytes builder spells records by hand, so the writer is checked against bytes it did not make and
 * the reader is fed files the writer would not produce. A file is a TPanel record, a TImage record
 * for the background, then one record per item from the bottom up, which is why the first item is
 * record 3 in the error messages. Most helpers start from plainBanner(), and the refusal tables
 * compare the whole message, so its wording is part of the contract.
 */
#include "banner/components.h"
#include "formats/bmp.h"
#include "formats/componentstream.h"

#include <QTemporaryDir>
#include <QTest>

using namespace banner;

namespace {

// Builds expected bytes the way the file spells them.
struct Bytes {
    // The bytes so far. Each method appends here and returns the same object, so calls chain in
    // file order. A chain on a temporary has to be used or copied within the same statement.
    QByteArray data;
    Bytes &raw(const QByteArray &b)
    {
        data += b;
        return *this;
    }
    // Keeps the low eight bits, so negative values come out in two's complement: -11 becomes F5.
    Bytes &byte(int b)
    {
        data += char(b);
        return *this;
    }
    // The length goes in a single byte, so this form holds at most 255 bytes. Longer texts need
    // longText or utf8Text.
    Bytes &str(const QByteArray &s) { return byte(int(s.size())).raw(s); }
    // Lowest byte first: 40000, or 0x9C40, becomes 40 9C 00 00.
    Bytes &u32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            byte(int((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // A property is its name, a tag for the kind of value, then the value. Tag 2 has one signed
    // byte, so v must lie in -128 to 127.
    Bytes &int8(const QByteArray &name, int v) { return str(name).byte(2).byte(v); }
    Bytes &ident(const QByteArray &name, const QByteArray &v) { return str(name).byte(7).str(v); }
    Bytes &text(const QByteArray &name, const QByteArray &v) { return str(name).byte(6).str(v); }
    Bytes &longText(const QByteArray &name, const QByteArray &v)
    {
        return str(name).byte(12).u32(quint32(v.size())).raw(v);
    }
    // The length counts the encoded bytes, not the characters, so v must be UTF-8 already.
    Bytes &utf8Text(const QByteArray &name, const QByteArray &v)
    {
        return str(name).byte(20).u32(quint32(v.size())).raw(v);
    }
    // Two lengths are nested: the inner one counts the BMP, the outer one the whole block. With
    // the class name's 8 bytes and the inner length's 4, the outer is the BMP's size plus 12.
    Bytes &picture(const QByteArray &name, const QByteArray &bmp)
    {
        Bytes block;
        block.str("TBitmap").u32(quint32(bmp.size())).raw(bmp);
        return str(name).byte(10).u32(quint32(block.data.size())).raw(block.data);
    }
    // Opens a record. Its properties follow, and end() must close it before the next record
    // starts.
    Bytes &record(const QByteArray &className, const QByteArray &name)
    {
        return raw("TPF0").str(className).str(name);
    }
    // The first zero is an empty property name and ends the properties. The second ends the list
    // of child components, and anything else in its place is refused by the reader. Each call
    // appends both again, so it is made once per record.
    Bytes &end() { return byte(0).byte(0); }
};

// A BMP of two colours, black and white: 1 bit a pixel with every row white,
// or RLE8 whose stream ends at once, leaving every pixel black. Either way it
// claims width x height pixels; the RLE one in a few bytes.
QByteArray twoColourBmp(int width, int height, bool rle)
{
    // Rows are padded to 32 bits: a width of 628 gives 659 / 32 = 20 units, or 80 bytes.
    const quint32 rowBytes = quint32((width + 31) / 32 * 4);
    // The explicit length 2 is needed because the stream starts with a zero byte, where a plain
    // string would end. For the 1-bit form, bytes of FF select colour 1, white, for every pixel
    // and for the padding.
    const QByteArray pixels =
        rle ? QByteArray("\x00\x01", 2) : QByteArray(qsizetype(rowBytes) * height, char(0xFF));
    // The pixels start after the file header (14), the info header (40) and two colours of 4
    // bytes, at 62. The RLE file is therefore 64 bytes, whatever size it claims.
    const quint32 offset = 14 + 40 + 8;
    Bytes b;
    b.raw("BM").u32(offset + quint32(pixels.size())).u32(0).u32(offset);
    b.u32(40).u32(quint32(width)).u32(quint32(height));
    b.byte(1).byte(0).byte(rle ? 8 : 1).byte(0); // planes, bits a pixel
    // In order: compression, 1 for RLE8; bytes of pixel data; two resolutions left at 0; two
    // colours used; and 0 for the important ones.
    b.u32(rle ? 1 : 0).u32(quint32(pixels.size())).u32(0).u32(0).u32(2).u32(0);
    b.u32(0x000000).u32(0xFFFFFF); // the colour table
    b.raw(pixels);
    return b.data;
}

QImage solidImage(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The smallest useful document. Its sizes fit one signed byte, so expected records can spell them
// with int8, and the background has the banner's size.
BannerDocument plainBanner()
{
    BannerDocument banner;
    banner.width = 40;
    banner.height = 20;
    banner.ColourType = 5;
    banner.ColourList = QStringLiteral("FFFFFF");
    banner.background = solidImage(40, 20, qRgb(255, 255, 255));
    return banner;
}

// Pen, brush and shape type keep their defaults, which the writer leaves out of the record. Only
// the place, the size, the cursor and the fixed hint remain to be written.
TDrawShape workedExampleShape()
{
    TDrawShape shape;
    shape.name = QStringLiteral("RECT1_120x40");
    shape.left = 10;
    shape.top = 5;
    shape.width = 120;
    shape.height = 40;
    shape.cursor = CursorKind::HandPoint;
    return shape;
}

TDrawLabel label(const QString &name, const QString &caption)
{
    TDrawLabel l;
    l.name = name;
    l.caption = caption;
    l.width = 30;
    l.height = 16;
    return l;
}

// The bytes of the items' records: the file less its first two records.
QByteArray itemRecords(const BannerDocument &banner)
{
    // Writing a copy without items gives the exact length of the first two records. This holds
    // because the copy keeps everything else, the item counter included, so both outputs begin
    // with the same bytes.
    BannerDocument bare = banner;
    bare.clearItems();
    return WriteComponents(banner).mid(WriteComponents(bare).size());
}

// The first item in the list becomes index 0, the bottom of the stack and the first item record.
BannerDocument withItems(std::initializer_list<BannerItem> items)
{
    BannerDocument banner = plainBanner();
    for (const BannerItem &item : items)
        banner.addOnTop(item);
    return banner;
}

// A good file to spoil: one item of each kind.
BannerDocument sampleBanner()
{
    // The image is transparent so that its record has a Transparent property, which saveOpenSave
    // uses to find where the menu goes.
    TDrawImage image;
    image.name = QStringLiteral("IMAGE2_logobmp");
    image.hint = QStringLiteral("/pictures/logo.bmp");
    image.width = 4;
    image.height = 3;
    image.picture = solidImage(4, 3, qRgb(10, 20, 30));
    image.transparent = true;
    BannerDocument banner = withItems(
        {label(QStringLiteral("TEXT1_hi"), QStringLiteral("Hi")), image, workedExampleShape()});
    banner.ItemCounter = 3;
    return banner;
}

} // namespace

// Lets whole documents be a table column. It has to stand outside any namespace, with the type's
// full name.
Q_DECLARE_METATYPE(banner::BannerDocument)

class TestComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExample();
    void bannerWithoutItemsIsTwoRecords();
    void propertyBytes_data();
    void propertyBytes();
    void fontHeight_data();
    void fontHeight();
    void texts_data();
    void texts();
    void saveOpenSave();
    void stackingOrder();
    void readsPropertiesInAnyOrder();
    void badFiles_data();
    void badFiles();
    void truncatedFilesNeverRead();
    void textLengthsBounded_data();
    void textLengthsBounded();
    void recordSizesBounded_data();
    void recordSizesBounded();
    void pictureSizesBounded_data();
    void pictureSizesBounded();
    void saveReplacesOnlyWhenComplete();
};

void TestComponents::workedExample()
{
    const QByteArray hint = ShapeItemHint;
    // At 72 bytes the hint fits the one-byte length that text() writes below.
    QCOMPARE(hint.size(), 72);
    Bytes expected;
    expected.record("TDrawShape", "RECT1_120x40")
        .int8("Left", 10)
        .int8("Top", 5)
        .int8("Width", 120)
        .int8("Height", 40)
        .ident("Cursor", "crHandPoint")
        .text("Hint", hint)
        .end();
    QCOMPARE(itemRecords(withItems({workedExampleShape()})), expected.data);
}

void TestComponents::bannerWithoutItemsIsTwoRecords()
{
    const BannerDocument banner = plainBanner();
    const QByteArray bytes = WriteComponents(banner);
    QCOMPARE(bytes.count("TPF0"), 2);
    const QByteArray bmp = formats::writeBmp24(banner.background).bytes;
    // Built by hand, not with picture(), as the property stands between others in the long chain
    // below and its length is needed there.
    Bytes picture;
    picture.str("TBitmap").u32(quint32(bmp.size())).raw(bmp);
    // The document's ColourType goes into the panel's Tag and its ColourList into the panel's
    // Hint. The second record has no Tag here, as plainBanner() sets no item counter. Tag 9 stands
    // for true and 8 for false.
    Bytes expected;
    expected.record("TPanel", "paLBanner")
        .int8("Tag", 5)
        .int8("Left", 0)
        .int8("Top", 32)
        .int8("Width", 40)
        .int8("Height", 20)
        .text("Hint", "FFFFFF")
        .ident("BevelOuter", "bvNone")
        .ident("Color", "clSilver")
        .int8("TabOrder", 2)
        .end()
        .record("TImage", "imLBase")
        .int8("Left", 0)
        .int8("Top", 0)
        .int8("Width", 40)
        .int8("Height", 20)
        .text("Hint", BackgroundHint)
        .ident("Align", "alClient")
        .str("AutoSize")
        .byte(9)
        .str("ParentShowHint")
        .byte(8)
        .str("Picture.Data")
        .byte(10)
        .u32(quint32(picture.data.size()))
        .raw(picture.data)
        .str("ShowHint")
        .byte(9)
        .end();
    QCOMPARE(bytes, expected.data);
    const OpenResult read = ReadComponents(bytes);
    QVERIFY2(bool(read), qPrintable(read.error));
    QCOMPARE(read.banner->count(), 0);
    QCOMPARE(read.banner->background, banner.background);
    QCOMPARE(read.banner->ColourType, 5);
    QCOMPARE(read.banner->ColourList, banner.ColourList);
}

void TestComponents::propertyBytes_data()
{
    QTest::addColumn<BannerDocument>("banner");
    // One unbroken run of bytes the item records must contain, so a row fixes the order of its
    // properties as well as their values. Empty means nothing to look for.
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<QByteArray>("absent");

    // A colour with a known name is written as that name, not as a number.
    TDrawLabel white = label(QStringLiteral("TEXT1_a"), QStringLiteral("a"));
    white.fontColour = 0xFFFFFF;
    white.backgroundColour = 0xFFFFFF;
    QTest::newRow("white text: both colours by name")
        << withItems({white})
        << Bytes()
               .ident("Color", "clWhite")
               .ident("Font.Charset", "DEFAULT_CHARSET")
               .ident("Font.Color", "clWhite")
               .data
        << QByteArray();
    TDrawShape plain = workedExampleShape();
    QTest::newRow("black pen, white brush, pen 1 left out")
        << withItems({plain}) << QByteArray() << QByteArray("Pen.");
    QTest::newRow("white brush left out")
        << withItems({plain}) << QByteArray() << QByteArray("Brush.");
    // Blue is the high byte of a colour, so 0xFF0000 is clBlue. 0x123456 has no name and is
    // written as a 32-bit number, bytes 56 34 12 00.
    TDrawShape odd = plain;
    odd.penColour = 0x123456;
    odd.brushColour = 0xFF0000;
    odd.penWidth = 6;
    odd.filled = false;
    odd.shapeType = ShapeType::RoundSquare;
    QTest::newRow("other colours, clear brush, wide pen") << withItems({odd})
                                                          << Bytes()
                                                                 .ident("Brush.Color", "clBlue")
                                                                 .ident("Brush.Style", "bsClear")
                                                                 .str("Pen.Color")
                                                                 .byte(4)
                                                                 .u32(0x123456)
                                                                 .int8("Pen.Width", 6)
                                                                 .ident("Shape", "stRoundSquare")
                                                                 .data
                                                          << QByteArray();
    TDrawLabel plainText = label(QStringLiteral("TEXT1_a"), QStringLiteral("a"));
    plainText.fontStyle = {};
    // A set is its members as short strings, closed by an empty one. An empty set is still
    // written, as the closing zero alone.
    QTest::newRow("empty style set")
        << withItems({plainText}) << Bytes().str("Font.Style").byte(11).byte(0).data
        << QByteArray();
    TDrawLabel styled = plainText;
    styled.fontStyle = {true, true, true, true};
    QTest::newRow("every style in order") << withItems({styled})
                                          << Bytes()
                                                 .str("Font.Style")
                                                 .byte(11)
                                                 .str("fsBold")
                                                 .str("fsItalic")
                                                 .str("fsUnderline")
                                                 .str("fsStrikeOut")
                                                 .byte(0)
                                                 .data
                                          << QByteArray();
    // readFromFile is what brings the PopupMenu property, so a label made in memory and the same
    // label after reading differ by it when written.
    TDrawLabel fromFile = plainText;
    fromFile.readFromFile = true;
    QTest::newRow("menu only for items read from a file")
        << withItems({fromFile}) << Bytes().ident("PopupMenu", "foLBanner.pmLText").data
        << QByteArray();
    QTest::newRow("no menu for new items")
        << withItems({plainText}) << QByteArray() << QByteArray("PopupMenu");
    // Each value takes the smallest tag that holds it. 128 and -129 are just outside one signed
    // byte, so they need two: 80 00 and 7F FF. 40000 is above 32767 and needs four.
    TDrawShape far = plain;
    far.left = 128;
    far.top = -129;
    far.width = 40000;
    QTest::newRow("smallest integer tags") << withItems({far})
                                           << Bytes()
                                                  .str("Left")
                                                  .byte(3)
                                                  .byte(128)
                                                  .byte(0)
                                                  .str("Top")
                                                  .byte(3)
                                                  .byte(0x7F)
                                                  .byte(0xFF)
                                                  .str("Width")
                                                  .byte(4)
                                                  .u32(40000)
                                                  .data
                                           << QByteArray();
}

void TestComponents::propertyBytes()
{
    QFETCH(BannerDocument, banner);
    QFETCH(QByteArray, present);
    QFETCH(QByteArray, absent);
    const QByteArray records = itemRecords(banner);
    // The guards matter because an empty array is found in any array: without the second one, rows
    // with nothing to exclude would fail.
    if (!present.isEmpty())
        QVERIFY2(records.contains(present), records.toHex(' ').constData());
    if (!absent.isEmpty())
        QVERIFY(!records.contains(absent));
    const OpenResult read = ReadComponents(WriteComponents(banner));
    QVERIFY2(bool(read), qPrintable(read.error));
    BannerItem expected = banner.item(0);
    // The reader marks each item as read from a file, so this is the one field that must differ
    // from the item written.
    common(expected).readFromFile = true;
    QVERIFY(read.banner->item(0) == expected);
}

void TestComponents::fontHeight_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("height");
    // The height is the points times 4/3, rounded to the nearest and negated: 8 gives 10.67, so
    // -11, and 80 gives 106.67, so -107. Going back, 107 x 3/4 = 80.25, which rounds to 80 again.
    QTest::newRow("8 points") << 8 << -11;
    QTest::newRow("12 points") << 12 << -16;
    QTest::newRow("24 points") << 24 << -32;
    QTest::newRow("7 points") << 7 << -9;
    QTest::newRow("80 points") << 80 << -107;
}

void TestComponents::fontHeight()
{
    QFETCH(int, points);
    QFETCH(int, height);
    TDrawLabel text = label(QStringLiteral("TEXT1_a"), QStringLiteral("a"));
    text.fontSize = points;
    const BannerDocument banner = withItems({text});
    // Every height in the table fits one signed byte, so tag 2 is right for all of them.
    QVERIFY(itemRecords(banner).contains(Bytes().str("Font.Height").byte(2).byte(height).data));
    const OpenResult read = ReadComponents(WriteComponents(banner));
    QVERIFY2(bool(read), qPrintable(read.error));
    QCOMPARE(std::get<TDrawLabel>(read.banner->item(0)).fontSize, points);
}

void TestComponents::texts_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("valueBytes");
    const QString long300 = QString(300, u'x');
    QTest::newRow("300 characters: long string")
        << long300 << Bytes().byte(12).u32(300).raw(QByteArray(300, 'x')).data;
    // 255 is the longest text whose length fits the short string's single byte. One more needs tag
    // 12.
    QTest::newRow("255 characters: short string")
        << QString(255, u'y') << Bytes().byte(6).str(QByteArray(255, 'y')).data;
    // In code page 1252 the euro sign is 80 and é is E9. The expected literal is split because a
    // hex escape runs on over further hex digits and would swallow the 5.
    QTest::newRow("code page 1252 bytes") << QStringLiteral("€5 café")
                                          << Bytes()
                                                 .byte(6)
                                                 .str("\x80"
                                                      "5 caf\xE9")
                                                 .data;
    // No Greek letter here exists in code page 1252, so the text goes out as UTF-8 under tag 20,
    // with its length in bytes.
    const QString greek = QStringLiteral("Καλή");
    QTest::newRow("outside the code page: UTF-8")
        << greek << Bytes().byte(20).u32(quint32(greek.toUtf8().size())).raw(greek.toUtf8()).data;
}

void TestComponents::texts()
{
    QFETCH(QString, caption);
    QFETCH(QByteArray, valueBytes);
    const BannerDocument banner = withItems({label(QStringLiteral("TEXT1_a"), caption)});
    QVERIFY(itemRecords(banner).contains(Bytes().str("Caption").raw(valueBytes).data));
    const OpenResult read = ReadComponents(WriteComponents(banner));
    QVERIFY2(bool(read), qPrintable(read.error));
    QCOMPARE(std::get<TDrawLabel>(read.banner->item(0)).caption, caption);
}

void TestComponents::saveOpenSave()
{
    BannerDocument banner = sampleBanner();
    const QByteArray first = WriteComponents(banner);
    const OpenResult opened = ReadComponents(first);
    QVERIFY2(bool(opened), qPrintable(opened.error));
    QCOMPARE(opened.banner->ItemCounter, 3);
    QCOMPARE(opened.banner->names(), banner.names());

    // Only the menus of text and image items differ: the text's ends its
    // properties (it is not transparent), the image's stands before Transparent.
    const QByteArray transparent = Bytes().str("Transparent").byte(9).data;
    BannerDocument again = *opened.banner;
    const QByteArray second = WriteComponents(again);
    // The text item is not transparent here, so its menu ends its properties.
    QByteArray expectedText = first;
    // The text is the first item, so the first ParentFont found is its own. The insertion point is
    // just past that property.
    const qsizetype textEnd = expectedText.indexOf(Bytes().str("ParentFont").byte(8).data) +
                              Bytes().str("ParentFont").byte(8).data.size();
    expectedText.insert(textEnd, Bytes().ident("PopupMenu", "foLBanner.pmLText").data);
    // Looked up after the first insertion, which moved everything behind it. Starting from the
    // image's name makes sure the Transparent found is the image's.
    const qsizetype imageTransparent =
        expectedText.indexOf(transparent, expectedText.indexOf("IMAGE2_logobmp"));
    expectedText.insert(imageTransparent, Bytes().ident("PopupMenu", "foLBanner.pmLImage").data);
    QCOMPARE(second, expectedText);

    // The mouse crossing the text item gives it the hand cursor.
    common(const_cast<BannerItem &>(again.item(0))).cursor = CursorKind::HandPoint;
    const QByteArray third = WriteComponents(again);
    // Exactly one property more, so the cursor is written once and nothing else changed.
    QCOMPARE(third.size(), second.size() + Bytes().ident("Cursor", "crHandPoint").data.size());
    // Only the text item is 16 high (the image is 3, the shape 40), so this shows the cursor went
    // to the right record, directly after Height.
    QVERIFY(third.contains(Bytes().int8("Height", 16).ident("Cursor", "crHandPoint").data));
}

void TestComponents::stackingOrder()
{
    BannerDocument banner = sampleBanner();
    // The order was text, image, shape. Taking index 0 to the front moves the other two down by
    // one.
    banner.bringToFront(0);
    const QStringList order{QStringLiteral("IMAGE2_logobmp"), QStringLiteral("RECT1_120x40"),
                            QStringLiteral("TEXT1_hi")};
    QCOMPARE(banner.names(), order);
    const QByteArray bytes = WriteComponents(banner);
    QVERIFY(bytes.indexOf("TEXT1_hi") > bytes.indexOf("RECT1_120x40"));
    const OpenResult read = ReadComponents(bytes);
    QVERIFY2(bool(read), qPrintable(read.error));
    QCOMPARE(read.banner->names(), order);
}

void TestComponents::readsPropertiesInAnyOrder()
{
    // The writer puts the size before the pen and the pen before the shape. This record turns that
    // round, and leaves out the place, the brush and the hint to show the defaults they fall back
    // on.
    const QByteArray head = WriteComponents(plainBanner());
    Bytes shape;
    shape.record("TDrawShape", "S")
        .ident("Shape", "stCircle")
        .int8("Pen.Width", 3)
        .int8("Height", 7)
        .int8("Width", 9)
        .end();
    const OpenResult read = ReadComponents(head + shape.data);
    QVERIFY2(bool(read), qPrintable(read.error));
    const TDrawShape &s = std::get<TDrawShape>(read.banner->item(0));
    QCOMPARE(s.shapeType, ShapeType::Circle);
    QCOMPARE(s.penWidth, 3);
    QCOMPARE(QSize(s.width, s.height), QSize(9, 7));
    QCOMPARE(s.left, 0);
    QCOMPARE(s.brushColour, 0xFFFFFFu);
    QVERIFY(s.hint.isEmpty());
}

void TestComponents::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = WriteComponents(plainBanner());
    // The search starts at 4 to pass over the file's own first signature and find the second
    // record's.
    const QByteArray record1 = good.left(good.indexOf("TPF0", 4));
    // Appends to a file that reads well, so a fault lies in the added bytes and the first added
    // record is number 3.
    auto item = [&good](const Bytes &b) { return good + b.data; };

    QTest::newRow("empty") << QByteArray() << "Not a banner components file";
    QTest::newRow("text file") << QByteArray("hello world") << "Not a banner components file";
    QTest::newRow("background missing") << record1 << "Record 2: the background record is missing";
    // Drops only the last zero, the one that ends the list of child components. The reader wants
    // it even though nothing follows.
    QTest::newRow("record cut short")
        << good.left(good.size() - 1) << "Record 2: the record is cut short";
    // The length claims 200 bytes and three follow.
    QTest::newRow("length past the end")
        << Bytes().record("TPanel", "p").str("Hint").byte(6).byte(200).raw("abc").data
        << "Record 1, property Hint: a length runs past the end of the file";
    // The largest 32-bit length. It would be -1 if taken as signed, and must be refused like any
    // other that runs past the end.
    QTest::newRow("data length past the end")
        << Bytes().record("TPanel", "p").str("Hint").byte(10).u32(0xFFFFFFFF).data
        << "Record 1, property Hint: a length runs past the end of the file";
    QTest::newRow("wrong kind") << Bytes().record("TPanel", "p").text("Width", "wide").end().data
                                << "Record 1, property Width: a value of the wrong kind";
    QTest::newRow("unknown value tag") << Bytes().record("TPanel", "p").str("Width").byte(5).data
                                       << "Record 1, property Width: a value of an unknown kind";
    // The bytes 75 02 are 0x0275 = 629, one above the limit.
    QTest::newRow("banner too wide")
        << Bytes().record("TPanel", "p").str("Width").byte(3).byte(0x75).byte(2).end().data
        << "Record 1, property Width: a banner width 629 is outside 10 to 628";
    QTest::newRow("no banner size")
        << Bytes().record("TPanel", "p").end().record("TImage", "i").end().data
        << "Record 1: the banner has no width and height";
    QTest::newRow("property of another kind")
        << item(Bytes().record("TDrawShape", "S").text("Caption", "x").end())
        << "Record 3: a TDrawShape has no property Caption";
    QTest::newRow("shape menu")
        << item(Bytes().record("TDrawShape", "S").ident("PopupMenu", "foLBanner.pmLText").end())
        << "Record 3: a TDrawShape has no property PopupMenu";
    // Names are unique across all kinds of item, so a label cannot reuse a shape's name. The
    // second holder is reported, record 4.
    QTest::newRow("repeated name")
        << item(Bytes().record("TDrawShape", "S").end().record("TDrawLabel", "S").end())
        << "Record 4: the item name S is used twice";
    QTest::newRow("unknown class letter") << item(Bytes().record("TDrawThing", "T").end())
                                          << "Record 3: TDrawThing is not a kind of banner item";
    QTest::newRow("short class name")
        << item(Bytes().record("TX", "T").end()) << "Record 3: TX is not a kind of banner item";
    QTest::newRow("item without signature")
        << item(Bytes().raw("TPFX").str("TDrawShape").str("S").end())
        << "Record 3: the record does not start with TPF0";
    // The first byte, 0, ends the properties. The second should be the 0 that ends the children,
    // and 1 says that one follows.
    QTest::newRow("child components") << item(Bytes().record("TDrawShape", "S").byte(0).byte(1))
                                      << "Record 3: the record holds child components";
    QTest::newRow("pen too wide")
        << item(Bytes().record("TDrawShape", "S").int8("Pen.Width", 7).end())
        << "Record 3, property Pen.Width: a pen width 7 is outside 1 to 6";
    QTest::newRow("unknown shape")
        << item(Bytes().record("TDrawShape", "S").ident("Shape", "stStar").end())
        << "Record 3, property Shape: an unknown shape stStar";
    // Colour numbers are read as signed: 0x8000000F is -2147483648 + 15 = -2147483633, and the
    // message shows it that way.
    QTest::newRow("system colour")
        << item(Bytes().record("TDrawShape", "S").str("Pen.Color").byte(4).u32(0x8000000F).end())
        << "Record 3, property Pen.Color: -2147483633 is not a colour value";
    // The bytes 00 80 are -32768, the lowest value of two signed bytes, whose sign can't be
    // dropped within 16 bits.
    QTest::newRow("font too large")
        << item(Bytes()
                    .record("TDrawLabel", "T")
                    .str("Font.Height")
                    .byte(3)
                    .byte(0)
                    .byte(0x80)
                    .end())
        << "Record 3, property Font.Height: a font height of -32768 pixels is outside 6 to 80 "
           "points";
    QTest::newRow("unknown style")
        << item(Bytes()
                    .record("TDrawLabel", "T")
                    .str("Font.Style")
                    .byte(11)
                    .str("fsShadow")
                    .byte(0)
                    .end())
        << "Record 3, property Font.Style: an unknown font style fsShadow";

    // Like Bytes::picture, but with the class name open to choice, so a picture of a foreign class
    // can be spelled.
    auto pictureItem = [&item](const QByteArray &className, const QByteArray &bmp) {
        Bytes picture;
        picture.str(className).u32(quint32(bmp.size())).raw(bmp);
        return item(Bytes()
                        .record("TDrawImage", "I")
                        .str("Picture.Data")
                        .byte(10)
                        .u32(quint32(picture.data.size()))
                        .raw(picture.data)
                        .end());
    };
    const QByteArray notBmp("PK\x03\x04 a zip file, not a picture at all........................");
    // The expected text is taken from readBmpInfo, as the reader passes that message on behind its
    // own record and property.
    QTest::newRow("picture not a BMP")
        << pictureItem("TBitmap", notBmp)
        << "Record 3, property Picture.Data: " + formats::readBmpInfo(notBmp).error;
    QTest::newRow("picture of another class")
        << pictureItem("TJPEGImage", notBmp)
        << "Record 3, property Picture.Data: a picture of class TJPEGImage, not a bitmap";
    // One pixel too wide and only 2 high, so the width alone is enough for a refusal.
    QTest::newRow("picture beyond the banner")
        << pictureItem("TBitmap", formats::writeBmp24(solidImage(629, 2, 0)).bytes)
        << "Record 3, property Picture.Data: a picture of 629 x 2 is larger than a banner can be";
}

void TestComponents::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const OpenResult read = ReadComponents(bytes);
    // A refused file leaves no partly filled document behind, only the message.
    QVERIFY(!read.banner);
    QCOMPARE(read.error, message);
}

void TestComponents::truncatedFilesNeverRead()
{
    const QByteArray good = WriteComponents(sampleBanner());
    // The lengths at which a cut file is still a whole one. A record ends where the next signature
    // starts, so the signatures' places are those lengths.
    QList<qsizetype> ends;
    for (qsizetype at = good.indexOf("TPF0", 4); at > 0; at = good.indexOf("TPF0", at + 1))
        ends << at;
    // The first place found is where record 2 starts, and a file cut there has no background. With
    // three items, four lengths remain: after the background and after each item.
    ends.removeFirst(); // the file ends after record 2 at the earliest
    ends << good.size();
    // Tries every length from the empty file to the whole one. Any cut inside a record must fail,
    // and fail with a message.
    for (qsizetype size = 0; size <= good.size(); ++size) {
        const OpenResult read = ReadComponents(good.left(size));
        QVERIFY2(bool(read) == ends.contains(size), qPrintable(QString::number(size)));
        QVERIFY(bool(read) || !read.error.isEmpty());
    }
}

// Texts longer than a banner can show or a field can hold are refused, naming
// the record and the property; at their bounds they read whole.
void TestComponents::textLengthsBounded_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: the file opens
    // For each bound, one row sits on it and one just above, so moving a limit by one breaks a
    // row.
    QTest::newRow("caption of 2048 characters")
        << QByteArray("TDrawLabel") << QByteArray("Caption") << QString(2048, u'c') << "";
    QTest::newRow("caption of 2049 characters")
        << QByteArray("TDrawLabel") << QByteArray("Caption") << QString(2049, u'c')
        << "Record 3, property Caption: a caption of 2049 characters is longer than 2048";
    QTest::newRow("caption of a million characters")
        << QByteArray("TDrawLabel") << QByteArray("Caption") << QString(1'000'000, u'c')
        << "Record 3, property Caption: a caption of 1000000 characters is longer than 2048";
    // The bound counts characters: 2048 of these take 4096 bytes in UTF-8 and still open.
    QTest::newRow("UTF-8 caption of 2048 characters")
        << QByteArray("TDrawLabel") << QByteArray("Caption") << QString(2048, u'α') << "";
    QTest::newRow("UTF-8 caption of 2049 characters")
        << QByteArray("TDrawLabel") << QByteArray("Caption") << QString(2049, u'α')
        << "Record 3, property Caption: a caption of 2049 characters is longer than 2048";
    QTest::newRow("font name of 255 characters")
        << QByteArray("TDrawLabel") << QByteArray("Font.Name") << QString(255, u'f') << "";
    QTest::newRow("font name of 256 characters")
        << QByteArray("TDrawLabel") << QByteArray("Font.Name") << QString(256, u'f')
        << "Record 3, property Font.Name: a font name of 256 characters is longer than 255";
    QTest::newRow("picture's hint of 4096 characters")
        << QByteArray("TDrawImage") << QByteArray("Hint") << QString(4096, u'h') << "";
    QTest::newRow("picture's hint of 4097 characters")
        << QByteArray("TDrawImage") << QByteArray("Hint") << QString(4097, u'h')
        << "Record 3, property Hint: a hint of 4097 characters is longer than 4096";
    QTest::newRow("text's hint of 4097 characters")
        << QByteArray("TDrawLabel") << QByteArray("Hint") << QString(4097, u'h')
        << "Record 3, property Hint: a hint of 4097 characters is longer than 4096";
    QTest::newRow("shape's hint of 4097 characters")
        << QByteArray("TDrawShape") << QByteArray("Hint") << QString(4097, u'h')
        << "Record 3, property Hint: a hint of 4097 characters is longer than 4096";
}

void TestComponents::textLengthsBounded()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Single bytes as a long string; anything else as UTF-8.
    Bytes item;
    item.record(className, "X");
    // toLatin1 puts a substitute in place of characters it cannot hold, so the text comes back
    // unchanged only if every character fits one byte. The alpha rows do not and take the UTF-8
    // form.
    const QByteArray latin = text.toLatin1();
    if (QString::fromLatin1(latin) == text)
        item.longText(property, latin);
    else
        item.utf8Text(property, text.toUtf8());
    const OpenResult read = ReadComponents(WriteComponents(plainBanner()) + item.end().data);
    // The message is compared first, so a failing row shows the reader's reason. A file that opens
    // must leave the error empty.
    QCOMPARE(read.error, message);
    QCOMPARE(bool(read), message.isEmpty());
    if (!read)
        return;
    const BannerItem &got = read.banner->item(0);
    // Every item has a hint, so that is the starting value. The other two properties exist on
    // labels only, and their rows use TDrawLabel, as std::get needs.
    QString value = common(got).hint;
    if (property == "Caption")
        value = std::get<TDrawLabel>(got).caption;
    else if (property == "Font.Name")
        value = std::get<TDrawLabel>(got).fontName;
    QCOMPARE(value, text);
}

// Records are read whole before their properties are looked at, and every
// item is drawn whenever the banner is: so many items or properties are
// refused, in a file of a few bytes each.
void TestComponents::recordSizesBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty: the file opens
    const QByteArray good = WriteComponents(plainBanner());
    // The running number serves as the name, since a repeated name would be refused before the
    // count is reached.
    auto shapes = [&good](int count) {
        Bytes items;
        for (int i = 0; i < count; ++i)
            items.record("TDrawShape", QByteArray::number(i)).end();
        return good + items.data;
    };
    QTest::newRow("1000 items") << shapes(1000) << "";
    // Two records come before the items, so item 1001 is record 1003.
    QTest::newRow("1001 items") << shapes(1001) << "Record 1003: a banner holds at most 1000 items";
    // The same property many times over. Repeats are accepted and each one counts towards the
    // limit.
    auto lefts = [&good](int count) {
        Bytes record;
        record.record("TDrawShape", "S");
        for (int i = 0; i < count; ++i)
            record.int8("Left", 1);
        return good + record.end().data;
    };
    QTest::newRow("256 properties") << lefts(256) << "";
    QTest::newRow("257 properties")
        << lefts(257) << "Record 3: the record holds more than 256 properties";
    // The added zero closes the set, and end() then closes the record. Repeated members are
    // accepted and counted too.
    auto styles = [&good](int count) {
        Bytes record;
        record.record("TDrawLabel", "T").str("Font.Style").byte(11);
        for (int i = 0; i < count; ++i)
            record.str("fsBold");
        return good + record.byte(0).end().data;
    };
    QTest::newRow("set of 256 members") << styles(256) << "";
    QTest::newRow("set of 257 members")
        << styles(257) << "Record 3, property Font.Style: a set of more than 256 members";
    // The item counter is the Tag of the second record, so both leading records are spelled here
    // and not taken from plainBanner().
    auto counter = [](quint32 count) {
        return Bytes()
            .record("TPanel", "p")
            .int8("Width", 20)
            .int8("Height", 20)
            .end()
            .record("TImage", "i")
            .str("Tag")
            .byte(4)
            .u32(count)
            .end()
            .data;
    };
    QTest::newRow("item counter 999999999") << counter(999'999'999) << "";
    QTest::newRow("item counter 1000000000")
        << counter(1'000'000'000)
        << "Record 2, property Tag: an item count 1000000000 is outside 0 to 999999999";
}

void TestComponents::recordSizesBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const OpenResult read = ReadComponents(bytes);
    QCOMPARE(read.error, message);
    QCOMPARE(bool(read), message.isEmpty());
}

// Pictures of the largest banner: one RLE picture claims all its pixels in a
// few bytes, and a file of such pictures would hold far more pixels than
// bytes. Uncompressed pictures, a bit a pixel at least, always read.
void TestComponents::pictureSizesBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty: the file opens
    const QByteArray rle = twoColourBmp(MaxBannerWidth, MaxBannerHeight, true);
    const QByteArray mono = twoColourBmp(MaxBannerWidth, MaxBannerHeight, false);
    // The banner is only 20 x 20 while the pictures have the largest banner's size: a picture is
    // held to that limit and not to the banner it stands on.
    auto file = [](const QByteArray &background, QList<QByteArray> pictures) {
        Bytes b;
        b.record("TPanel", "p").int8("Width", 20).int8("Height", 20).end();
        b.record("TImage", "i").picture("Picture.Data", background).end();
        for (qsizetype i = 0; i < pictures.size(); ++i)
            b.record("TDrawImage", "I" + QByteArray::number(i))
                .picture("Picture.Data", pictures[i])
                .end();
        return b.data;
    };
    QTest::newRow("an RLE background") << file(rle, {}) << "";
    // Each is 64 bytes but claims a full banner of pixels. The background uses up the allowance
    // beyond the file's bytes, so the next one is refused.
    QTest::newRow("an RLE background and an RLE picture")
        << file(rle, {rle})
        << "Record 3, property Picture.Data: the pictures together are larger than a file of "
           "this size can hold";
    // The 1-bit pictures pay for themselves: a row of 628 pixels takes 80 bytes, or 640 bits.
    QTest::newRow("an RLE background and 1-bit pictures") << file(rle, {mono, mono, mono}) << "";
    // The first RLE picture has the one banner granted beyond the bytes.
    QTest::newRow("a 1-bit background and two RLE pictures")
        << file(mono, {rle, rle})
        << "Record 4, property Picture.Data: the pictures together are larger than a file of "
           "this size can hold";
}

void TestComponents::pictureSizesBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const OpenResult read = ReadComponents(bytes);
    QCOMPARE(read.error, message);
    QCOMPARE(bool(read), message.isEmpty());
    if (!read)
        return;
    // The pictures read are those the file holds: black for the RLE one, white for the others.
    QCOMPARE(read.banner->background.pixel(0, 0), qRgb(0, 0, 0));
    for (const BannerItem &item : read.banner->items()) {
        const QImage &picture = std::get<TDrawImage>(item).picture;
        QCOMPARE(picture.size(), QSize(MaxBannerWidth, MaxBannerHeight));
        QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
        // The last pixel shows that the picture was decoded to its far corner, not just begun.
        QCOMPARE(picture.pixel(MaxBannerWidth - 1, MaxBannerHeight - 1), qRgb(255, 255, 255));
    }
}

void TestComponents::saveReplacesOnlyWhenComplete()
{
    // The folder and what is in it are removed when dir goes out of scope, so it must outlive
    // every path built from it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.obd"));
    const BannerDocument banner = sampleBanner();
    QVERIFY(bool(SaveComponents(banner, path)));
    const OpenResult opened = OpenComponents(path);
    QVERIFY2(bool(opened), qPrintable(opened.error));
    QCOMPARE(opened.banner->names(), banner.names());
    // The saved file is the only one in the folder, so saving leaves no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("banner.obd")});

    // The folder "no" does not exist and saving does not create it, so this fails before anything
    // is written.
    const SaveResult failed = SaveComponents(banner, dir.filePath(QStringLiteral("no/such.obd")));
    QVERIFY(!failed);
    QVERIFY(failed.error.startsWith(QStringLiteral("Cannot create")));
    const OpenResult missing = OpenComponents(dir.filePath(QStringLiteral("missing.obd")));
    QVERIFY(!missing);
    QVERIFY(missing.error.startsWith(QStringLiteral("Cannot open")));
}

// Supplies main() and runs the slots above. The moc output below needs the complete class, so it
// stays at the end.
QTEST_MAIN(TestComponents)
#include "tst_components.moc"
