#include "banner/fills.h"

#include "platform/canvas.h"
#include "platform/canvas_raster.h"
#include "shell/colourtext.h"

#include <QRegularExpression>

#include <algorithm>

namespace banner {

namespace {

using htmltext::ColourStopList;

QRgb pixelOf(const shell::Rgb &rgb)
{
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

// The list's stops spread over length lines, or why it cannot be packed.
struct BuiltStops {
    ColourStopList stops;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The stops are kept in the store; a list that cannot be packed empties it.
BuiltStops buildStops(const QString &list, qsizetype length, htmltext::StopListStore &store)
{
    const htmltext::PackedColours packed = htmltext::UnpackMultiColour(list);
    if (!packed) {
        store.Discard();
        return {{}, packed.error};
    }
    ColourStopList stops = htmltext::SetIncrements(length, packed.digits);
    store.replace(stops);
    return {stops, {}};
}

// The checks shared by the blends and the rings: a fill holding the list
// normalised, and the error that stops the fill, if any. An empty list is
// nothing to do and no error.
FillResult checkedList(const QString &colourList)
{
    FillResult result;
    result.colourList = colourList;
    if (colourList.isEmpty())
        return result;
    const EditedColours edited = EditColours(colourList);
    result.colourList = edited.text;
    if (edited.colourError)
        result.error = QString::fromLatin1(ErrorInEnteredColours);
    else if (edited.text.isEmpty())
        result.error = QString::fromLatin1(EnterColoursToBlend);
    return result;
}

bool isUpperHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

} // namespace

QList<QRgb> WalkLines(const ColourStopList &stops, int lines)
{
    htmltext::ColourStopWalk walk(stops);
    QList<QRgb> colours;
    colours.reserve(std::max(0, lines));
    for (int k = 0; k < lines; ++k)
        colours.append(pixelOf(walk.next()));
    return colours;
}

QImage ColourBlend(int width, int height, const ColourStopList &stops, bool horizontal)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Each line's fill would reach to the far edge and be painted over by the
    // next, so every line simply ends in its own colour.
    const QList<QRgb> colours = WalkLines(stops, horizontal ? height : width);
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (horizontal)
            std::fill_n(row, width, colours[y]);
        else
            std::copy_n(colours.constData(), width, row);
    }
    return image;
}

FillResult MakeSpectrum(int width, int height, bool horizontal, htmltext::StopListStore &store)
{
    FillResult result;
    result.colourList = QString::fromLatin1(SpectrumList);
    const BuiltStops built = buildStops(result.colourList, horizontal ? height : width, store);
    result.error = built.error;
    result.image = ColourBlend(width, height, built.stops, horizontal);
    result.colourType =
        int(horizontal ? ColourType::HorizontalSpectrum : ColourType::VerticalSpectrum);
    return result;
}

FillResult MultiColour(int width, int height, const QString &colourList, bool horizontal,
                       htmltext::StopListStore &store)
{
    FillResult result = checkedList(colourList);
    if (colourList.isEmpty() || !result.error.isEmpty())
        return result;
    const BuiltStops built = buildStops(result.colourList, horizontal ? height : width, store);
    if (!built) {
        result.error = built.error;
        return result;
    }
    result.image = ColourBlend(width, height, built.stops, horizontal);
    result.colourType =
        int(horizontal ? ColourType::MultiblendHorizontal : ColourType::MultiblendVertical);
    return result;
}

FillResult Circular(int width, int height, const QString &colourList,
                    htmltext::StopListStore &store)
{
    FillResult result = checkedList(colourList);
    if (colourList.isEmpty() || !result.error.isEmpty())
        return result;
    const int side = std::max(width, height);
    const BuiltStops built = buildStops(result.colourList, (side + 1) / 2, store);
    if (!built) {
        result.error = built.error;
        return result;
    }
    result.image = DrawCircles(width, height, built.stops);
    result.colourType = int(ColourType::Circular);
    return result;
}

int CircleSquareSide(int width, int height)
{
    const int side = std::max(width, height);
    return side % 2 == 1 ? side + 2 : side + 3;
}

namespace {

using platform::raster::Coord;
using platform::raster::Span;

// The rows of a filled ellipse without outline in the box, as the canvas
// fills one: a box two pixels or less across is a rectangle, which without
// an outline fills one pixel short at the right and bottom.
std::vector<Span> ringRows(Coord x1, Coord y1, Coord x2, Coord y2, Coord clipTop, Coord clipBottom)
{
    const Coord left = std::min(x1, x2);
    const Coord right = std::max(x1, x2);
    const Coord top = std::min(y1, y2);
    const Coord bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return {};
    if (right - left > 2 && bottom - top > 2)
        return platform::raster::roundedBoxRows(left, top, right, bottom, right - left,
                                                bottom - top, clipTop, clipBottom);
    std::vector<Span> rows;
    for (Coord y = std::max(top, clipTop); y < std::min(bottom - 1, clipBottom); ++y)
        rows.push_back({y, left, right - 1});
    return rows;
}

// Paints rows firstRow .. firstRow + strip height - 1 of the rings' square
// into strip. Rings are painted over one another, the later ones inside; so
// each pixel takes the colour of the innermost ring that covers it, and the
// rings are walked from the inside out, each painting only what the rings
// inside it left. Every ring's row is symmetric about the same centre, so
// what the inner rings cover is always one run.
void paintRings(QImage &strip, int firstRow, int side, const ColourStopList &stops)
{
    const int square = strip.width();
    const int rings = side / 2;
    const QList<QRgb> colours = WalkLines(stops, rings);
    htmltext::ColourStopWalk walk(stops);
    const QRgb under = pixelOf(walk.Current());
    const Coord clipTop = firstRow;
    const Coord clipBottom = Coord(firstRow) + strip.height();
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(rings));
    for (int k = 0; k < rings; ++k)
        rows[std::size_t(k)] =
            ringRows(1 + k, 1 + k, side - 2 - k, side - 2 - k, clipTop, clipBottom);
    std::vector<std::size_t> next(rows.size(), 0);
    for (int y = 0; y < strip.height(); ++y) {
        const Coord row = Coord(firstRow) + y;
        QRgb *line = reinterpret_cast<QRgb *>(strip.scanLine(y));
        std::fill_n(line, square, QRgb(0xFFFFFFFF));
        if (row < side)
            std::fill_n(line, std::min(side, square), under);
        Coord covered0 = 0;
        Coord covered1 = 0;
        for (int k = rings - 1; k >= 0; --k) {
            const std::vector<Span> &spans = rows[std::size_t(k)];
            std::size_t &at = next[std::size_t(k)];
            while (at < spans.size() && spans[at].y < row)
                ++at;
            if (at >= spans.size() || spans[at].y != row)
                continue;
            const Coord a = std::max<Coord>(spans[at].x0, 0);
            const Coord b = std::min<Coord>(spans[at].x1, square);
            if (a >= b)
                continue;
            const QRgb colour = colours[k];
            if (covered0 >= covered1) {
                std::fill(line + a, line + b, colour);
                covered0 = a;
                covered1 = b;
                continue;
            }
            if (a < covered0)
                std::fill(line + a, line + std::min(b, covered0), colour);
            if (b > covered1)
                std::fill(line + std::max(a, covered1), line + b, colour);
            covered0 = std::min(covered0, a);
            covered1 = std::max(covered1, b);
        }
    }
}

} // namespace

