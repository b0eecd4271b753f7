/*
 * Checks how chosen picture files become an HTML page: escaping of text and paths, measuring of
 * picture sizes, and the whole click that writes the page and opens it. Small builder functions
 * make GIF, JPEG and PNG bytes of known size and write them to scratch folders. The click tests
 * script the dialog answers, run the handler with a shell::AppContext, then read back the page,
 * the messages shown and the opened paths. That context carries the temporary page from one click
 * to the next, so a test of several clicks must keep the same one.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/ImageFiles.h"
#include "imagetools/viewpage.h"
#include "platform/services.h"
#include "support/filesizelimit.h"
#include "support/scripted.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using formats::ImageSize;
using testing::ScriptedPlatform;

// Lets ImageSize be a column of a QtTest data table; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(formats::ImageSize)

namespace {

// Pages are never written under /tmp: the test makes its folders in the
// home folder and removes them afterwards.
QString testRoot()
{
    // The process id stays the same for the whole run, so each call gives the same folder, while
    // two runs at once do not delete each other's files.
    return QDir::home().filePath(
        QStringLiteral("tolvaro-test-view-%1").arg(QCoreApplication::applicationPid()));
}

// Returns an empty folder under testRoot(). Whatever an earlier test left there, even a folder
// standing where the page should go, is removed first. The chmod sets mode 0755 explicitly because
// the mode mkpath gives depends on the umask.
QString makeFolder(const QString &name)
{
    const QString path = QDir(testRoot()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0755);
    return path;
}

// Low byte first, as GIF stores its numbers: 640 is 0x0280 and becomes 80 02. Values must lie
// within 0 to 65535, since higher bits are lost.
QByteArray le16(int v)
{
    return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8));
}

// A GIF whose first image is width x height, padded to `size` bytes.
QByteArray gif(int width, int height, int size)
{
    // Header and screen size, 13 bytes; the three zeros say there is no global colour table.
    QByteArray bytes = "GIF89a" + le16(width) + le16(height) + QByteArray(3, '\0');
    // The image block at position 0,0 takes 15 bytes and the closing semicolon one, which makes 29
    // so far.
    bytes += "," + le16(0) + le16(0) + le16(width) + le16(height) +
             QByteArray::fromHex("00 02 02 4c01 00") + ";";
    // The padding gives the file an exact length for the "File Size" text: for 845 it adds 816
    // zeros after the end mark. A size below 29 cannot be met.
    bytes.append(size - bytes.size(), '\0');
    return bytes;
}

QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return formats::encodeJpeg(image, 70).bytes;
}

// Builds just the signature and the IHDR chunk, with no picture data and a zero checksum. That
// suffices for code that reads the size from the header, but a full decoder would reject it.
QByteArray png(quint32 width, quint32 height)
{
    // The explicit length of 16 is needed because the literal holds zero bytes, at which a plain
    // conversion would stop. Width and height follow with the high byte first: 300 becomes 00 00
    // 01 2C.
    QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (const quint32 v : {width, height})
        for (const int shift : {24, 16, 8, 0})
            bytes.append(static_cast<char>((v >> shift) & 0xFF));
    return bytes + QByteArray::fromHex("080200000000000000");
}

// Returns the full path, or an empty string if the file cannot be opened. The QFile is closed on
// return, so the bytes are written out before the caller uses the path.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// Splits the page at CR LF and insists that the last line ends with one too. The file is opened
// without text translation so that the line ends arrive unchanged. An unreadable page gives an
// empty list and a bad ending gives a one-line message, so that a comparison with the expected
// lines fails either way.
QStringList pageLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("page does not end with CR LF")};
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text ending in CR LF leaves an empty piece after the last split: "a\r\nb\r\n" gives "a", "b"
    // and "".
    lines.removeLast();
    return lines;
}

// The nine lines before the first picture, so pictures start at index 9. The folder goes in
// unescaped, which fits only paths that escaping leaves unchanged.
QStringList headLines(const QString &folder)
{
    return {"<HTML>",   "<HEAD>",   "<TITLE>Display images</TITLE>", "</HEAD>",
            "<BODY>",   "<CENTER>", "<H1>Images from</H1>",          "<H2>" + folder + "</H2>",
            "</CENTER>"};
}

} // namespace

// QtTest runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the test of the same name. The initTestCase and cleanupTestCase slots frame the whole
// run.
class TestViewPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void htmlText_data();
    void htmlText();
    void fileReference_data();
    void fileReference();
    void measureImage_data();
    void measureImage();
    void pageOfTwoFiles();
    void namesAreEscaped();
    void oldPageDeletedBeforeTheNext();
    void unreadableFileWritesNoPage_data();
    void unreadableFileWritesNoPage();
    void pageThatCannotBeCreated_data();
    void pageThatCannotBeCreated();

private:
    // Both paths are set anew by init(): the page is expected in the first, the pictures are
    // written to the second.
    QString program_;
    QString pictures_;
};

// A home folder with a blank, a dot or an accented letter fails here, and QtTest then skips the
// tests instead of reporting misleading differences in the page lines.
void TestViewPage::initTestCase()
{
    // The expected lines below write the folder as it stands.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9/_-]+$")).match(testRoot()).hasMatch(),
             qPrintable(testRoot()));
}

// Runs before each test and each data row, so no page or picture from one can affect the next.
void TestViewPage::init()
{
    program_ = makeFolder(QStringLiteral("program"));
    pictures_ = makeFolder(QStringLiteral("pics"));
    platform::setProgramFolder(program_);
}

// The program folder setting is cleared first, so that it does not go on naming a deleted folder.
void TestViewPage::cleanupTestCase()
{
    platform::setProgramFolder(QString());
    QDir(testRoot()).removeRecursively();
}

void TestViewPage::htmlText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << "/home/ann/a b.gif"
                           << "/home/ann/a b.gif";
    QTest::newRow("markup") << "<b>&\"x\""
                            << "&lt;b&gt;&amp;&quot;x&quot;";
    // A "%1" in a file name must survive, which it would not if the text were later used as a
    // pattern for QString::arg.
    QTest::newRow("apostrophe, hash, percent kept") << "it's #1 %1"
                                                    << "it's #1 %1";
    QTest::newRow("accented letter") << QString::fromUtf8("café") << "caf&#233;";
    // QString holds this character as two 16-bit units, yet one reference is expected for the
    // whole code point: 0x1D11E is 119070.
    QTest::newRow("beyond 16 bits") << QString::fromUtf8("\U0001D11E") << "&#119070;";
    QTest::newRow("line break") << "a\r\nb"
                                << "a&#13;&#10;b";
}

void TestViewPage::htmlText()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(imagetools::htmlText(text), html);
}

void TestViewPage::fileReference_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reference");
    QTest::newRow("plain") << "/home/ann/a_1-2.gif"
                           << "file:///home/ann/a_1-2.gif";
    QTest::newRow("blanks") << "/home/ann/my pics/a b.gif"
                            << "file:///home/ann/my%20pics/a%20b.gif";
    // The percent sign is itself encoded, so a name that really contains "%20" becomes "%2520" and
    // is not mistaken for a blank.
    QTest::newRow("hash, percent, question mark") << "/p/#1 %20?.gif"
                                                  << "file:///p/%231%20%2520%3F.gif";
    QTest::newRow("markup") << "/p/<\"&'>.gif"
                            << "file:///p/%3C%22%26%27%3E.gif";
    // Encoding works on the UTF-8 bytes, so the one letter becomes two escapes, C3 and A9.
    QTest::newRow("accented letter")
        << QString::fromUtf8("/p/café.gif") << "file:///p/caf%C3%A9.gif";
}

void TestViewPage::fileReference()
{
    QFETCH(QString, path);
    QFETCH(QString, reference);
    QCOMPARE(imagetools::fileReference(path), reference);
}

// The extension, in any mix of case, picks the reader. Wrong contents count as an error for BMP
// and JPEG, whereas a bad GIF or an unknown extension gives 0 x 0 without an error; "g.tif" holds
// a valid GIF and still measures 0 x 0.
void TestViewPage::measureImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ImageSize>("size");
    QTest::addColumn<bool>("error");
    QTest::newRow("upper-case JPG") << "PHOTO.JPG" << jpeg(33, 22) << ImageSize{33, 22} << false;
    QTest::newRow("jpeg") << "b.jpeg" << jpeg(8, 9) << ImageSize{8, 9} << false;
    QTest::newRow("bmp") << "c.Bmp" << formats::writeBmp24(QImage(5, 7, QImage::Format_RGB32)).bytes
                         << ImageSize{5, 7} << false;
    QTest::newRow("gif, first image") << "d.gif" << gif(100, 50, 60) << ImageSize{100, 50} << false;
    QTest::newRow("not a gif") << "e.gif" << jpeg(8, 8) << ImageSize{0, 0} << false;
    QTest::newRow("png") << "f.png" << png(300, 200) << ImageSize{300, 200} << false;
    QTest::newRow("unknown extension") << "g.tif" << gif(10, 10, 40) << ImageSize{0, 0} << false;
    QTest::newRow("not a bmp") << "h.bmp" << gif(10, 10, 40) << ImageSize{0, 0} << true;
    QTest::newRow("not a jpeg") << "i.jpg" << gif(10, 10, 40) << ImageSize{0, 0} << true;
}

void TestViewPage::measureImage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(ImageSize, size);
    QFETCH(bool, error);
    const formats::SizeResult measured =
        imagetools::measureImage(writeFile(pictures_, name, bytes));
    // The result converts to false on failure. The size is compared in the error rows as well, so
    // a failed measurement must leave 0 x 0.
    QCOMPARE(!measured, error);
    QVERIFY(measured.size == size);
}

void TestViewPage::pageOfTwoFiles()
{
    ScriptedPlatform platform;
    const QByteArray b = jpeg(640, 480);
    // The outer list has one entry per dialog shown, the inner one the paths chosen in it.
    platform.dialogs.openManyAnswers = {
        {writeFile(pictures_, QStringLiteral("a.gif"), gif(120, 60, 845)),
         writeFile(pictures_, QStringLiteral("b.jpg"), b)}};
    shell::AppContext context;
    imagetools::bu1DisplayJPEGClick(context, nullptr);

    const QString page = program_ + QStringLiteral("/TolvaroImages.htm");
    const QString folder = pictures_ + u'/';
    QCOMPARE(platform.dialogs.opens.size(), 1);
    QCOMPARE(platform.dialogs.opens[0].title, QStringLiteral("Select image files to display"));
    QVERIFY(platform.dialogs.messages.isEmpty());
    const QStringList expected =
        headLines(folder) +
        QStringList{"<IMG SRC=\"file://" + folder + "a.gif\">",
                    "<PRE>a.gif      Width 120    Height 60    File Size 845</PRE>",
                    "<IMG SRC=\"file://" + folder + "b.jpg\">",
                    "<PRE>b.jpg      Width 640    Height 480    File Size " +
                        QString::number(b.size()) + "</PRE>",
                    "</BODY>",
                    "</HTML>"};
    QCOMPARE(pageLines(page), expected);
    QVERIFY(context.tempPage.TempPageCreated);
    QCOMPARE(context.tempPage.TempPagePath, page);
    QCOMPARE(platform.desktop.opened, QStringList{page});
}

// The same name is escaped in two ways: percent codes inside the IMG address, HTML references in
// the visible text. There "#" and "%1" stay as they are, while the address turns them into %23 and
// %251.
void TestViewPage::namesAreEscaped()
{
    ScriptedPlatform platform;
    const QString folder = makeFolder(QStringLiteral("my pics & <more>"));
    const QString name = QStringLiteral("a&b <c> \"d\" #e %1f.gif");
    platform.dialogs.openManyAnswers = {{writeFile(folder, name, gif(7, 3, 40))}};
    shell::AppContext context;
    imagetools::bu1DisplayJPEGClick(context, nullptr);

    const QStringList lines = pageLines(context.tempPage.TempPagePath);
    // Nine head lines, two for the picture and two closing ones. A mismatch leaves the test here,
    // before the indexes below could run past the end.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[7], "<H2>" + testRoot() + "/my pics &amp; &lt;more&gt;/</H2>");
    QCOMPARE(lines[9],
             "<IMG SRC=\"file://" + testRoot() +
                 "/my%20pics%20%26%20%3Cmore%3E/a%26b%20%3Cc%3E%20%22d%22%20%23e%20%251f.gif\">");
    QCOMPARE(lines[10],
             QStringLiteral("<PRE>a&amp;b &lt;c&gt; &quot;d&quot; #e %1f.gif      Width 7"
                            "    Height 3    File Size 40</PRE>"));
}

void TestViewPage::oldPageDeletedBeforeTheNext()
{
    ScriptedPlatform platform;
    const QString first = writeFile(pictures_, QStringLiteral("first.gif"), gif(1, 2, 40));
    const QString second = writeFile(pictures_, QStringLiteral("second.gif"), gif(3, 4, 40));
    // Answers for three clicks: a file, a cancelled dialog, another file.
    platform.dialogs.openManyAnswers = {{first}, {}, {second}};
    shell::AppContext context;
    imagetools::bu1DisplayJPEGClick(context, nullptr);
    const QString page = context.tempPage.TempPagePath;
    QVERIFY(QFile::exists(page));

    imagetools::bu1DisplayJPEGClick(context,
                                    nullptr); // cancelled: the old page is gone all the same
    QVERIFY(!QFile::exists(page));
    QVERIFY(!context.tempPage.TempPageCreated);

    imagetools::bu1DisplayJPEGClick(context, nullptr);
    QCOMPARE(context.tempPage.TempPagePath, page);
    QVERIFY(pageLines(page).contains(
        QStringLiteral("<PRE>second.gif      Width 3    Height 4    File Size 40</PRE>")));
    // Two entries for three clicks, since the cancelled one opens nothing. The extra parentheses
    // keep the macro from taking the comma in the braces as a separator between its arguments.
    QCOMPARE(platform.desktop.opened, (QStringList{page, page}));
}

void TestViewPage::unreadableFileWritesNoPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Starts with the BMP signature but is 19 bytes long, too short for the headers that should
    // follow.
    QTest::newRow("not a bmp") << "bad.bmp" << QByteArray("BM and nothing more");
    QTest::newRow("not a jpeg") << "bad.jpg" << gif(10, 10, 40);
    QTest::newRow("empty jpeg") << "empty.jpeg" << QByteArray();
}

void TestViewPage::unreadableFileWritesNoPage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    ScriptedPlatform platform;
    const QString bad = writeFile(pictures_, name, bytes);
    // The good file comes first, so the failure occurs after one picture could already have been
    // handled; still no page may remain and nothing may be opened.
    platform.dialogs.openManyAnswers = {
        {writeFile(pictures_, QStringLiteral("good.gif"), gif(5, 5, 40)), bad}};
    shell::AppContext context;
    imagetools::bu1DisplayJPEGClick(context, nullptr);

    QCOMPARE(platform.dialogs.messages.size(), 1);
    QVERIFY(platform.dialogs.messages[0].text.contains(bad));
    QVERIFY(!QFile::exists(program_ + QStringLiteral("/TolvaroImages.htm")));
    QVERIFY(!context.tempPage.TempPageCreated);
    QVERIFY(platform.desktop.opened.isEmpty());
}

// The message names the page, and the cause below it.
void TestViewPage::pageThatCannotBeCreated_data()
{
    QTest::addColumn<bool>("folderInItsPlace"); // else the disk is full
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder in the page's place") << true << "Not a file of your own";
    // The full disk is imitated by a limit on file size, hence this system text and not the one
    // for lack of space.
    QTest::newRow("a full disk") << false << "File too large";
}

void TestViewPage::pageThatCannotBeCreated()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(QString, cause);
    ScriptedPlatform platform;
    const QString page = program_ + QStringLiteral("/TolvaroImages.htm");
    // A folder with the page's own name blocks the file; init() removes it with the rest of the
    // program folder.
    if (folderInItsPlace)
        QVERIFY(QDir().mkpath(page));
    platform.dialogs.openManyAnswers = {
        {writeFile(pictures_, QStringLiteral("a.gif"), gif(5, 5, 40))}};
    shell::AppContext context;
    {
        // Being optional, the limit is not set up at all in the folder row. The inner block
        // destroys it right after the click, before the checks run.
        std::optional<testing::FileSizeLimit> fullDisk;
        if (!folderInItsPlace) {
            // The first three lines take 47 bytes with their line ends and the fourth brings them
            // to 56, so the limit is passed within the page's head.
            fullDisk.emplace(50); // the page takes a few hundred bytes
            QVERIFY(fullDisk->ok());
        }
        imagetools::bu1DisplayJPEGClick(context, nullptr);
    }

    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].text,
             "Cannot create temporary file " + page + '\n' + cause);
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("No images selected"));
    QVERIFY(!context.tempPage.TempPageCreated);
    QVERIFY(platform.desktop.opened.isEmpty());
}

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file, not
// in a header.
QTEST_MAIN(TestViewPage)
#include "tst_viewpage.moc"
