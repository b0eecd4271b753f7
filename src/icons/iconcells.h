#pragma once
// Which icon of a file each cell of the icon grid shows. Cell k shows the
// k-th icon of the file that can be had, in file order: an icon that cannot
// be had is left out, the later ones move up a place and the last cells stay
// blank. Cells are settled in order and only as far as they are asked for,
// so opening a file of any number of icons costs its directories and the
// icons shown. What is kept is the file's index of each settled cell and the
// pictures of the few cells last asked for, not a picture per icon.

#include "formats/iconread.h"

#include <QImage>
#include <QString>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace icons {

// What a cell of the grid shows, as a screen reader tells it.
struct CellContent {
    enum class Shows { NotYetRead, Blank, Icon };
    Shows shows = Shows::NotYetRead;
    // For an icon: the image of its directory that the cell shows; a zero
    // bit count when the directory does not say.
    formats::IconEntry image;
};

// "Icon 3 of 12, 32 x 32, 16 colours"; a blank cell is one left over by an
// icon that could not be read.
QString describeCell(int cell, int cellCount, const CellContent &content);

class IconCells {
public:
    // The pictures kept: a grid's cells on screen and the selected one, with
    // room to scroll back and forth by a few.
    static constexpr int KeptPictures = 16;

    IconCells() = default;
    explicit IconCells(std::unique_ptr<formats::IconList> icons);

    // As many cells as the file has icons.
    int count() const { return icons_ ? icons_->count() : 0; }

    // Settles the cells before and at cell, trying at most attempts icons of
    // the file; true when cell is then settled.
    bool settle(int cell, int attempts = INT_MAX);
    // Known to show an icon or to stay blank.
    bool isSettled(int cell) const;
    // The file's index of the icon a settled cell shows; -1 for a blank cell
    // or one not yet settled.
    int fileIndex(int cell) const;
    // The picture of a settled cell, decoded again when it is not among those
    // kept; null for a blank cell or one not yet settled.
    QImage picture(int cell);

    // What a cell shows, from the icon's directory only: no picture is
    // decoded and no cell settled for it.
    CellContent content(int cell);

    // The icons decoded since the file was opened, those settling cells and
    // those decoded again for a picture no longer kept.
    int iconsDecoded() const { return icons_ ? icons_->iconsDecoded() : 0; }

    // The icons of the file tried so far that could not be had, and whether
    // every icon of the file has been tried (the count is then the file's).
    int unreadable() const { return nextIcon_ - static_cast<int>(fileIndexes_.size()); }
    bool allTried() const { return nextIcon_ >= count(); }

private:
    void keep(int cell, const QImage &picture);

    std::unique_ptr<formats::IconList> icons_;
    std::vector<int> fileIndexes_; // of the settled cells that show an icon
    int nextIcon_ = 0;             // the file's next icon to try
    // The pictures kept, the one last asked for first.
    std::vector<std::pair<int, QImage>> kept_;
};

} // namespace icons