QImage CircleSquare(int width, int height, const ColourStopList &stops)
{
    const int square = CircleSquareSide(width, height);
    QImage scratch(square, square, QImage::Format_RGB32);
    if (!scratch.isNull())
        paintRings(scratch, 0, std::max(width, height), stops);
    return scratch;
}

QImage DrawCircles(int width, int height, const ColourStopList &stops)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Of the scratch square only the rows the banner shows are painted.
    const int square = CircleSquareSide(width, height);
    const int left = (square - width) / 2;
    const int top = (square - height) / 2;
    QImage strip(square, height - 1, QImage::Format_RGB32);
    paintRings(strip, top, std::max(width, height), stops);
    // One pixel short each way, stretched by nearest pixel to the full size.
    platform::Canvas canvas(image);
    canvas.CopyRect(platform::Box{0, 0, width, height}, strip,
                    platform::Box{left, 0, left + width - 1, height - 1});
    return image;
}

QImage FillColour(int width, int height, const QString &colourList)
{
    if (colourList.isEmpty())
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(pixelOf(shell::HexToRGB(colourList.left(6))));
    return image;
}

EditedColours EditColours(const QString &colourList)
{
    if (colourList.isEmpty())
        return {colourList, false};
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    QStringList tokens = colourList.split(separators, Qt::SkipEmptyParts);
    for (QString &token : tokens) {
        if (token.size() > 6)
            return {colourList, true};
        token = token.rightJustified(6, u'0');
    }
    EditedColours edited{tokens.join(u' '), false};
    for (const QString &token : std::as_const(tokens)) {
        if (!std::all_of(token.begin(), token.end(), isUpperHexDigit))
            edited.colourError = true;
    }
    return edited;
}

} // namespace banner
