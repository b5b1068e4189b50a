// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/expandable.hpp"

#include "widgets/accessibility.hpp"

#include <QAbstractButton>
#include <QAccessible>

namespace calvenor::ui {

namespace {

// Whether a button is expandable (the property is there) and expanded (its value).
constexpr const char* expandedProperty = "calvenorExpanded";

// An expandable button: pressed as it is clicked, expandable, expanded as its window says.
class ExpandableAccessible : public ClickAccessible {
public:
    explicit ExpandableAccessible(QAbstractButton* button)
        : ClickAccessible(button, QAccessible::Button, [button] { button->click(); }) {}
    QAccessible::State state() const override {
        QAccessible::State s = ClickAccessible::state();
        s.expandable = true;
        s.expanded = widget()->property(expandedProperty).toBool();
        s.collapsed = !s.expanded;
        return s;
    }
};

} // namespace

QAccessibleInterface* expandableAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QPushButton") || !object->property(expandedProperty).isValid()) return nullptr;
    return new ExpandableAccessible(static_cast<QAbstractButton*>(object));
}

void makeExpandable(QAbstractButton* button) {
    button->setProperty(expandedProperty, false);
    // Qt makes a button's interface as its caption is set, before this: that one goes, the next is ours.
    dropMadeInterface(button);
}

void setExpanded(QAbstractButton* button, bool expanded) {
    if (button->property(expandedProperty).toBool() == expanded) return;
    button->setProperty(expandedProperty, expanded);
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace calvenor::ui
