// The browser tests' helper for the coloured-text page and the image viewing
// page: it writes each page as the tools do and reads the browser's
// screenshot back.
//   pagewrite colour <folder>        writes the coloured-text page, prints its path
//   pagewrite colour-check <shot>    each letter in its colour, once, in order
//   pagewrite view <folder>          writes pictures with awkward names and the
//                                    viewing page, prints its path
//   pagewrite view-check <shot>      every picture shown whole, at its size
#include "formats/bmp.h"
#include "htmltext/colourpage.h"
#include "htmltext/colourseq.h"
#include "imagetools/viewpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

// Five letters blended through three colours: each letter a colour of its
// own. É is written as UTF-8: a browser that read the page in another
// encoding would show two or more glyphs for it.
const QString ColouredText = QStringLiteral("HN\u00c9MH");
const QString BlendColours = QStringLiteral("FF0000,00A000,0000FF");
const QStringList LetterColours = {QStringLiteral("FF0000"), QStringLiteral("805000"),
                                   QStringLiteral("00A000"), QStringLiteral("005080"),
                                   QStringLiteral("0000FF")};
const QString PageBack = QStringLiteral("FFFFC0");

QRgb rgbOfHex(const QString &hex)
{
    return 0xFF000000u | hex.toUInt(nullptr, 16);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QImage readShot(const QString &path)
{
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        std::fprintf(stderr, "cannot read the screenshot %s\n", qPrintable(path));
    return shot;
}

int writeColourPage(const QString &folder)
{
    htmltext::StopListStore stopList;
    htmltext::ColourTextGenerator generator(stopList);
    generator.PageBackHex = PageBack;
    generator.HtmlFontSize = 7;
    const htmltext::GenerationResult result = generator.MultiBlend(ColouredText, BlendColours);
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    // The fragment gives each letter the colour the picture check looks for.
    QStringList given;
    static const QRegularExpression font(QStringLiteral("<FONT COLOR=#([0-9A-F]{6})>"));
    for (const QRegularExpressionMatch &m : font.globalMatch(generator.GeneratedHtml()))
        given << m.captured(1);
    if (given != LetterColours) {
        std::fprintf(stderr, "the fragment colours the letters otherwise:\n%s\n",
                     qPrintable(generator.GeneratedHtml()));
        return 1;
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(htmltext::TemporaryPageName));
    const formats::WriteResult written =
        htmltext::writeColourTextPage(path, PageBack, generator.GeneratedHtml());
    if (!written.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

// The columns that hold the colour, as runs of neighbouring columns: one
// letter is one run.
QList<std::pair<int, int>> columnRuns(const QImage &shot, QRgb colour)
{
    QList<std::pair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= shot.width(); ++x) {
        bool found = false;
        for (int y = 0; x < shot.width() && y < shot.height() && !found; ++y)
            found = near(shot.pixel(x, y), colour, 2);
        if (found && start < 0)
            start = x;
        if (!found && start >= 0) {
            runs.append({start, x - 1});
            start = -1;
        }
    }
    return runs;
}

int checkColourPage(const QString &shotPath)
{
    const QImage shot = readShot(shotPath);
    if (shot.isNull())
        return 1;
    if (!near(shot.pixel(2, 2), rgbOfHex(PageBack), 2)) {
        std::fprintf(stderr, "the page background is %06X, not %s\n", shot.pixel(2, 2) & 0xFFFFFF,
                     qPrintable(PageBack));
        return 1;
    }
    const QStringList &colours = LetterColours;
    int lastRight = -1;
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const auto runs = columnRuns(shot, rgbOfHex(colours[i]));
        if (runs.size() != 1) {
            std::fprintf(stderr, "letter %lld (%s) shows as %lld glyphs\n",
                         static_cast<long long>(i + 1), qPrintable(colours[i]),
                         static_cast<long long>(runs.size()));
            return 1;
        }
        const auto [left, right] = runs.front();
        if (right - left < 10 || left <= lastRight) {
            std::fprintf(stderr,
                         "letter %lld (%s) is at columns %d..%d, out of order or too small\n",
                         static_cast<long long>(i + 1), qPrintable(colours[i]), left, right);
            return 1;
        }
        std::printf("letter %lld %s at columns %d..%d\n", static_cast<long long>(i + 1),
                    qPrintable(colours[i]), left, right);
        lastRight = right;
    }
    return 0;
}

struct Picture {
    const char *name;
    int width;
    int height;
    QRgb colour;
};

// Blanks, "#", "%", "?", "&", a quote mark and letters outside ASCII: each
// must still name its own file in the page's links.
const Picture Pictures[] = {
    {"plain.bmp", 120, 30, 0xFFFF0000u},
    {"my holiday picture.bmp", 90, 45, 0xFF00C000u},
    {"50% #1.png", 64, 28, 0xFF0000FFu},
    {"what?&that's.png", 41, 33, 0xFFFF00FFu},
    {"caf\u00e9 \u00f8 \u0416.jpg", 150, 20, 0xFF00C0C0u},
    {"%41%20.bmp", 30, 50, 0xFF804000u},
};

bool writePicture(const QString &path, const Picture &p)
{
    QImage image(p.width, p.height, QImage::Format_RGB32);
    image.fill(p.colour);
    if (path.endsWith(QLatin1String(".bmp")))
        return formats::writeBmp24File(image, path).error.isEmpty();
    return image.save(path, nullptr, 100);
}

int writeViewPage(const QString &folder)
{
    // The pictures in a folder with an awkward name of its own.
    const QString imageFolder = QDir(folder).filePath(QStringLiteral("pictures #2 50%"));
    if (!QDir().mkpath(imageFolder))
        return 1;
    QList<imagetools::ViewPageEntry> entries;
    for (const Picture &p : Pictures) {
        const QString path = QDir(imageFolder).filePath(QString::fromUtf8(p.name));
        if (!writePicture(path, p)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        const formats::SizeResult size = imagetools::measureImage(path);
        entries.append({QString::fromUtf8(p.name), size.size, imagetools::fileSizeText(path)});
    }
    const QString page = QDir(folder).filePath(QString::fromLatin1(imagetools::ViewPageName));
    QFile out(page);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(imagetools::pageBytes(imagetools::viewPageLines(imageFolder + u'/', entries))) <
            0)
        return 1;
    out.close();
    std::printf("%s\n", qPrintable(page));
    return 0;
}

// The bounding box of the pixels near the colour, and whether all inside it are.
bool findSolid(const QImage &shot, QRgb colour, int tolerance, QRect &box)
{
    box = QRect();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (near(shot.pixel(x, y), colour, tolerance))
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!near(shot.pixel(x, y), colour, tolerance))
                return false;
    return true;
}

