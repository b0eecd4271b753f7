#pragma once
// The chop tool's cut lists: the column edges and the row edges of the grid
// a picture is cut into, and what a click on the picture does to them.

#include "platform/services.h"

#include <QList>
#include <QString>

#include <optional>

namespace imagetools {

// At most 24 cuts a direction: 25 segments in a row or a column.
inline constexpr int MaxCutEntries = 25;

// A vertical cut (left button) edits the column list, a horizontal cut (any
// other button) the row list.
enum class CutAxis { Columns, Rows };

// A message the window shows in a message box.
struct ChopMessage {
    QString text;
    QString caption;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
};

// An ascending list of 1 to 25 edges whose last entry is the picture's
// width (or height); segment i (from 0) spans the pixels from the edge before
// it (0 for the first) up to but not including edge i.
class CutList {
public:
    explicit CutList(int extent = 1) { reset(extent); }

    // One segment: the list [extent].
    void reset(int extent);

    const QList<int> &edges() const { return edges_; }
    int extent() const { return edges_.last(); }
    int segmentCount() const { return static_cast<int>(edges_.size()); }
    int segmentStart(int index) const { return index == 0 ? 0 : edges_[index - 1]; }
    int segmentEnd(int index) const { return edges_[index]; }
    int segmentLength(int index) const { return segmentEnd(index) - segmentStart(index); }

    enum class Change {
        Added,
        Removed,
        Full,   // a new cut on a list of 25 entries: refused
        Ignored // a cut at 0, at the extent or beyond: it would leave no pixels
    };
    // A click at position: removes the cut there, or else adds one.
    Change toggle(int position);

private:
    QList<int> edges_;
};

// Both lists of a picture.
struct ChopCuts {
    CutList columns;
    CutList rows;

    ChopCuts() = default;
    ChopCuts(int width, int height) : columns(width), rows(height) {}
    void reset(int width, int height);

    CutList &list(CutAxis axis) { return axis == CutAxis::Columns ? columns : rows; }
    const CutList &list(CutAxis axis) const { return axis == CutAxis::Columns ? columns : rows; }
    int imageCount() const { return columns.segmentCount() * rows.segmentCount(); }
};

// What a release at position did: the change, the status text of the image
// count, and the message to show when the list was full.
struct CutOutcome {
    CutList::Change change = CutList::Change::Ignored;
    QString imageCountText; // empty when the status panel keeps its text
    std::optional<ChopMessage> message;
};
CutOutcome applyCut(ChopCuts &cuts, CutAxis axis, int position);

// "Image Count " and the number of segments, for the status bar.
QString imageCountText(int count);
// The refusal of a cut on a full list.
ChopMessage cutsFullMessage(CutAxis axis);

} // namespace imagetools
