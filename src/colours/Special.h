#pragma once
// The map of HTML special characters: a click shows a character's numeric
// reference and, where HTML has one, its entity reference, ready to copy.

#include "platform/toolwindow.h"

class QLineEdit;
class QToolButton;
class QLabel;

namespace colours {

class Tfo7Special : public platform::ToolWindow {
    Q_OBJECT
public:
    Tfo7Special();

    int selectedCell() const { return selected_; }

    void BitBtn1Click();
    void BitBtn2Click();

    // Where cell n (1..128) is drawn; the cell under a point, 0 for none.
    static QPoint cellOrigin(int cell);
    static int cellAt(int x, int y);

protected:
    void FormPaint() override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void markCell(int cell, platform::ColourValue colour);
    void selectCell(int cell);

    // The controls, each named after its member; tests find them by name.
    QLineEdit *ed7Decimal = nullptr;
    QLineEdit *ed7Name = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QToolButton *BitBtn2 = nullptr;
    QLabel *la7Value = nullptr, *la7Name = nullptr, *la7Note = nullptr;

    int selected_ = 1;
};

} // namespace colours
