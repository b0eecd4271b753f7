#include "banner/drawitem.h"

#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace banner {

namespace {

using platform::Canvas;

// Tab stops stand every eight average character widths from the text's start.
constexpr int TabStopChars = 8;

// The caption as it is drawn: "&" marks taken out, each marked character's
// place kept for its underline, split at the tabs.
struct CaptionLayout {
    QStringList pieces;       // the text between tabs
    QList<QPoint> underlined; // (piece, character) of each marked character
};

CaptionLayout layoutCaption(const QString &caption)
{
    CaptionLayout layout;
    QString piece;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QChar c = caption[i];
        if (c == u'&') {
            if (++i == caption.size())
                break; // a closing "&" marks nothing
            c = caption[i];
            if (c != u'&' && c != u'\t')
                layout.underlined.append(QPoint(int(layout.pieces.size()), int(piece.size())));
        }
        if (c == u'\t') {
            layout.pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    layout.pieces << piece;
    return layout;
}

QFont drawingFont(const TDrawLabel &label)
{
    QFont font = labelFont(label);
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(font.styleStrategy() | QFont::NoAntialias));
    return font;
}

int tabWidthOf(const QFontMetrics &metrics)
{
    return std::max(1, TabStopChars * metrics.averageCharWidth());
}

int nextTabStop(int x, int tabWidth)
{
    return (x / tabWidth + 1) * tabWidth;
}

// Where each piece starts, and the end of the last one.
QList<int> pieceStarts(const Canvas &canvas, const QFontMetrics &metrics,
                       const CaptionLayout &layout, int &end)
{
    const int tabWidth = tabWidthOf(metrics);
    QList<int> starts;
    int x = 0;
    for (qsizetype i = 0; i < layout.pieces.size(); ++i) {
        if (i > 0)
            x = nextTabStop(x, tabWidth);
        starts << x;
        x += canvas.TextWidth(layout.pieces[i]);
    }
    end = x;
    return starts;
}

// The fewest leading characters of the text that reach room pixels, or all
// of it. The lengths tried double, so the measuring costs about twice what
// is kept, however long the text.
qsizetype charactersReaching(const Canvas &canvas, const QString &text, int room)
{
    qsizetype count = 64;
    while (count < text.size() && canvas.TextWidth(text.left(count)) < room)
        count *= 2;
    return std::min(count, text.size());
}

// Whether the text has no character that runs right to left. Only such a
// text keeps its glyphs where they were when its end is cut off: the bidi
// order would move a right-to-left run's logical end to its left side.
bool runsLeftToRight(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Where each piece to be drawn starts. A caption runs on one line, so what
// lies beyond reach (in the box's columns) never shows and is left out: the
// pieces that start beyond it are dropped, the last one kept is cut just past
// it (when it runs left to right), and so are the marks on what is gone.
QList<int> placePieces(const Canvas &canvas, const QFontMetrics &metrics, CaptionLayout &layout,
                       int reach)
{
    const int tabWidth = tabWidthOf(metrics);
    QList<int> starts;
    int x = 0;
    for (qsizetype i = 0; i < layout.pieces.size(); ++i) {
        if (i > 0)
            x = nextTabStop(x, tabWidth);
        if (x >= reach) {
            layout.pieces.resize(i);
            break;
        }
        starts << x;
        QString &piece = layout.pieces[i];
        const qsizetype kept =
            runsLeftToRight(piece) ? charactersReaching(canvas, piece, reach - x) : piece.size();
        if (kept < piece.size()) {
            piece.truncate(kept);
            layout.pieces.resize(i + 1);
            break;
        }
        x += canvas.TextWidth(piece);
    }
    layout.underlined.removeIf([&layout](const QPoint &at) {
        return at.x() >= layout.pieces.size() || at.y() >= layout.pieces[at.x()].size();
    });
    return starts;
}

// The box's columns up to the target's right edge, and beyond it as far as a
// glyph standing there could reach back over its start.
int reachOf(Canvas &canvas, const QFontMetrics &metrics)
{
    const std::int64_t edge = std::int64_t{canvas.image().width()} - canvas.viewportOrg().x();
    return int(std::min<std::int64_t>(edge + metrics.height() + metrics.maxWidth(), INT32_MAX));
}

// Underlines the marked characters where the piece's glyphs stand, from one
// layout of each piece, shaped once: shaping the text before every mark
// would cost the square of the piece's length.
void underlineMarks(Canvas &canvas, const QFont &font, const CaptionLayout &layout,
                    const QList<int> &starts)
{
    const QFontMetrics metrics(font, &canvas.image());
    const int lineTop = metrics.ascent() + metrics.underlinePos();
    const int lineHeight = std::max(1, int(metrics.lineWidth()));
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    std::optional<QTextLayout> text;
    qsizetype laidOut = -1;
    for (const QPoint &at : layout.underlined) {
        if (at.x() != laidOut) {
            laidOut = at.x();
            text.emplace(layout.pieces[laidOut], font, &canvas.image());
            text->setTextOption(oneLine);
            text->beginLayout();
            text->createLine();
            text->endLayout();
        }
        const QTextLine line = text->lineAt(0);
        const int x1 = starts[at.x()] + qRound(line.cursorToX(at.y()));
        const int x2 = starts[at.x()] + qRound(line.cursorToX(at.y() + 1));
        canvas.FillRect(x1, lineTop, x2, lineTop + lineHeight);
    }
}

QImage &measuringImage()
{
    static QImage image(1, 1, QImage::Format_RGB32);
    return image;
}

QSize measure(const Canvas &canvas, const QFontMetrics &metrics, const CaptionLayout &layout)
{
    int end = 0;
    pieceStarts(canvas, metrics, layout, end);
    if (end == 0 && layout.pieces.size() == 1 && layout.pieces[0].isEmpty())
        end = canvas.TextWidth(QStringLiteral(" "));
    return QSize(end, canvas.TextHeight(QStringLiteral(" ")));
}

void drawLabel(const TDrawLabel &label, Canvas &canvas)
{
    if (!label.transparent) {
        canvas.brush = {label.backgroundColour, platform::BrushStyle::Solid};
        canvas.FillRect(0, 0, label.width, label.height);
    }
    canvas.font = labelFont(label);
    canvas.fontColour = label.fontColour;
    canvas.backgroundMode = platform::BackgroundMode::Transparent;
    const QFont font = drawingFont(label);
    const QFontMetrics metrics(font, &canvas.image());
    CaptionLayout layout = layoutCaption(label.caption);
    const QList<int> starts = placePieces(canvas, metrics, layout, reachOf(canvas, metrics));
    for (qsizetype i = 0; i < layout.pieces.size(); ++i)
        canvas.TextOut(starts[i], 0, layout.pieces[i]);
    // The underline of a marked character, where the font draws its own.
    canvas.brush = {label.fontColour, platform::BrushStyle::Solid};
    underlineMarks(canvas, font, layout, starts);
}

void drawImage(const TDrawImage &image, Canvas &canvas)
{
    const QImage &picture = image.picture;
    if (picture.isNull())
        return;
    if (!image.transparent) {
        canvas.CopyRect(platform::Box{0, 0, picture.width(), picture.height()}, picture,
                        platform::Box{0, 0, picture.width(), picture.height()});
        return;
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = pixels.pixel(0, pixels.height() - 1);
    QImage &target = canvas.image();
    const QPoint origin = canvas.viewportOrg();
    const int firstRow = std::max(0, -origin.y());
    const int lastRow = std::min(pixels.height(), target.height() - origin.y());
    const int firstColumn = std::max(0, -origin.x());
    const int lastColumn = std::min(pixels.width(), target.width() - origin.x());
    for (int y = firstRow; y < lastRow; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(target.scanLine(y + origin.y())) + origin.x();
        for (int x = firstColumn; x < lastColumn; ++x) {
            if (from[x] != key)
                to[x] = from[x];
        }
    }
}

void drawShape(const TDrawShape &shape, Canvas &canvas)
{
    const int p = shape.penWidth;
    std::int64_t x = p / 2;
    std::int64_t y = p / 2;
    std::int64_t w = std::int64_t{shape.width} - p + 1;
    std::int64_t h = std::int64_t{shape.height} - p + 1;
    const std::int64_t s = std::min(w, h);
    if (isSquareType(shape.shapeType)) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    if (w <= 0 || h <= 0)
        return;
    canvas.pen = {shape.penColour, p, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.brush = {shape.brushColour,
                    shape.filled ? platform::BrushStyle::Solid : platform::BrushStyle::Clear};
    const int x1 = int(x);
    const int y1 = int(y);
    const int x2 = int(std::min<std::int64_t>(x + w, INT32_MAX));
    const int y2 = int(std::min<std::int64_t>(y + h, INT32_MAX));
    switch (shape.shapeType) {
    case ShapeType::Rectangle:
    case ShapeType::Square:
        canvas.Rectangle(x1, y1, x2, y2);
        break;
    case ShapeType::RoundRect:
    case ShapeType::RoundSquare:
        canvas.RoundRect(x1, y1, x2, y2, int(s / 4), int(s / 4));
        break;
    case ShapeType::Ellipse:
    case ShapeType::Circle:
        canvas.Ellipse(x1, y1, x2, y2);
        break;
    }
}

// The part of the target the box covers, as an image sharing its pixels.
QImage clippedView(QImage &target, const QRect &box)
{
    const QRect clip = box.intersected(target.rect());
    if (clip.isEmpty())
        return {};
    uchar *first =
        target.bits() + qsizetype(clip.top()) * target.bytesPerLine() + qsizetype(clip.left()) * 4;
    return QImage(first, clip.width(), clip.height(), target.bytesPerLine(), QImage::Format_RGB32);
}

} // namespace

QFont labelFont(const TDrawLabel &label)
{
    QFont font =
        platform::pixelFont(label.fontName, std::max(1, qRound(label.fontSize * 96.0 / 72.0)));
    font.setBold(label.fontStyle.bold);
    font.setItalic(label.fontStyle.italic);
    font.setUnderline(label.fontStyle.underline);
    font.setStrikeOut(label.fontStyle.strikeOut);
    return font;
}

QSize MeasureCaption(const TDrawLabel &label)
{
    QImage &image = measuringImage();
    Canvas canvas(image);
    canvas.font = labelFont(label);
    const QFontMetrics metrics(drawingFont(label), &image);
    return measure(canvas, metrics, layoutCaption(label.caption));
}

void DrawItem(const BannerItem &item, QImage &target, QPoint origin)
{
    if (target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    const ItemCommon &frame = common(item);
    const std::int64_t left = std::int64_t{origin.x()} + frame.left;
    const std::int64_t top = std::int64_t{origin.y()} + frame.top;
    // Boxes wholly outside any raster are dropped before int arithmetic could wrap.
    if (frame.width <= 0 || frame.height <= 0 || left >= target.width() || top >= target.height() ||
        left + frame.width <= 0 || top + frame.height <= 0)
        return;
    const QRect box(int(left), int(top), frame.width, frame.height);
    QImage view = clippedView(target, box);
    if (view.isNull())
        return;
    const QRect clip = box.intersected(target.rect());
    Canvas canvas(view);
    canvas.SetViewportOrg(QPoint(box.left() - clip.left(), box.top() - clip.top()));
    std::visit(
        [&canvas](const auto &it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, TDrawLabel>)
                drawLabel(it, canvas);
            else if constexpr (std::is_same_v<T, TDrawImage>)
                drawImage(it, canvas);
            else
                drawShape(it, canvas);
        },
        item);
}

QImage ComposeBanner(const BannerDocument &banner)
{
    QImage picture(std::max(1, banner.width), std::max(1, banner.height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!banner.background.isNull()) {
        Canvas canvas(picture);
        const QImage &bg = banner.background;
        canvas.CopyRect(platform::Box{0, 0, bg.width(), bg.height()}, bg,
                        platform::Box{0, 0, bg.width(), bg.height()});
    }
    for (const BannerItem &item : banner.items())
        DrawItem(item, picture);
    return picture;
}

} // namespace banner
