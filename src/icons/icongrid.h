#pragma once
// The one-row grid of 32 x 32 icon cells inside a 2-pixel sunken border,
// with a 16-pixel horizontal scroll bar below the cells when it is given
// one. Cells are drawn by the owner's cell painter; the current column is
// chosen by the mouse or the arrow keys, and leaving the grid for another
// control of the window is reported.

#include <QFrame>

#include <functional>

class QScrollBar;

namespace icons {

class IconGrid final : public QFrame {
    Q_OBJECT
public:
    static constexpr int Cell = 32;
    static constexpr int Border = 2;
    static constexpr int ScrollBarHeight = 16;

    explicit IconGrid(QWidget *parent = nullptr);

    // The grid's outer size and whether it scrolls; the columns shown follow
    // from the width.
    void setShape(int width, int height, bool scrollBar);
    bool hasScrollBar() const;

    void setColumnCount(int columns);
    int columnCount() const { return columns_; }
    int col() const { return col_; }
    void setCol(int col);
    int leftCol() const { return leftCol_; }
    // The last column with a cell on screen, or -1 without columns.
    int lastShownCol() const;
    // Where column col lies in the grid, scrolled as it is: outside the
    // grid's cells for a column scrolled out of view.
    QRect cellRect(int col) const;

    // Draws column col with its top-left corner at the point given.
    std::function<void(QPainter &painter, int col, QPoint topLeft)> drawCell;

signals:
    // The focus went to another control of the same window.
    void exited();
    // The columns on screen or the current column changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int visibleColumns() const;
    void keepColumnVisible();
    void updateScrollBar();

    QScrollBar *scrollBar_ = nullptr;
    int columns_ = 0;
    int col_ = 0;
    int leftCol_ = 0;
};

} // namespace icons