int checkViewPage(const QString &shotPath)
{
    const QImage shot = readShot(shotPath);
    if (shot.isNull())
        return 1;
    int failures = 0;
    for (const Picture &p : Pictures) {
        // JPEG keeps a flat colour close, not exact.
        const int tolerance = QString::fromUtf8(p.name).endsWith(QLatin1String(".jpg")) ? 12 : 2;
        QRect box;
        const bool solid = findSolid(shot, p.colour, tolerance, box);
        if (!solid || box.size() != QSize(p.width, p.height)) {
            std::fprintf(stderr, "\"%s\": %s, %d x %d on the page, %d x %d in the file\n", p.name,
                         box.isEmpty() ? "not shown" : (solid ? "shown" : "not whole"), box.width(),
                         box.height(), p.width, p.height);
            ++failures;
        } else {
            std::printf("\"%s\" shown at %d, %d, %d x %d\n", p.name, box.x(), box.y(), box.width(),
                        box.height());
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        if (args[1] == QLatin1String("colour"))
            return writeColourPage(args[2]);
        if (args[1] == QLatin1String("colour-check"))
            return checkColourPage(args[2]);
        if (args[1] == QLatin1String("view"))
            return writeViewPage(args[2]);
        if (args[1] == QLatin1String("view-check"))
            return checkViewPage(args[2]);
    }
    std::fprintf(stderr, "usage: pagewrite colour|colour-check|view|view-check <folder or shot>\n");
    return 2;
}
