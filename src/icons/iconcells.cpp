#include "icons/iconcells.h"

#include <algorithm>

namespace icons {

IconCells::IconCells(std::unique_ptr<formats::IconList> icons) : icons_(std::move(icons))
{
}

bool IconCells::isSettled(int cell) const
{
    if (cell < 0 || cell >= count())
        return false;
    return cell < static_cast<int>(fileIndexes_.size()) || nextIcon_ >= count();
}

bool IconCells::settle(int cell, int attempts)
{
    if (cell < 0 || cell >= count())
        return false;
    for (int tried = 0; !isSettled(cell) && tried < attempts; ++tried) {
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
        std::rotate(kept_.begin(), found, found + 1);
        return kept_.front().second;
    }
    // The icon was had once; read from the file again it is had again.
    const formats::ImageResult icon = icons_->icon(index);
    keep(cell, icon.image);
    return icon.image;
}

void IconCells::keep(int cell, const QImage &picture)
{
    if (static_cast<int>(kept_.size()) >= KeptPictures)
        kept_.pop_back();
    kept_.insert(kept_.begin(), {cell, picture});
}

} // namespace icons
