// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/submenuitem.hpp"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace calvenor::ui {

namespace {

// What Qt's menu items are, and expandable.
class SubmenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SubmenuItemAccessible(QMenu* owner, QAction* action)
        : m_owner(owner)
        , m_action(action) {}

    // Both pointers turn null when Qt destroys their object, and an action can lose its submenu.
    // The methods below that go through m_owner or m_action without a check count on this having
    // been true.
    bool isValid() const override { return m_owner && m_action && m_action->menu(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    int childCount() const override { return 1; }
    // The submenu is the one child, at index 0; any other index gives null. indexOfChild()
    // reverses this by comparing the objects behind the interfaces.
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == m_action->menu() ? 0 : -1;
    }
    // Tests the submenu's rectangle, not the item's own, and finds nothing when the submenu has no
    // interface.
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
    // actionGeometry() is relative to the menu, while accessibility wants screen coordinates: an
    // item at (0, 22) in a menu whose corner is at (300, 200) is reported at (300, 222).
    QRect rect() const override {
        const QRect r = m_owner->actionGeometry(m_action);
        return r.translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        QString name = m_action->text();
        return name.remove(QLatin1Char('&'));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !m_owner->isVisible() || !m_action->isVisible();
        // Focus follows the menu's highlighted item, as items are not widgets and hold no keyboard
        // focus of their own.
        s.focused = m_owner->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.expandable = true;
        s.expanded = m_action->menu()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: the action base lies at another address than the object's first base,
        // and the caller gets only a void pointer.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    // One action works both ways: an open submenu is hidden, otherwise the item becomes the active
    // one of its menu. Another action name or a disabled item changes nothing.
    void doAction(const QString& action) override {
        if (action != showMenuAction() || !m_action->isEnabled()) return;
        if (m_action->menu()->isVisible())
            m_action->menu()->hide();
        else
            m_owner->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> m_owner;
    QPointer<QAction> m_action;
};

} // namespace

// Null leaves the object to the other factories. The class name is compared first, which is what
// makes the static_cast sound.
QAccessibleInterface* submenuItemAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    if (!action->menu()) return nullptr;
    // The owner has to be a menu that lists the item. A submenu whose own menuAction() is this
    // action is passed over, or the item would become its own submenu's child.
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->menuAction() != action)
            return new SubmenuItemAccessible(menu, action);
    return nullptr; // an item of a menu bar
}

} // namespace calvenor::ui
