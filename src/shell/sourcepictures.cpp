/*
 * Paints a picture for each colour source with QPainter and puts the pictures on a tool's buttons
 * or menu items. colourSourcePicture sets up a scaled painter and picks one drawing function;
 * colourSourceIcon calls it once per size. The builders connect the clicks and then hand their
 * buttons or actions to showSourcePictures. Buttons, items and sources are matched by position
 * alone, through OfferedOrder, so a caller's array must keep that order.
 */
#include "shell/sourcepictures.h"

#include "platform/controls.h"

#include <QAction>
#include <QConicalGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>

namespace shell {

namespace {

// The pictures are drawn on a grid of 16 by 16 units, scaled to the side.
constexpr qreal Grid = 16.0;
const QColor Ink(0x30, 0x30, 0x30);

void drawColourWheel(QPainter &p)
{
    // The gradient starts at the top (90 degrees) and runs anticlockwise, with a hue each sixth of
    // a turn.
    QConicalGradient hues(QPointF(8, 8), 90);
    const QColor stops[] = {Qt::red, Qt::magenta, Qt::blue, Qt::cyan, Qt::green, Qt::yellow};
    for (int i = 0; i < 6; ++i)
        hues.setColorAt(i / 6.0, stops[i]);
    // Ends on the hue it began with, so the circle closes without a visible seam.
    hues.setColorAt(1.0, Qt::red);
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(hues);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // The white hub goes on after the wheel, since later shapes cover earlier ones.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

// A red, a green and a blue track, each with its slider's knob.
void drawComponentSliders(QPainter &p)
{
    const QColor tracks[] = {QColor(0xE0, 0, 0), QColor(0, 0xB0, 0), QColor(0, 0, 0xE0)};
    const qreal knobs[] = {10, 5, 12};
    for (int i = 0; i < 3; ++i) {
        // The tracks are centred at y = 3, 8 and 13; each knob reaches 2.5 units above and below,
        // so neighbouring knobs just meet in height.
        const qreal y = 3 + i * 5;
        p.setPen(Qt::NoPen);
        p.setBrush(tracks[i]);
        p.drawRect(QRectF(1, y - 1, 14, 2));
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(knobs[i] - 1.5, y - 2.5, 3, 5));
    }
}

// Three lines of a list, each a colour chip beside its name.
void drawNamedList(QPainter &p)
{
    const QColor chips[] = {QColor(0xFF, 0x63, 0x47), QColor(0x99, 0x32, 0xCC),
                            QColor(0x20, 0xB2, 0xAA)};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 1.5 + i * 5;
        p.setPen(QPen(Ink, 1.0));
        p.setBrush(chips[i]);
        p.drawRect(QRectF(1.5, y, 4, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        // The bar stands for the name, and the middle one is shorter so that the lines look like
        // words of differing length.
        p.drawRect(QRectF(7.5, y + 1.5, i == 1 ? 5 : 7.5, 1.5));
    }
}

// Three by three cells of browser-safe colours in a dark frame.
void drawSafeGrid(QPainter &p)
{
    const QRgb cells[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF,
                          0xFF00FF, 0xFF9933, 0x996633, 0xFFFFFF};
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3, column = i % 3; // a 3 x 3 grid of cells
        // QColor takes no alpha from a QRgb, so these values without an alpha byte still paint
        // opaque.
        p.setBrush(QColor(cells[i]));
        // Cells of 4 units set 4.5 apart leave half a unit of the dark square showing as grid
        // lines; the last ends at 1.5 + 9 + 4 = 14.5, inside the frame's 15.5.
        p.drawRect(QRectF(1.5 + column * 4.5, 1.5 + row * 4.5, 4, 4));
    }
}

// A glass tube pointing down to the left, with its bulb up to the right and a
// drop of colour at its tip.
void drawEyedropper(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 12), QPointF(10, 6));
    // This paler, thinner line lies over the dark one and leaves a dark rim of (3.2 - 1.4) / 2 =
    // 0.9 units along each side: the glass.
    p.setPen(QPen(QColor(0xD8, 0xE8, 0xF0), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.3, 11.7), QPointF(9.5, 6.5));
    p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 4.5), QPointF(11.5, 8));
    p.drawLine(QPointF(2.5, 13.5), QPointF(4, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(12, 4), 2.6, 2.6);
    p.setBrush(QColor(0xE0, 0x20, 0x20));
    p.drawEllipse(QPointF(2.2, 14), 1.6, 1.6);
}

} // namespace

