/*
 * Matches grid cells to the icons of a file by reading icons in file order until the cell asked
 * for has one. Only settle moves nextIcon_ and adds to fileIndexes_; the other methods look cells
 * up in them. Pictures pass through kept_, a short list with the latest first, and are read from
 * the file again once they have dropped out.
 */
#include "icons/iconcells.h"

#include <algorithm>

namespace icons {

namespace {

// The colours of an image of this many bits a pixel; empty when unknown.
QString coloursOf(int bitCount)
{
    // A count of 4 gives 16 colours; 0 and 17 to 23 give an empty text, which describeCell leaves
    // out.
    if (bitCount >= 1 && bitCount <= 16)
        return QStringLiteral("%1 colours").arg(1 << bitCount);
    if (bitCount >= 24)
        return QStringLiteral("true colour");
    return {};
}

} // namespace

QString describeCell(int cell, int cellCount, const CellContent &content)
{
    const QString place = QStringLiteral("Icon %1 of %2").arg(cell + 1).arg(cellCount);
    switch (content.shows) {
    case CellContent::Shows::NotYetRead:
        return place + QStringLiteral(", not read yet");
    case CellContent::Shows::Blank:
        return place + QStringLiteral(", blank: could not be read");
    case CellContent::Shows::Icon:
        break;
    }
    QString text = place;
    if (content.image.width > 0 && content.image.height > 0)
        text += QStringLiteral(", %1 x %2").arg(content.image.width).arg(content.image.height);
    if (const QString colours = coloursOf(content.image.bitCount); !colours.isEmpty())
        text += QStringLiteral(", ") + colours;
    return text;
}

IconCells::IconCells(std::unique_ptr<formats::IconList> icons) : icons_(std::move(icons))
{
}

bool IconCells::isSettled(int cell) const
{
    if (cell < 0 || cell >= count())
        return false;
    // A cell is settled by having an icon or by there being none left to try. With 5 icons of
    // which index 1 fails, the cells show 0, 2, 3 and 4, and cell 4 is settled as blank once
    // nextIcon_ is 5.
    return cell < static_cast<int>(fileIndexes_.size()) || nextIcon_ >= count();
}

bool IconCells::settle(int cell, int attempts)
{
    if (cell < 0 || cell >= count())
        return false;
    for (int tried = 0; !isSettled(cell) && tried < attempts; ++tried) {
        // The step is taken before the result is known, so a failing icon uses up an attempt and
        // is not tried again.
        const int index = nextIcon_++;
        const formats::ImageResult icon = icons_->icon(index);
        if (!icon)
            continue;
        fileIndexes_.push_back(index);
        keep(static_cast<int>(fileIndexes_.size()) - 1, icon.image);
    }
    return isSettled(cell);
}

int IconCells::fileIndex(int cell) const
{
    return cell >= 0 && cell < static_cast<int>(fileIndexes_.size())
               ? fileIndexes_[static_cast<std::size_t>(cell)]
               : -1;
}

QImage IconCells::picture(int cell)
{
    const int index = fileIndex(cell);
    if (index < 0)
        return {};
    const auto found = std::find_if(kept_.begin(), kept_.end(),
                                    [cell](const auto &kept) { return kept.first == cell; });
    if (found != kept_.end()) {
        // Moving the hit to the front keeps the others in order, so the last entry is the one
        // unused for longest, which keep drops.
        std::rotate(kept_.begin(), found, found + 1);
        return kept_.front().second;
    }
    // The icon was had once; read from the file again it is had again.
    const formats::ImageResult icon = icons_->icon(index);
    keep(cell, icon.image);
    return icon.image;
}

CellContent IconCells::content(int cell)
{
    if (!isSettled(cell))
        return {};
    const int index = fileIndex(cell);
    if (index < 0)
        return {CellContent::Shows::Blank, {}};
    CellContent content{CellContent::Shows::Icon, {}};
    const formats::StoredIconImages stored = icons_->storedImages(index);
    std::vector<formats::IconEntry> entries;
    for (const formats::StoredIconImage &image : stored.images)
        entries.push_back(image.entry);
    if (const int best = formats::bestIconEntry(entries); best >= 0)
        content.image = entries[static_cast<std::size_t>(best)];
    return content;
}

void IconCells::keep(int cell, const QImage &picture)
{
    if (static_cast<int>(kept_.size()) >= KeptPictures)
        kept_.pop_back();
    kept_.insert(kept_.begin(), {cell, picture});
}

} // namespace icons
