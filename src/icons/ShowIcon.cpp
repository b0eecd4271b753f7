#include "icons/ShowIcon.h"

#include "formats/icowriter.h"
#include "icons/buttonfile.h"
#include "icons/icongrid.h"
#include "icons/iconsearch.h"
#include "icons/windowsroot.h"
#include "platform/canvas.h"
#include "platform/foldertree.h"
#include "platform/iconextract.h"
#include "platform/services.h"
#include "shell/Message.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

// Icon extraction: loading a file, the well-known files, the folder search,
// and saving or copying one icon.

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

void Tfo8Icons::updateBusyCursor()
{
    if (settlingIcons())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void Tfo8Icons::ClearSearch()
{
    for (QWidget *control : {static_cast<QWidget *>(dl8Folders), static_cast<QWidget *>(dc8Drive),
                             static_cast<QWidget *>(bu8Search), static_cast<QWidget *>(bu8Cancel),
                             static_cast<QWidget *>(bu8SeeList), static_cast<QWidget *>(lb8Found)})
        control->hide();
}

void Tfo8Icons::ClearFileList()
{
    if (foundListed_) {
        lb8Found->clear();
        foundNames_.clear();
    }
    foundListed_ = false;
}

void Tfo8Icons::Finish()
{
    stopSettling();
    ClearFileList();
    ClearSearch();
    hide();
}

void Tfo8Icons::FormClose()
{
    // The window hides after this; the cells left unsettled are settled
    // when it is active again.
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
    lb8FileList->hide();
    ClearSearch();
    sg8Icons32->hide();
    ed8FileName->hide();
    clearbuttons();

    if (!presetFile_) {
        platform::OpenOptions options = iconOpenOptions();
        if (!currentFile_.isEmpty())
            options.initialFolder = QFileInfo(currentFile_).absolutePath();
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
    cells_ = IconCells(platform::openIcons(currentFile_));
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

void Tfo8Icons::mm8FindIconsClick()
{
    setItemsEnabled(false);
    clearbuttons();
    ClearFileList();
    sg8Icons32->hide();
    lb8FileList->hide();
    lb8Found->hide();
    ed8FileName->hide();
    const QString root = windowsRoot_;
    QList<platform::Place> given;
    if (root != QLatin1String("/"))
        given.append({QStringLiteral("C: (%1)").arg(root), root});
    dc8Drive->setPlaces(platform::startPlaces(given));
    dc8Drive->openAt(root);
    for (QWidget *control : {static_cast<QWidget *>(dl8Folders), static_cast<QWidget *>(dc8Drive),
                             static_cast<QWidget *>(bu8Cancel), static_cast<QWidget *>(bu8Search)})
        control->show();
    bu8SeeList->hide();
    presetFile_ = false;
}

void Tfo8Icons::bu8SearchClick()
{
    ClearSearch();
    if (message_)
        message_->ShowText(QString::fromLatin1(SearchingForFiles), 5, 20);
    searchFolder_ = dl8Folders->folder();
    const QList<FoundFile> found = findIconFiles(searchFolder_, platform::iconCount);
    for (const FoundFile &file : found) {
        lb8Found->addItem(foundEntry(file.count, file.name));
        foundNames_.append(file.name);
    }
    if (message_)
        message_->hide();
    if (!found.isEmpty()) {
        lb8Found->show();
        lb8Found->raise();
        bu8Cancel->show();
        foundListed_ = true;
    } else {
        showMessage(QString::fromLatin1(NoFilesFound), windowTitle());
    }
}

void Tfo8Icons::lb8FoundClick()
{
    const int row = lb8Found->currentRow();
    if (row < 0 || row >= foundNames_.size())
        return;
    lb8Found->hide();
    // The name is kept beside its entry, so that a count of five digits or
    // more does not cut into it.
    const QString name = foundNames_[row];
    ClearSearch();
    currentFile_ = QDir(searchFolder_).filePath(name);
    presetFile_ = true;
    GetIcons();
    bu8SeeList->show();
}

void Tfo8Icons::bu8CancelClick()
{
    ClearSearch();
}

void Tfo8Icons::bu8SeeListClick()
{
    pa8Button->hide();
    bu8SeeList->hide();
    lb8Found->show();
    lb8Found->raise();
    bu8Cancel->show();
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
                                          : platform::iconOfFile(currentFile_, fileIndex);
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
        platform::dialogs().beep();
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
