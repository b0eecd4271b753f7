#include "icons/ShowIcon.h"

#include "icons/icongrid.h"
#include "platform/foldertree.h"
#include "shell/Message.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

// Find icons: the folder tree, the search of one folder on a worker, and the
// list of the files found.

namespace icons {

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

void Tfo8Icons::mm8FindIconsClick()
{
    cancelSearch();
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

// The folder is searched on a worker: the found list fills as files are
// found, the window answers meanwhile, and Cancel ends the search.
void Tfo8Icons::bu8SearchClick()
{
    cancelSearch();
    ClearSearch();
    if (message_)
        message_->ShowText(QString::fromLatin1(SearchingForFiles), 5, 20);
    searchFolder_ = dl8Folders->folder();
    lb8Found->show();
    lb8Found->raise();
    bu8Cancel->show();
    search_ = new IconFileSearch(searchFolder_, iconCounter_, this);
    connect(search_, &IconFileSearch::found, this, &Tfo8Icons::searchFound);
    connect(search_, &IconFileSearch::finished, this, &Tfo8Icons::searchFinished);
    search_->start();
    updateBusyCursor();
}

void Tfo8Icons::searchFound(const FoundFile &file)
{
    lb8Found->addItem(foundEntry(file.count, file.name));
    foundNames_.append(file.name);
    foundListed_ = true;
}

void Tfo8Icons::searchFinished()
{
    if (search_)
        std::exchange(search_, nullptr)->deleteLater();
    if (message_)
        message_->hide();
    updateBusyCursor();
    if (lb8Found->count() == 0) {
        lb8Found->hide();
        bu8Cancel->hide();
        showMessage(QString::fromLatin1(NoFilesFound), windowTitle());
    }
}

// The files found so far stay in the list. The worker ends after the file it
// is counting, and the search goes once it has.
void Tfo8Icons::cancelSearch()
{
    if (!search_)
        return;
    IconFileSearch *search = std::exchange(search_, nullptr);
    search->cancel();
    if (search->isRunning())
        connect(search, &IconFileSearch::stopped, search, &QObject::deleteLater);
    else
        search->deleteLater();
    if (message_)
        message_->hide();
    updateBusyCursor();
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
    cancelSearch();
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

} // namespace icons
