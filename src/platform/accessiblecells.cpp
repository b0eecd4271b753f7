/*
 * Gives painted cells accessible objects of their own, though no widget stands behind them.
 * describeCells hangs the groups on the surface as a property, and surfaceFactory answers Qt with
 * a SurfaceInterface for a widget that has it. That interface makes a CellInterface when a cell is
 * first asked for and keeps its id. Cells are numbered through all groups in one run, and each
 * question goes back to the group's callbacks, so the answers follow what the surface shows now.
 */
#include "platform/accessiblecells.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr const char *CellsProperty = "tolvaroAccessibleCells";

// The groups of one surface; a child of it, so it goes with it.
class CellGroups final : public QObject {
public:
    explicit CellGroups(QObject *parent) : QObject(parent) {}

    // The order sets the cell numbers, so a group added at the end leaves the earlier cells'
    // numbers alone.
    std::vector<AccessibleCells> groups;

    int total() const
    {
        // Counted afresh at each call, since a group's count may change; a missing callback or a
        // negative count adds nothing.
        int n = 0;
        for (const AccessibleCells &g : groups)
            n += g.count ? std::max(0, g.count()) : 0;
        return n;
    }

    // The group and the index inside it of a cell counted over all groups.
    std::pair<const AccessibleCells *, int> locate(int flat) const
    {
        if (flat < 0)
            return {nullptr, 0};
        // With groups of 3 and 5 cells, flat 4 is past the first group, becomes 4 - 3 = 1 and
        // names cell 1 of the second. The pointer returned holds only until a group is added.
        for (const AccessibleCells &g : groups) {
            const int n = g.count ? std::max(0, g.count()) : 0;
            if (flat < n)
                return {&g, flat};
            flat -= n;
        }
        return {nullptr, 0};
    }
};

CellGroups *groupsOf(const QObject *object)
{
    if (!object)
        return nullptr;
    const QVariant v = object->property(CellsProperty);
    // The cast relies on describeCells alone setting this property, and with a CellGroups.
    return v.isValid() ? static_cast<CellGroups *>(v.value<QObject *>()) : nullptr;
}

// One cell, known by its surface and its number over all groups. It stores neither text nor place,
// and the QPointer turns null when the surface goes, after which the methods give empty answers.
class CellInterface final : public QAccessibleInterface {
public:
    CellInterface(QWidget *surface, int index) : surface_(surface), index_(index) {}

    bool isValid() const override
    {
        // A cell stops being valid when the groups shrink to its number or below.
        const CellGroups *g = groupsOf(surface_);
        return g && index_ < g->total();
    }
    // No QObject stands for a cell, which is why SurfaceInterface registers the interface itself
    // and keeps its id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return surface_ ? surface_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return surface_ ? QAccessible::queryAccessibleInterface(surface_) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const auto [group, i] = located();
        return group && group->text ? group->text(i) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const auto [group, i] = located();
        if (!group || !group->place)
            return {};
        const QRect place = group->place(i);
        // A group was found, so surface_ is not null here. Only the corner needs mapping, as the
        // move to screen coordinates leaves the size alone.
        return {surface_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !surface_ || !surface_->isVisible();
        return s;
    }

private:
    std::pair<const AccessibleCells *, int> located() const
    {
        const CellGroups *g = groupsOf(surface_);
        return g ? g->locate(index_) : std::pair<const AccessibleCells *, int>{nullptr, 0};
    }

    QPointer<QWidget> surface_;
    int index_;
};

// The surface itself: its controls first, as any widget has them, then the cells.
class SurfaceInterface final : public QAccessibleWidget {
public:
    explicit SurfaceInterface(QWidget *surface) : QAccessibleWidget(surface, QAccessible::Client) {}
    ~SurfaceInterface() override
    {
        // The cells were registered by child(), and Qt keeps them until they are deleted by id.
        for (const auto &[index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would delete the same ids a second time.
    SurfaceInterface(const SurfaceInterface &) = delete;
    SurfaceInterface &operator=(const SurfaceInterface &) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + cellCount(); }

    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        // With 2 controls, child 5 is cell 3.
        const int cell = index - controls;
        if (cell >= cellCount())
            return nullptr;
        const auto found = cells_.find(cell);
        if (found != cells_.end())
            return QAccessible::accessibleInterface(found->second);
        // Registering hands the object to Qt's cache; the id kept here makes later calls return
        // the same object for the same cell.
        auto *made = new CellInterface(widget(), cell);
        cells_[cell] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The map holds cell numbers, not child indexes, so the present number of controls is
        // added; cells keep their keys if controls come or go.
        for (const auto &[index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child)
                return QAccessibleWidget::childCount() + index;
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QAccessibleInterface *control = QAccessibleWidget::childAt(x, y))
            return control;
        const CellGroups *g = groupsOf(widget());
        if (!g)
            return nullptr;
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // Cells in the groups already passed. A group without a place callback cannot be hit but
        // still counts, or the numbers after it would no longer agree with locate().
        int flat = 0;
        for (const AccessibleCells &group : g->groups) {
            const int n = group.count ? group.count() : 0;
            for (int i = 0; i < n && group.place; ++i)
                if (group.place(i).contains(local))
                    return child(QAccessibleWidget::childCount() + flat + i);
            flat += std::max(0, n);
        }
        return nullptr;
    }

private:
    int cellCount() const
    {
        const CellGroups *g = groupsOf(widget());
        return g ? g->total() : 0;
    }

    // Cell number to registered id, for cells asked for so far; mutable because child() is const.
    mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface *surfaceFactory(const QString &, QObject *object)
{
    // Qt offers this factory other objects too; null leaves them to the next factory. The widget
    // test also makes the cast below valid.
    if (!object || !object->isWidgetType() || !groupsOf(object))
        return nullptr;
    return new SurfaceInterface(static_cast<QWidget *>(object));
}

} // namespace

void describeCells(QWidget *surface, AccessibleCells cells)
{
    // The factory is installed once, by the first call, however many surfaces are described.
    static const bool installed = [] {
        QAccessible::installFactory(surfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    CellGroups *groups = groupsOf(surface);
    if (!groups) {
        groups = new CellGroups(surface);
        // This property is what surfaceFactory looks for; without it the surface would get an
        // ordinary widget's interface.
        surface->setProperty(CellsProperty, QVariant::fromValue<QObject *>(groups));
    }
    groups->groups.push_back(std::move(cells));
}

} // namespace platform
