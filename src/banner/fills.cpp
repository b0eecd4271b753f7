#include "banner/fills.h"

#include "platform/canvas.h"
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

ColourStopList buildStops(const QString &list, qsizetype length, htmltext::StopListStore &store,
                          QString &message)
{
    const htmltext::PackedColours packed = htmltext::UnpackMultiColour(list);
    if (!packed.ok()) {
        store.Discard();
        message = packed.message;
        return {};
    }
    ColourStopList stops = htmltext::SetIncrements(length, packed.digits);
    store.Replace(stops);
    return stops;
}

// The checks shared by the blends and the rings: the list normalised, or the
// message that stops the fill.
bool checkedList(const QString &colourList, FillResult &result)
{
    const EditedColours edited = EditColours(colourList);
    result.colourList = edited.text;
    if (edited.colourError)
        result.message = QString::fromLatin1(ErrorInEnteredColours);
    else if (edited.text.isEmpty())
        result.message = QString::fromLatin1(EnterColoursToBlend);
    return result.message.isEmpty();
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
        colours.append(pixelOf(walk.Next()));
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
    const ColourStopList stops =
        buildStops(result.colourList, horizontal ? height : width, store, result.message);
    result.image = ColourBlend(width, height, stops, horizontal);
    result.colourType =
        int(horizontal ? ColourType::HorizontalSpectrum : ColourType::VerticalSpectrum);
    return result;
}

FillResult MultiColour(int width, int height, const QString &colourList, bool horizontal,
                       htmltext::StopListStore &store)
{
    FillResult result;
    result.colourList = colourList;
    if (colourList.isEmpty() || !checkedList(colourList, result))
        return result;
    const ColourStopList stops =
        buildStops(result.colourList, horizontal ? height : width, store, result.message);
    if (!result.message.isEmpty())
        return result;
    result.image = ColourBlend(width, height, stops, horizontal);
    result.colourType =
        int(horizontal ? ColourType::MultiblendHorizontal : ColourType::MultiblendVertical);
    return result;
}

FillResult Circular(int width, int height, const QString &colourList,
                    htmltext::StopListStore &store)
{
    FillResult result;
    result.colourList = colourList;
    if (colourList.isEmpty() || !checkedList(colourList, result))
        return result;
    const int side = std::max(width, height);
    const ColourStopList stops =
        buildStops(result.colourList, (side + 1) / 2, store, result.message);
    if (!result.message.isEmpty())
        return result;
    result.image = DrawCircles(width, height, stops);
    result.colourType = int(ColourType::Circular);
    return result;
}

int CircleSquareSide(int width, int height)
{
    const int side = std::max(width, height);
    return side % 2 == 1 ? side + 2 : side + 3;
}

QImage CircleSquare(int width, int height, const ColourStopList &stops)
{
    const int side = std::max(width, height);
    const int square = CircleSquareSide(width, height);
    QImage scratch(square, square, QImage::Format_RGB32);
    if (scratch.isNull())
        return scratch;
    scratch.fill(Qt::white);
    platform::Canvas canvas(scratch);
    htmltext::ColourStopWalk walk(stops);
    const shell::Rgb first = walk.Current();
    canvas.brush = {platform::rgbValue(first.red, first.green, first.blue),
                    platform::BrushStyle::Solid};
    canvas.FillRect(0, 0, side, side);
    canvas.pen.style = platform::PenStyle::Clear;
    // Each ring is painted over the last: the first colour ends outermost.
    for (int k = 0; k < side / 2; ++k) {
        const shell::Rgb c = walk.Next();
        canvas.brush.colour = platform::rgbValue(c.red, c.green, c.blue);
        canvas.Ellipse(1 + k, 1 + k, side - 2 - k, side - 2 - k);
    }
    return scratch;
}

QImage DrawCircles(int width, int height, const ColourStopList &stops)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QImage scratch = CircleSquare(width, height, stops);
    const int square = scratch.width();
    const int left = (square - width) / 2;
    const int top = (square - height) / 2;
    // One pixel short each way, stretched by nearest pixel to the full size.
    platform::Canvas canvas(image);
    canvas.CopyRect(platform::Box{0, 0, width, height}, scratch,
                    platform::Box{left, top, left + width - 1, top + height - 1});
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
