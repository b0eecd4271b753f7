#include "platform/messagebox.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace platform {

QFont titleBarFont()
{
    // Title bars commonly use a bold face of the desktop's font.
    QFont font = desktopTitleBarFont();
    font.setBold(true);
    return font;
}

int captionWidth(const QString &caption, const QFont &titleFont)
{
    return QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarRoom;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, const QString &caption,
                                            MessageButtons buttons, QWidget *parent)
{
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    if (buttons == MessageButtons::OkCancel)
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    else if (buttons == MessageButtons::SaveDiscardCancel)
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // The box sizes itself to its text; a strut across its grid holds it
    // open to the caption's width.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        const int inside = captionWidth(caption, titleBarFont()) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(std::max(inside, 0), 0, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

} // namespace platform
