#include "colours/Special.h"

#include "colours/pickerbase.h"
#include "colours/specialchars.h"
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
    platform::WindowLayout layout;
    layout.caption = QStringLiteral("Special characters map");
    layout.left = 193;
    layout.top = 75;
    layout.width = 300;
    layout.height = 370;
    layout.stayOnTop = true;
    return layout;
}

QLineEdit *readOnlyField(QWidget *parent, const char *name, int y)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setGeometry(8, y, 70, 21);
    return field;
}

} // namespace

Tfo7Special::Tfo7Special() : ToolWindow(specialLayout())
{
    setFont(platform::pointFont(QStringLiteral("MS Sans Serif"), 8));
    QWidget *surface = client();
    la7Value = new QLabel(QStringLiteral("Character value"), surface);
    la7Value->setGeometry(8, 12, 100, 16);
    ed7Decimal = readOnlyField(surface, "ed7Decimal", 30);
    BitBtn1 = makeCopyButton(surface, QStringLiteral("Copy character value to clipboard"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(82, 30, 23, 21);
    la7Name = new QLabel(QStringLiteral("Character name"), surface);
    la7Name->setGeometry(8, 62, 100, 16);
    ed7Name = readOnlyField(surface, "ed7Name", 80);
    BitBtn2 = makeCopyButton(surface, QStringLiteral("Copy character name to clipboard"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(82, 80, 23, 21);
    la7Note = new QLabel(
        QStringLiteral("Click on required character to display decimal value and HTML name"),
        surface);
    la7Note->setWordWrap(true);
    la7Note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    la7Note->setGeometry(8, 120, 98, 90);

    connect(BitBtn1, &QToolButton::clicked, this, &Tfo7Special::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &Tfo7Special::BitBtn2Click);
}

QPoint Tfo7Special::cellOrigin(int cell)
{
    const int column = (cell - 1) % Columns;
    const int row = (cell - 1) / Columns;
    return {MapLeft + CellPitch * column, MapTop + CellPitch * row};
}

int Tfo7Special::cellAt(int x, int y)
{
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
    if (cell == 0)
        return;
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