QImage colourSourcePicture(ColourSource source, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before anything is painted on
    // it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing functions work in grid units: at side 32 one unit is 2 pixels, at
    // side 24 it is 1.5.
    p.scale(side / Grid, side / Grid);
    switch (source) {
    case ColourSource::Quick:
        drawColourWheel(p);
        break;
    case ColourSource::Colours24:
        drawComponentSliders(p);
        break;
    case ColourSource::HtmlColours:
        drawNamedList(p);
        break;
    case ColourSource::BrowserColours:
        drawSafeGrid(p);
        break;
    case ColourSource::Screen:
        drawEyedropper(p);
        break;
    }
    return picture;
}

QIcon colourSourceIcon(ColourSource source)
{
    QIcon icon;
    // The source buttons' pictures, a menu's, and larger ones for a scaled screen.
    for (const int side : {13, 16, 20, 24, 32, 48})
        icon.addPixmap(QPixmap::fromImage(colourSourcePicture(source, side)));
    return icon;
}

namespace {

// Entry i is the source of button or item i in every array below. Reordering this list changes
// both the picture and the action at each position.
constexpr std::array<ColourSource, 5> OfferedOrder = {
    ColourSource::Quick, ColourSource::Colours24, ColourSource::HtmlColours,
    ColourSource::BrowserColours, ColourSource::Screen};

} // namespace

void showSourcePictures(const std::array<QToolButton *, 5> &buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QToolButton *button = buttons[i];
        // The picture fills the button inside its bevel.
        const int side = std::max(1, std::min(button->width(), button->height()) - 4);
        button->setIconSize(QSize(side, side));
        button->setIcon(colourSourceIcon(OfferedOrder[i]));
    }
}

void showSourcePictures(const std::array<QAction *, 5> &items)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setIcon(colourSourceIcon(OfferedOrder[i]));
}

// The lambdas hold copies of the callbacks, so the caller's own function objects may go out of
// scope. With owner as the context object, Qt drops the connections when owner is destroyed. Each
// call adds connections, so a second call for the same buttons would make one click act twice.
void offerSourceButtons(QObject *owner, const std::array<QToolButton *, 5> &buttons,
                        const std::function<void()> &quick,
                        const std::function<void(ColourSource)> &pick)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ColourSource source = OfferedOrder[i];
        if (source == ColourSource::Quick)
            QObject::connect(buttons[i], &QToolButton::clicked, owner, [quick] { quick(); });
        else
            QObject::connect(buttons[i], &QToolButton::clicked, owner,
                             [pick, source] { pick(source); });
    }
    showSourcePictures(buttons);
}

SourceMenu buildSourceMenu(QWidget *owner, const char *menuName,
                           const std::array<SourceItem, 5> &items,
                           const std::function<void()> &quick,
                           const std::function<void(ColourSource)> &pick)
{
    SourceMenu built;
    // The menu is a child of owner, which deletes it; the returned SourceMenu holds plain pointers
    // and frees nothing.
    built.menu = new QMenu(owner);
    built.menu->setObjectName(QString::fromLatin1(menuName));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SourceItem &item = items[i];
        QAction *action = platform::addMenuItem(built.menu, item.name, item.caption, item.hint);
        const ColourSource source = OfferedOrder[i];
        if (source == ColourSource::Quick)
            QObject::connect(action, &QAction::triggered, owner, [quick] { quick(); });
        else
            QObject::connect(action, &QAction::triggered, owner, [pick, source] { pick(source); });
        // Every slot must be filled before showSourcePictures runs, as it uses the actions without
        // a null test.
        built.items[i] = action;
    }
    showSourcePictures(built.items);
    return built;
}

} // namespace shell
