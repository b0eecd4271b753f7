/*
 * Shows folders as a tree that reads the disk one level at a time, next to a box of starting
 * places that chooses the tree's root. Expanding an item reads its subfolders once; setFolder
 * walks down from the root, expanding as it goes. Choosing a place resets the root, and openAt
 * also leads the tree to a folder below it. Paths are cleaned on entry, since they are compared as
 * plain text.
 */
#include "platform/foldertree.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStorageInfo>

namespace platform {

namespace {

// Each item carries its full path and whether its subfolders have been read.
constexpr int PathRole = Qt::UserRole;
constexpr int LoadedRole = Qt::UserRole + 1;

QString clean(const QString &folder)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}

// Whether folder is root or lies below it.
bool isWithin(const QString &folder, const QString &root)
{
    if (folder == root)
        return true;
    // The closing slash keeps /data/ab from counting as inside /data/a. The root / already ends in
    // one, and a second would match nothing.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return folder.startsWith(prefix);
}

} // namespace

QList<Place> startPlaces(const QList<Place> &given)
{
    QList<Place> places;
    const auto add = [&places](const QString &caption, const QString &folder) {
        const QString path = clean(folder);
        if (path.isEmpty() || !QFileInfo(path).isDir())
            return;
        // The first caption for a folder wins, so a given place keeps its name over Home or a
        // volume.
        for (const Place &place : places)
            if (place.folder == path)
                return;
        places.append({caption, path});
    };
    for (const Place &place : given)
        add(place.caption, place.folder);
    add(QStringLiteral("Home"), QDir::homePath());
    add(QStringLiteral("/"), QStringLiteral("/"));
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString name = volume.displayName();
        const QString path = volume.rootPath();
        add(name == path ? path : QStringLiteral("%1 (%2)").arg(name, path), path);
    }
    return places;
}

FolderTree::FolderTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::loadChildren);
}

QTreeWidgetItem *FolderTree::addFolder(QTreeWidgetItem *parent, const QString &path,
                                       const QString &name)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setData(0, PathRole, path);
    item->setData(0, LoadedRole, false);
    // An unread folder shows the arrow even without children, or it could not be opened to read
    // them; loadChildren drops the arrow if none turn up.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FolderTree::loadChildren(QTreeWidgetItem *item)
{
    if (!item || item->data(0, LoadedRole).toBool())
        return;
    // Later calls for this item stop at the flag, so collapsing and reopening adds no duplicates,
    // but folders created since do not appear either.
    item->setData(0, LoadedRole, true);
    const QDir dir(item->data(0, PathRole).toString());
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        addFolder(item, dir.filePath(name), name);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void FolderTree::setRoot(const QString &root)
{
    clear();
    root_ = clean(root);
    if (root_.isEmpty())
        return;
    QTreeWidgetItem *top = addFolder(nullptr, root_, QDir::toNativeSeparators(root_));
    // Expanding emits itemExpanded, which loads the first level.
    top->setExpanded(true);
    setCurrentItem(top);
}

void FolderTree::setFolder(const QString &folder)
{
    const QString path = clean(folder);
    QTreeWidgetItem *item = topLevelItem(0);
    if (!item || !isWithin(path, root_))
        return;
    // With the root /data, /data/a/b leaves /a/b, walked as a and then b.
    const QString rest = path.mid(root_.size());
    for (const QString &name : rest.split(u'/', Qt::SkipEmptyParts)) {
        item->setExpanded(true);
        loadChildren(item);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == name)
                next = item->child(i);
        // A folder that is missing or hidden is not among the children, so the deepest one found
        // becomes current.
        if (!next)
            break;
        item = next;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

QString FolderTree::folder() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->data(0, PathRole).toString() : root_;
}

DriveBox::DriveBox(QWidget *parent) : QComboBox(parent)
{
    // Qt emits activated only for a choice made by the user, so openAt has to call placeChosen
    // itself.
    connect(this, &QComboBox::activated, this, &DriveBox::placeChosen);
}

void DriveBox::setPlaces(const QList<Place> &places)
{
    const QSignalBlocker quiet(this);
    clear();
    for (const Place &place : places)
        addItem(place.caption, clean(place.folder));
}

void DriveBox::setFolderTree(FolderTree *tree)
{
    tree_ = tree;
}

void DriveBox::openAt(const QString &folder)
{
    const QString path = clean(folder);
    // The longest place containing the folder wins: for /media/x/pics, /media/x (8 characters)
    // beats / (1).
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString place = itemData(i).toString();
        if (isWithin(path, place) && place.size() > bestLength) {
            best = i;
            bestLength = place.size();
        }
    }
    if (best < 0)
        return;
    setCurrentIndex(best);
    // The root must change first, because setFolder ignores a folder outside the current root.
    placeChosen(best);
    if (tree_)
        tree_->setFolder(path);
}

QString DriveBox::placeFolder() const
{
    return currentData().toString();
}

void DriveBox::placeChosen(int index)
{
    if (tree_ && index >= 0)
        tree_->setRoot(itemData(index).toString());
}

} // namespace platform
