// Segments cut straight from the rows of a 24-bit BMP file: each segment file
// holds the bytes of a 24-bit BMP of its rectangle, built here byte by byte,
// for files whose rows run bottom-up and top-down; and a file cut short after
// its headers were read fails the save with nothing written.
#include "imagetools/chopsegments.h"
#include "imagetools/chopsource.h"
#include "support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using imagetools::BmpFileRows;
using imagetools::ChopCuts;
using imagetools::splitSaveName;
using testing::entriesIn;
using testing::readFile;
using testing::writeFile;

namespace {

QRgb patternAt(int x, int y)
{
    return qRgb((x * 37 + y * 5) & 0xFF, (y * 29) & 0xFF, ((x ^ y) * 11) & 0xFF);
}

void put32(QByteArray &bytes, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put16(QByteArray &bytes, int value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

// The rectangle of the pattern as a 24-bit BMP, rows padded to four bytes,
// bottom-up (as the segments are written) or top-down.
QByteArray bmp24Of(const QRect &rect, bool topDown = false)
{
    const int stride = (rect.width() * 3 + 3) & ~3;
    QByteArray bytes("BM");
    put32(bytes, 54 + qint64{stride} * rect.height());
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, rect.width());
    put32(bytes, topDown ? -rect.height() : rect.height());
    put16(bytes, 1);
    put16(bytes, 24);
    put32(bytes, 0);
    put32(bytes, qint64{stride} * rect.height());
    for (int i = 0; i < 4; ++i)
        put32(bytes, 0);
    for (int i = 0; i < rect.height(); ++i) {
        const int y = topDown ? rect.top() + i : rect.bottom() - i;
        QByteArray row;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = patternAt(x, y);
            row += static_cast<char>(qBlue(c));
            row += static_cast<char>(qGreen(c));
            row += static_cast<char>(qRed(c));
        }
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

} // namespace

class TestChopSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentsOfTheRows_data();
    void segmentsOfTheRows();
    void fileCutShortAfterItsHeaders();
};

void TestChopSource::segmentsOfTheRows_data()
{
    QTest::addColumn<bool>("topDown");
    QTest::addColumn<QList<int>>("columns"); // edges, 0 and the width included
    QTest::addColumn<QList<int>>("rows");

    // 13 pixels a row: 39 bytes and one of padding in the file; segments of
    // 1, 5 and 7 pixels need 1, 1 and 3 bytes of padding of their own.
    QTest::newRow("bottom-up") << false << QList<int>{0, 1, 6, 13} << QList<int>{0, 4, 5, 9};
    QTest::newRow("top-down") << true << QList<int>{0, 1, 6, 13} << QList<int>{0, 4, 5, 9};
    QTest::newRow("one segment, bottom-up") << false << QList<int>{0, 13} << QList<int>{0, 9};
}

void TestChopSource::segmentsOfTheRows()
{
    QFETCH(bool, topDown);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    QTemporaryDir folder;
    const QString input = folder.filePath("in.bmp");
    QVERIFY(writeFile(input, bmp24Of(QRect(0, 0, 13, 9), topDown)));
    std::unique_ptr<BmpFileRows> pixels = BmpFileRows::open(input);
    QVERIFY(pixels);
    QCOMPARE(pixels->size(), QSize(13, 9));

    ChopCuts cuts(13, 9);
    for (qsizetype i = 1; i + 1 < columns.size(); ++i)
        cuts.columns.toggle(columns[i]);
    for (qsizetype i = 1; i + 1 < rows.size(); ++i)
        cuts.rows.toggle(rows[i]);
    const imagetools::ChopSaveName name = splitSaveName(folder.filePath("out.bmp"));
    const imagetools::ChopSaveResult result = imagetools::saveChopImages(*pixels, cuts, name);
    QVERIFY(result);
    for (qsizetype r = 1; r < rows.size(); ++r)
        for (qsizetype c = 1; c < columns.size(); ++c) {
            const QRect rect(columns[c - 1], rows[r - 1], columns[c] - columns[c - 1],
                             rows[r] - rows[r - 1]);
            QCOMPARE(readFile(name.segmentPath(int(r), int(c))), bmp24Of(rect));
        }
}

// The file loses its pixels after its headers were read (another program
// rewrites it): the save fails naming it, and nothing is written.
void TestChopSource::fileCutShortAfterItsHeaders()
{
    QTemporaryDir folder;
    const QString input = folder.filePath("in.bmp");
    QVERIFY(writeFile(input, bmp24Of(QRect(0, 0, 13, 9))));
    QVERIFY(writeFile(folder.filePath("outR1C1.bmp"), "an old segment"));
    QVERIFY(writeFile(folder.filePath("out.htm"), "an old table"));
    std::unique_ptr<BmpFileRows> pixels = BmpFileRows::open(input);
    QVERIFY(pixels);
    QVERIFY(QFile::resize(input, 54 + 40 * 3));

    ChopCuts cuts(13, 9);
    cuts.rows.toggle(4);
    const imagetools::ChopSaveResult result =
        imagetools::saveChopImages(*pixels, cuts, splitSaveName(folder.filePath("out.bmp")));
    QVERIFY(!result);
    QCOMPARE(result.written, 0);
    QVERIFY(result.message);
    QCOMPARE(result.message->text, input + ": BMP pixel data are cut short\n0 of 2 image files "
                                           "were written.");
    QCOMPARE(entriesIn(folder.path()), (QStringList{"in.bmp", "out.htm", "outR1C1.bmp"}));
    QCOMPARE(readFile(folder.filePath("outR1C1.bmp")), QByteArray("an old segment"));
    QCOMPARE(readFile(folder.filePath("out.htm")), QByteArray("an old table"));
}

QTEST_GUILESS_MAIN(TestChopSource)
#include "tst_chopsource.moc"
