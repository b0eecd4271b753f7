/*
 * Shows one row of equal cells in a frame and tracks the selected cell, col_, and the first one in
 * view, leftCol_. Keys and mouse presses end in setCol, which limits the column, scrolls it into
 * view and reports the change. Painting and hit testing both measure from leftCol_, so the scroll
 * bar must agree with it: the user's scrolling sets it through valueChanged, while code sets both
 * with the bar's signals blocked.
 */
#include "icons/icongrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace icons {

IconGrid::IconGrid(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Border);
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_ = new QScrollBar(Qt::Horizontal, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setAccessibleName(QStringLiteral("Scroll the icons"));
    scrollBar_->hide();
    // Scrolling moves the view alone; the selected column stays and may go out of sight until
    // setCol brings it back.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        leftCol_ = value;
        update();
        emit viewChanged();
    });
}

void IconGrid::setShape(int width, int height, bool scrollBar)
{
    // The new size must be in place before updateScrollBar, which works out the visible columns
    // from width().
    resize(width, height);
    scrollBar_->setGeometry(Border, height - Border - ScrollBarHeight, width - 2 * Border,
                            ScrollBarHeight);
    scrollBar_->setVisible(scrollBar);
    updateScrollBar();
}

bool IconGrid::hasScrollBar() const
{
    // isVisible would also be false while the window itself is not shown; isHidden tells the bar's
    // own state.
    return !scrollBar_->isHidden();
}

void IconGrid::setColumnCount(int columns)
{
    columns_ = std::max(columns, 0);
    col_ = std::clamp(col_, 0, std::max(columns_ - 1, 0));
    // A screen reader tells the count with the grid's name.
    setAccessibleDescription(columns_ == 1 ? QStringLiteral("1 icon")
                                           : QStringLiteral("%1 icons").arg(columns_));
    updateScrollBar();
    keepColumnVisible();
    update();
    emit viewChanged();
}

void IconGrid::setCol(int col)
{
    // With no columns the limits below would be 0 and -1, which std::clamp does not allow.
    if (columns_ == 0)
        return;
    col_ = std::clamp(col, 0, columns_ - 1);
    keepColumnVisible();
    update();
    emit viewChanged();
}

int IconGrid::lastShownCol() const
{
    // A cell cut by the border counts as shown.
    const int shown = (width() - 2 * Border + Cell - 1) / Cell;
    // With room for two and a half cells shown is 3, so from column 4 of 20 the last is min(7, 20)
    // - 1 = 6. With no columns the result is -1.
    return std::min(leftCol_ + std::max(shown, 1), columns_) - 1;
}

int IconGrid::visibleColumns() const
{
    return std::max((width() - 2 * Border) / Cell, 1);
}

void IconGrid::updateScrollBar()
{
    // A changed range or value would otherwise run the valueChanged handler and emit viewChanged
    // in the middle of the update.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, std::max(columns_ - visibleColumns(), 0));
    scrollBar_->setPageStep(visibleColumns());
    leftCol_ = std::clamp(leftCol_, 0, scrollBar_->maximum());
    scrollBar_->setValue(leftCol_);
}

void IconGrid::keepColumnVisible()
{
    // The view moves no further than needed: with 5 whole columns visible from 3, selecting 9
    // gives 9 - 5 + 1 = 5, so 5 to 9 show.
    int left = leftCol_;
    if (col_ < left)
        left = col_;
    else if (col_ >= left + visibleColumns())
        left = col_ - visibleColumns() + 1;
    left = std::clamp(left, 0, std::max(columns_ - visibleColumns(), 0));
    if (left != leftCol_) {
        leftCol_ = left;
        const QSignalBlocker quiet(scrollBar_);
        scrollBar_->setValue(left);
    }
}

QRect IconGrid::cellRect(int col) const
{
    return {Border + (col - leftCol_) * Cell, Border, Cell, Cell};
}

void IconGrid::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    QPainter painter(this);
    const QRect cells(Border, Border, width() - 2 * Border, Cell);
    painter.setClipRect(cells);
    painter.fillRect(cells, palette().color(QPalette::Base));
    for (int col = leftCol_; col < columns_; ++col) {
        const QPoint at = cellRect(col).topLeft();
        if (at.x() >= cells.right())
            break;
        if (col == col_)
            painter.fillRect(QRect(at, QSize(Cell, Cell)), palette().color(QPalette::Highlight));
        if (drawCell)
            drawCell(painter, col, at);
    }
}

void IconGrid::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    // Division rounds toward zero, so without the test on x a press on the left border could count
    // as the first cell in view.
    if (p.y() < Border || p.y() >= Border + Cell || p.x() < Border)
        return;
    const int col = leftCol_ + (p.x() - Border) / Cell;
    if (col < columns_)
        setCol(col);
}

void IconGrid::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        // No key needs a check for the ends, since setCol limits the column and does nothing in an
        // empty grid.
        setCol(col_ - 1);
        break;
    case Qt::Key_Right:
        setCol(col_ + 1);
        break;
    case Qt::Key_Home:
        setCol(0);
        break;
    case Qt::Key_End:
        setCol(columns_ - 1);
        break;
    default:
        QFrame::keyPressEvent(e);
    }
}

void IconGrid::focusInEvent(QFocusEvent *e)
{
    QFrame::focusInEvent(e);
    update();
}

void IconGrid::focusOutEvent(QFocusEvent *e)
{
    QFrame::focusOutEvent(e);
    update();
    // A menu opening or another window becoming active is not leaving.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        emit exited();
}

} // namespace icons
