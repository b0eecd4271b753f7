/*
 * Draws a grid of special characters and shows the value and name of the one clicked, each with a
 * button that copies it. cellOrigin and cellAt are two halves of one layout: painting and marking
 * go from cell to position, clicks from position to cell, and both count cells from 1. FormPaint
 * draws the grid and selects the first cell; FormMouseUp then moves the mark and the fields
 * together. selected_ must name the cell that carries the mark, since the next click wipes the
 * mark there.
 */
#include "colours/Special.h"

#include "colours/pickerbase.h"
#include "colours/specialchars.h"
#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace colours {

namespace {

constexpr int CellPitch = 20;
constexpr int MapLeft = 120;
constexpr int MapTop = 10;
constexpr int Columns = 8;

platform::WindowLayout specialLayout()
{
    return {.caption = QStringLiteral("Special characters map"),
            .left = 193,
            .top = 75,
            .width = 300,
            .height = 370,
            .stayOnTop = true};
}

} // namespace

Tfo7Special::Tfo7Special() : ToolWindow(specialLayout())
{
    QWidget *surface = client();
    la7Value = platform::addLabel(surface, QStringLiteral("Character value"), {8, 12, 100, 16});
    ed7Decimal = platform::addField(surface, {8, 30, 70, 21}, true);
    BitBtn1 = platform::addPictureButton(surface, platform::CopyPicture,
                                         QStringLiteral("Copy character value to clipboard"));
    BitBtn1->setGeometry(82, 30, 23, 21);
    la7Name = platform::addLabel(surface, QStringLiteral("Character name"), {8, 62, 100, 16});
    ed7Name = platform::addField(surface, {8, 80, 70, 21}, true);
    BitBtn2 = platform::addPictureButton(surface, platform::CopyPicture,
                                         QStringLiteral("Copy character name to clipboard"));
    BitBtn2->setGeometry(82, 80, 23, 21);
    la7Note = new QLabel(
        QStringLiteral("Click on required character to display decimal value and HTML name"),
        surface);
    platform::keepOwnPresses(la7Note);
    la7Note->setWordWrap(true);
    la7Note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    la7Note->setGeometry(8, 120, 98, 90);

    platform::nameControls({
        TOLVARO_NAMED(la7Value),
        TOLVARO_NAMED(ed7Decimal),
        TOLVARO_NAMED(BitBtn1),
        TOLVARO_NAMED(la7Name),
        TOLVARO_NAMED(ed7Name),
        TOLVARO_NAMED(BitBtn2),
        TOLVARO_NAMED(la7Note),
    });

    connect(BitBtn1, &QToolButton::clicked, this, &Tfo7Special::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &Tfo7Special::BitBtn2Click);

    ed7Decimal->setAccessibleName(la7Value->text());
    ed7Name->setAccessibleName(la7Name->text());
    // Each cell: the character, its numeric reference and its entity, if any.
    platform::describeCells(
        surface, {.count = [] { return SpecialCellCount; },
                  .place =
                      [](int i) {
                          // The description counts from 0, the cells from 1. Cell 1 is drawn at
                          // 120, 10, so its box starts at 116, the left limit of a click, and is
                          // 19 wide, one short of the pitch, which leaves a gap before the next
                          // cell.
                          const QPoint at = cellOrigin(i + 1);
                          return QRect(at.x() - 4, at.y(), CellPitch - 1, CellPitch);
                      },
                  .text =
                      [](int i) {
                          return QStringList{QString(QChar(specialCharCode(i + 1))),
                                             specialCharValue(i + 1), specialCharName(i + 1)}
                              .join(u' ')
                              .trimmed();
                      }});
}

QPoint Tfo7Special::cellOrigin(int cell)
{
    // Cell 10 gives column 1 and row 1, so 140, 30.
    const int column = (cell - 1) % Columns;
    const int row = (cell - 1) / Columns;
    return {MapLeft + CellPitch * column, MapTop + CellPitch * row};
}

int Tfo7Special::cellAt(int x, int y)
{
    // The limits enclose 8 columns and 16 rows of 20 pixels. Without them a point past the right
    // edge would be taken for a cell in the next row. The hit area starts 4 pixels left of the
    // character, hence 116: the point 145, 35 gives 1 + 8 * 1 + 1 = 10, and the last corner, 275,
    // 329, gives 128.
    if (x < 116 || x > 275 || y < 10 || y > 329)
        return 0;
    return (x - 116) / CellPitch + Columns * ((y - 10) / CellPitch) + 1;
}

void Tfo7Special::FormPaint()
{
    platform::Canvas c = canvas();
    QFont characters = platform::pointFont(QStringLiteral("Times New Roman"), 12);
    characters.setBold(true);
    c.font = characters;
    c.fontColour = 0x000000;
    c.backgroundMode = platform::BackgroundMode::Opaque;
    c.backgroundColour = 0xFFFFFF;
    for (int cell = 1; cell <= SpecialCellCount; ++cell) {
        const QPoint at = cellOrigin(cell);
        c.TextOut(at.x(), at.y(), QString(QChar(specialCharCode(cell))));
    }
    c.pen = {0x000000, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    const QPoint frame[] = {{113, 7}, {278, 7}, {278, 333}, {113, 333}, {113, 7}};
    c.Polyline(frame);
    // Every repaint starts again from the first cell.
    selected_ = 1;
    markCell(selected_, 0x0000FF);
    selectCell(selected_);
}

// A one-pixel square round the cell's character.
void Tfo7Special::markCell(int cell, platform::ColourValue colour)
{
    const QPoint at = cellOrigin(cell);
    platform::Canvas c = canvas();
    c.pen = {colour, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    // Squares in a row do not overlap, as one ends at x + 14 and the next starts at x + 15, but
    // the bottom edge is also the top edge of the cell below.
    const QPoint square[] = {{at.x() - 5, at.y()},
                             {at.x() + 14, at.y()},
                             {at.x() + 14, at.y() + 20},
                             {at.x() - 5, at.y() + 20},
                             {at.x() - 5, at.y()}};
    c.Polyline(square);
}

void Tfo7Special::selectCell(int cell)
{
    selected_ = cell;
    ed7Decimal->setText(specialCharValue(cell));
    ed7Name->setText(specialCharName(cell));
}

void Tfo7Special::FormMouseUp(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    const int cell = cellAt(p.x(), p.y());
    // A click outside the grid keeps the present selection.
    if (cell == 0)
        return;
    // The old mark is painted over before the new one is drawn. In the other order, clicking the
    // marked cell again would erase its mark, and a cell directly above or below would lose the
    // shared edge.
    markCell(selected_, windowColour());
    selectCell(cell);
    markCell(cell, 0x0000FF);
    flushDrawing();
}

void Tfo7Special::BitBtn1Click()
{
    ed7Decimal->selectAll();
    copyFieldText(ed7Decimal->text());
}

void Tfo7Special::BitBtn2Click()
{
    ed7Name->selectAll();
    copyFieldText(ed7Name->text());
}

} // namespace colours
