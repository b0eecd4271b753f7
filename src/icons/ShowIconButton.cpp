/*
 * Draws a button picture around the icon at buttonIndex_ and lets its border, bevels and colour be
 * changed, saved or copied. settings_ is the one source: a choice updates it and PutIconOnButton
 * redraws the whole picture, while saving and copying render it afresh. Colours go through the
 * shared foreground, and colourRequested_ decides whether a change there reaches the button.
 * settingLists_ has to be true while code moves a list's row, or the list's handler would take the
 * move as a choice.
 */
#include "icons/ShowIcon.h"

#include "icons/buttonfile.h"
#include "icons/icongrid.h"
#include "shell/colourtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

// The icon button: its settings and small lists, its colour from the shared
// pickers, and the picture saved and copied.

namespace icons {

// The make button goes off here too, but EnableTools does not turn it on again. Dropping
// colourRequested_ keeps a later change of the shared foreground from redrawing a button that has
// been cleared away.
void Tfo8Icons::DisableTools()
{
    for (QWidget *tool :
         {static_cast<QWidget *>(bb8MakeButton), static_cast<QWidget *>(bb8GetColour),
          static_cast<QWidget *>(bb8Border), static_cast<QWidget *>(bb8BevelWidth),
          static_cast<QWidget *>(bb8InnerBevel), static_cast<QWidget *>(bb8OuterBevel),
          static_cast<QWidget *>(ed8HexColour)})
        tool->setEnabled(false);
    colourRequested_ = false;
}

void Tfo8Icons::EnableTools()
{
    for (QWidget *tool :
         {static_cast<QWidget *>(bb8GetColour), static_cast<QWidget *>(bb8Border),
          static_cast<QWidget *>(bb8BevelWidth), static_cast<QWidget *>(bb8InnerBevel),
          static_cast<QWidget *>(bb8OuterBevel), static_cast<QWidget *>(ed8HexColour)})
        tool->setEnabled(true);
}

void Tfo8Icons::ClearMenues()
{
    lb8Border->hide();
    lb8Size->hide();
    lb8Bevels->hide();
}

void Tfo8Icons::clearbuttons()
{
    DisableTools();
    ClearMenues();
    settings_ = IconButtonSettings{};
    // The rows follow the fresh settings under this guard, since setCurrentRow emits
    // currentRowChanged and the handlers could then redraw and show the button. Row 0 of the size
    // list is width 1, hence the minus one.
    settingLists_ = true;
    lb8Size->setCurrentRow(settings_.bevelWidth - 1);
    lb8Bevels->setCurrentRow(static_cast<int>(settings_.innerBevel));
    lb8Border->setCurrentRow(settings_.borderWidth);
    settingLists_ = false;
    pa8Button->hide();
}

QImage Tfo8Icons::MakeBitmapImage()
{
    // The qualified name reaches the free function, which this member would otherwise hide. iconAt
    // settles the cell first, so the call may wait for an icon to be decoded.
    return icons::MakeBitmapImage(settings_, iconButtonColourOf(context_.colours),
                                  iconAt(buttonIndex_));
}

QImage Tfo8Icons::shownButton() const
{
    return pa8Button->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

void Tfo8Icons::PutIconOnButton()
{
    const QImage picture = MakeBitmapImage();
    const QPoint at = settings_.iconOrigin();
    pa8Button->resize(picture.size());
    pa8Button->setPixmap(QPixmap::fromImage(picture));
    // The icon label lies inside pa8Button, so the icon's origin in the picture is also its
    // position there. It shows the matching IconSide square, cut from the finished picture.
    im8Icon->move(at);
    im8Icon->setPixmap(QPixmap::fromImage(picture.copy(at.x(), at.y(), IconSide, IconSide)));
    pa8Button->show();
}

void Tfo8Icons::bb8MakeButtonClick()
{
    if (iconAt(buttonIndex_).isNull()) {
        sayIconUnreadable();
        return;
    }
    EnableTools();
    mm8SaveButton->setEnabled(true);
    mm8CopyButton->setEnabled(true);
    PutIconOnButton();
}

void Tfo8Icons::showSmallList(QListWidget *list, int row)
{
    ClearMenues();
    settingLists_ = true;
    list->setCurrentRow(row);
    settingLists_ = false;
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
}

void Tfo8Icons::bb8BorderClick()
{
    showSmallList(lb8Border, settings_.borderWidth);
}

void Tfo8Icons::bb8BevelWidthClick()
{
    showSmallList(lb8Size, settings_.bevelWidth - 1);
}

void Tfo8Icons::bb8InnerBevelClick()
{
    // One list serves both bevels; this flag, set before the list opens, tells lb8BevelsClick
    // which setting the chosen row goes to.
    bevelsSetInner_ = true;
    showSmallList(lb8Bevels, static_cast<int>(settings_.innerBevel));
}

void Tfo8Icons::bb8OuterBevelClick()
{
    bevelsSetInner_ = false;
    showSmallList(lb8Bevels, static_cast<int>(settings_.outerBevel));
}

void Tfo8Icons::lb8BorderClick()
{
    if (ChooseBorder(settings_, lb8Border->currentRow()))
        PutIconOnButton();
}

void Tfo8Icons::lb8SizeClick()
{
    if (ChooseBevelWidth(settings_, lb8Size->currentRow()))
        PutIconOnButton();
}

void Tfo8Icons::lb8BevelsClick()
{
    const int row = lb8Bevels->currentRow();
    ClearMenues();
    pa8Button->hide();
    ChooseBevelStyle(bevelsSetInner_ ? settings_.innerBevel : settings_.outerBevel, row);
    PutIconOnButton();
}

void Tfo8Icons::bb8GetColourClick()
{
    ClearMenues();
    context_.requests.wantSide(shell::ColourSide::Fore);
    pm8Options->popup(frameGeometry().topLeft() + QPoint(30, 75));
}

void Tfo8Icons::askColourFrom(shell::ColourSource source)
{
    ClearMenues();
    // Set before the picker opens: the colour comes back through showSharedForeground, which
    // redraws the button only when this is true.
    colourRequested_ = true;
    context_.requests.showPicker(source, shell::Caller::Icons);
}

void Tfo8Icons::pm8QuickClick()
{
    ClearMenues();
    colourRequested_ = true;
    shell::SharedColours &colours = context_.colours;
    // OK or Cancel alike: after Cancel the dialog still holds its first colour.
    const platform::ColourChoice choice =
        context_.requests.quickColour(colours.ForeColourHex(), this);
    colours.SetFore(shell::colourValueToHex(choice.colour));
    showSharedForeground();
}

// The hex field shows the shared foreground, and once a colour was asked
// for, the button takes it too: after a pick, and whenever the window shows.
void Tfo8Icons::showSharedForeground()
{
    shell::SharedColours &colours = context_.colours;
    if (colourRequested_) {
        PutIconOnButton();
    }
    ed8HexColour->setText(colours.ForeColourHex());
}

void Tfo8Icons::FormShow()
{
    showSharedForeground();
}

void Tfo8Icons::mm8SaveButtonClick()
{
    const QString path = platform::dialogs().saveFile(iconButtonSaveOptions(), this);
    if (path.isEmpty())
        return;
    SaveButtonPicture(MakeBitmapImage(), path, windowTitle(), this);
}

void Tfo8Icons::mm8CopyButtonClick()
{
    platform::clipboard().setImage(MakeBitmapImage());
}

} // namespace icons
