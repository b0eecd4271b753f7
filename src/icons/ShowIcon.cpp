#include "icons/ShowIcon.h"

#include "formats/iconextract.h"
#include "formats/icowriter.h"
#include "icons/buttonfile.h"
#include "icons/icongrid.h"
#include "icons/iconsearch.h"
#include "icons/windowsroot.h"
#include "platform/canvas.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

// Icon extraction: loading a file, the well-known files, and saving or
// copying one icon.

namespace icons {

void Tfo8Icons::setItemsEnabled(bool enabled)
{
    for (QAction *item : {mm8SaveIcon, mm8CopyIcon, mm8SaveButton, mm8CopyButton})
        item->setEnabled(enabled);
}

void Tfo8Icons::showMessage(const QString &text, const QString &caption)
{
    platform::dialogs().message(text, caption, platform::MessageButtons::Ok, this);
}

void Tfo8Icons::showUnreadable()
{
    const int unreadable = cells_.unreadable();
    if (unreadable < 1) {
        la8Unreadable->hide();
        return;
    }
    // Icons are tried as their cells are wanted: until all are tried the
    // count is of those tried so far.
    QString text = QString::number(unreadable) +
                   (unreadable == 1 ? QStringLiteral(" icon") : QStringLiteral(" icons")) +
                   QStringLiteral(" could not be read");
    if (!cells_.allTried())
        text += QStringLiteral(" so far");
    la8Unreadable->setText(text);
    la8Unreadable->show();
}

void Tfo8Icons::sayIconUnreadable()
{
    showMessage(QDir::toNativeSeparators(currentFile_) +
                    QStringLiteral("\nThis cell is blank: its icon could not be read"),
                windowTitle());
}

void Tfo8Icons::updateBusyCursor()
{
    if (settlingIcons() || searching())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Tfo8Icons::Finish()
{
    cancelSearch();
    stopSettling();
    ClearFileList();
    ClearSearch();
    hide();
}

void Tfo8Icons::FormClose()
{
    // The window hides after this; the cells left unsettled are settled
    // when it is active again.
    cancelSearch();
    stopSettling();
    ClearFileList();
    ClearSearch();
}

void Tfo8Icons::mm8ExitClick()
{
    Finish();
}

void Tfo8Icons::GetIcons()
{
    cancelSearch();
    lb8FileList->hide();
    ClearSearch();
    sg8Icons32->hide();
    ed8FileName->hide();
    la8Unreadable->hide();
    clearbuttons();

    if (!presetFile_) {
        platform::OpenOptions options = iconOpenOptions();
        // The dialog opens where the shown file is, that file's name in it.
        if (!currentFile_.isEmpty()) {
            const QFileInfo current(currentFile_);
            options.initialFolder = current.absolutePath();
            options.fileName = current.fileName();
        }
        const QString chosen = platform::dialogs().openFile(options, this);
        if (chosen.isEmpty())
            return;
        currentFile_ = chosen;
    }
    ed8FileName->setText(QDir::toNativeSeparators(currentFile_));
    ed8FileName->show();

    cells_ = IconCells();
    stopSettling();
    iconCount_ = 0;
    sg8Icons32->setColumnCount(0);

    // The file's directories give the count; an icon is decoded when its
    // cell comes into view. An icon that cannot be had is left out: the
    // later ones move up a place and the last cells stay blank.
    cells_ = IconCells(formats::openRegularIconFile(currentFile_));
    iconCount_ = cells_.count();
    if (iconCount_ < 1) {
        cells_ = IconCells();
        iconCount_ = 0;
        showMessage(QDir::toNativeSeparators(currentFile_), QString::fromLatin1(NoIconsInFile));
        return;
    }
    const GridShape shape = gridShapeFor(iconCount_);
    sg8Icons32->setShape(shape.width, shape.height, shape.scrollBar);
    sg8Icons32->setColumnCount(iconCount_);
    sg8Icons32->setCol(0);
    buttonIndex_ = 0;
    settleShown();
    sg8Icons32->show();
    sg8Icons32->raise();
    sg8Icons32->setFocus(Qt::OtherFocusReason);
    bb8MakeButton->setEnabled(true);
    mm8SaveIcon->setEnabled(true);
    mm8CopyIcon->setEnabled(true);
}

void Tfo8Icons::mm8OpenClick()
{
    setItemsEnabled(false);
    presetFile_ = false;
    GetIcons();
    ClearFileList();
}

void Tfo8Icons::mm8UsefulClick()
{
    cancelSearch();
    setItemsEnabled(false);
    clearbuttons();
    ClearSearch();
    lb8FileList->setGeometry(6, 43, 200, 125);
    lb8FileList->show();
    lb8FileList->raise();
    presetFile_ = false;
    ClearFileList();
}

void Tfo8Icons::lb8FileListClick()
{
    const QListWidgetItem *item = lb8FileList->currentItem();
    if (!item)
        return;
    lb8FileList->hide();
    // A file that is not there gets "No icons in file" with the path looked for.
    currentFile_ = resolveWindowsPath(windowsRoot_, item->text()).path;
    presetFile_ = true;
    GetIcons();
}

void Tfo8Icons::sg8Icons32Exit()
{
    buttonIndex_ = sg8Icons32->col();
}

void Tfo8Icons::mm8SaveIconClick()
{
    const int col = sg8Icons32->col();
    buttonIndex_ = col;
    const QString path = platform::dialogs().saveFile(iconSaveOptions(), this);
    if (path.isEmpty())
        return;
    if (!iconFileNameAccepted(path)) {
        showMessage(path, QString::fromLatin1(InvalidFileExtension));
        sg8Icons32->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The icon is read from the file again, at its full depth, for the
    // writer to bring to sixteen colours.
    const int fileIndex = fileIndexAt(col);
    const formats::ImageResult icon = fileIndex < 0
                                          ? formats::ImageResult{{}, QStringLiteral("No icon"), {}}
                                          : formats::iconOfRegularFile(currentFile_, fileIndex);
    if (!icon) {
        showMessage(QDir::toNativeSeparators(currentFile_) + u'\n' + icon.error, windowTitle());
    } else if (const formats::WriteResult written = formats::writeIco16File(icon.image, path);
               !written) {
        showMessage(written.error, windowTitle());
    }
    sg8Icons32->setFocus(Qt::OtherFocusReason);
}

void Tfo8Icons::mm8CopyIconClick()
{
    const int col = sg8Icons32->col();
    buttonIndex_ = col;
    const QImage icon = iconAt(col);
    if (icon.isNull()) {
        // A blank cell: an icon the file would not give.
        sayIconUnreadable();
    } else {
        QImage copy(icon.size(), QImage::Format_RGB32);
        copy.fill(Qt::white);
        platform::Canvas(copy).Draw(0, 0, icon);
        platform::clipboard().setImage(copy);
    }
    sg8Icons32->setFocus(Qt::OtherFocusReason);
}

void Tfo8Icons::FormMouseDown(QMouseEvent *)
{
    ClearMenues();
}

bool Tfo8Icons::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress &&
        (watched == ed8FileName || watched == static_cast<QObject *>(im8Icon) ||
         watched == static_cast<QObject *>(pa8Button)))
        ClearMenues();
    return ToolWindow::eventFilter(watched, e);
}

} // namespace icons
