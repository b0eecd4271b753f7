/*
 * Each call of toolPicture paints one 20 x 20 icon from scratch on a transparent pixmap and hands
 * it over as a QIcon. The letter and the little landscape have routines of their own, while the
 * six outlines share one, which differs between them just in the box and the corner style.
 */
#include "banner/toolpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace banner {

namespace {

constexpr int Side = 20;
const QColor Ink(0, 0, 128);
const QColor Fill(255, 224, 128);

void drawText(QPainter &p)
{
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, QStringLiteral("A"));
    p.drawLine(3, 18, 16, 18);
}

void drawPicture(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(QColor(176, 216, 255));
    p.drawRect(2, 3, 15, 13);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(13, 7), 2, 2);
    p.setBrush(QColor(0, 128, 64));
    p.drawPolygon(
        QPolygon({QPoint(3, 16), QPoint(8, 8), QPoint(12, 13), QPoint(14, 11), QPoint(17, 16)}));
}

void drawShape(QPainter &p, ToolPicture picture)
{
    // The half-pixel boxes stay centred in the 20 pixel side: 4.5 + 11 leaves 4.5 over, and 1.5 +
    // 17 leaves 1.5.
    p.setPen(QPen(Ink, 1.5));
    p.setBrush(Fill);
    const QRectF square(4.5, 4.5, 11, 11);
    const QRectF wide(1.5, 5.5, 17, 9);
    switch (picture) {
    case ToolPicture::Square:
        p.drawRect(square);
        break;
    case ToolPicture::Rectangle:
        p.drawRect(wide);
        break;
    case ToolPicture::RoundSquare:
        p.drawRoundedRect(square, 3, 3);
        break;
    case ToolPicture::RoundRect:
        p.drawRoundedRect(wide, 3, 3);
        break;
    case ToolPicture::Circle:
        p.drawEllipse(square);
        break;
    case ToolPicture::Ellipse:
        p.drawEllipse(wide);
        break;
    // toolPicture sends these two elsewhere; they are listed so that the switch names every value.
    case ToolPicture::Text:
    case ToolPicture::Picture:
        break;
    }
}

} // namespace

QIcon toolPicture(ToolPicture picture)
{
    QPixmap pixmap(Side, Side);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (picture == ToolPicture::Text)
        drawText(p);
    else if (picture == ToolPicture::Picture)
        drawPicture(p);
    else
        drawShape(p, picture);
    p.end();
    return QIcon(pixmap);
}

} // namespace banner
