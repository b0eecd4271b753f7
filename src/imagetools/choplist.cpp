/*
 * Keeps the sorted edges that cut a picture into a grid and turns one click into a change of them.
 * applyCut picks the list by axis, toggles the position there and answers with a new count text, a
 * refusal or nothing. The picture's size stays the last edge throughout, and the search in toggle
 * relies on that.
 */
#include "imagetools/choplist.h"

#include <algorithm>

namespace imagetools {

void CutList::reset(int extent)
{
    edges_ = {std::max(extent, 1)};
}

CutList::Change CutList::toggle(int position)
{
    // A cut at 0 would make the first segment empty, one at the extent would
    // take away the last edge, which must stay the picture's size.
    if (position <= 0 || position >= extent())
        return Change::Ignored;
    // The last edge is greater than position here, so the search finds an entry that can be read.
    // With edges 100, 200, 300, position 150 finds 200 and goes in before it, which keeps the
    // order.
    const auto at = std::lower_bound(edges_.begin(), edges_.end(), position);
    if (*at == position) {
        edges_.erase(at);
        return Change::Removed;
    }
    // Tested after the removal, so a full list can still lose a cut.
    if (edges_.size() >= MaxCutEntries)
        return Change::Full;
    edges_.insert(at, position);
    return Change::Added;
}

void ChopCuts::reset(int width, int height)
{
    columns.reset(width);
    rows.reset(height);
}

QString imageCountText(int count)
{
    return QStringLiteral("Image Count ") + QString::number(count);
}

ChopMessage cutsFullMessage(CutAxis axis)
{
    return {axis == CutAxis::Columns ? QStringLiteral("Column cuts maximum reached")
                                     : QStringLiteral("Row cuts maximum reached"),
            QStringLiteral("Cut ignored"), platform::MessageButtons::Ok};
}

CutOutcome applyCut(ChopCuts &cuts, CutAxis axis, int position)
{
    CutOutcome outcome;
    outcome.change = cuts.list(axis).toggle(position);
    switch (outcome.change) {
    case CutList::Change::Added:
    case CutList::Change::Removed:
        outcome.imageCountText = imageCountText(cuts.imageCount());
        break;
    case CutList::Change::Full:
        outcome.message = cutsFullMessage(axis);
        break;
    case CutList::Change::Ignored:
        break;
    }
    return outcome;
}

} // namespace imagetools
