#pragma once
// A drive box and the folder tree it drives. On Linux the "drives" are the
// places a user starts from (a given folder such as the Wine drive C, the
// home folder) and the mounted file systems; the tree shows one of them,
// reading each folder's subfolders only when it is opened.

#include <QComboBox>
#include <QList>
#include <QString>
#include <QTreeWidget>

namespace platform {

struct Place {
    QString caption;
    QString folder;
};

// The start places before the mounted file systems: the given folders (those
// that exist), the home folder, then each mounted file system that is ready,
// "/" first; a folder is listed once.
QList<Place> startPlaces(const QList<Place> &given);

class FolderTree final : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget *parent = nullptr);

    // The tree shows root and below it; nothing is selected but root.
    void setRoot(const QString &root);
    QString root() const { return root_; }
    // Opens the tree down to folder (below the root) and selects it; a folder
    // outside the root, or one that is not there, selects the deepest folder
    // of its path that is.
    void setFolder(const QString &folder);
    // The selected folder, the root when none is.
    QString folder() const;

private:
    QTreeWidgetItem *addFolder(QTreeWidgetItem *parent, const QString &path, const QString &name);
    void loadChildren(QTreeWidgetItem *item);

    QString root_;
};

class DriveBox final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveBox(QWidget *parent = nullptr);

    void setPlaces(const QList<Place> &places);
    // The tree this box drives: choosing a place shows it in the tree.
    void setFolderTree(FolderTree *tree);
    // The place holding folder (the one with the longest matching path) is
    // chosen and the tree opened down to folder.
    void openAt(const QString &folder);
    QString placeFolder() const;

private:
    void placeChosen(int index);

    FolderTree *tree_ = nullptr;
};

} // namespace platform
