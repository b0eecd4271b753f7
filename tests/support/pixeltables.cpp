/*
 * Compares chosen points of an image with a table of expected colours. The run builders make such
 * tables, and the check stops at the first mismatch.
 */
#include "support/pixeltables.h"

#include <QTest>

namespace testing {

platform::ColourValue colourAt(const QImage &image, int x, int y)
{
    return platform::fromQRgb(image.pixel(x, y));
}

void checkPixels(const QImage &image, const QList<ExpectedPixel> &table)
{
    // QFAIL records the failure and returns from this function only, so the calling test function
    // goes on to its next statement.
    for (const ExpectedPixel &e : table) {
        const platform::ColourValue found = colourAt(image, e.x, e.y);
        if (found != e.colour)
            QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                 .arg(e.x)
                                 .arg(e.y)
                                 .arg(found, 6, 16, QLatin1Char('0'))
                                 .arg(e.colour, 6, 16, QLatin1Char('0'))));
    }
}

QList<ExpectedPixel> columnRun(int x, int y1, int y2, platform::ColourValue colour)
{
    QList<ExpectedPixel> rows;
    // With y1 = 3 and y2 = 5 this gives three entries; with y1 > y2, none.
    for (int y = y1; y <= y2; ++y)
        rows.append({x, y, colour});
    return rows;
}

QList<ExpectedPixel> rowRun(int y, int x1, int x2, platform::ColourValue colour)
{
    QList<ExpectedPixel> rows;
    for (int x = x1; x <= x2; ++x)
        rows.append({x, y, colour});
    return rows;
}

} // namespace testing
