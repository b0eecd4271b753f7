/*
 * Adds a pop-up menu to its window's accessible children. listPopupMenu notes the menu in a
 * property of the window, windowFactory answers Qt with a WindowWithMenu for a widget that has
 * one, and that interface reads the property at each question.
 */
#include "platform/accessiblemenus.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char *MenuProperty = "tolvaroPopupMenu";

QMenu *popupOf(const QObject *window)
{
    if (!window)
        return nullptr;
    // A property never set, or set to null, comes out as null here, which means no menu.
    return qobject_cast<QMenu *>(window->property(MenuProperty).value<QObject *>());
}

// The window as any widget is told, with its pop-up menu after its controls.
class WindowWithMenu final : public QAccessibleWidget {
public:
    explicit WindowWithMenu(QWidget *window)
        : QAccessibleWidget(window, window->isWindow() ? QAccessible::Window : QAccessible::Client)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + (menu() ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        // With 3 controls the count is 4 and the menu is child 3.
        if (index == controls && menu())
            return QAccessible::queryAccessibleInterface(menu());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compared by the QMenu behind the interface, not by the interface's own address.
        if (child && menu() && child->object() == menu())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QMenu *menu() const { return popupOf(widget()); }
};

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    // Null leaves every widget without a listed menu to Qt's other factories.
    if (!object || !object->isWidgetType() || !popupOf(object))
        return nullptr;
    return new WindowWithMenu(static_cast<QWidget *>(object));
}

} // namespace

void listPopupMenu(QWidget *window, QMenu *menu)
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // A later call for the same window replaces the menu; the property does not own it.
    window->setProperty(MenuProperty, QVariant::fromValue<QObject *>(menu));
}

} // namespace platform
