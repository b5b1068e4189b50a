// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.hpp"

#include "widgets/clicklabel.hpp"
#include "widgets/screenreader.hpp"

#include <QKeySequence>

namespace calvenor::ui {

namespace {

// A field as a screen reader sees it: its current text as the name, like any label, selectable, and
// pressed as it is clicked.
class FieldAccessible : public ClickAccessible {
public:
    // The press action calls ClickLabel::click(), as a mouse click or an activation key does, so
    // each of them ends in the same clicked() signal.
    explicit FieldAccessible(ClickLabel* field)
        : ClickAccessible(field, QAccessible::StaticText, [field] { field->click(); }) {}

    QString text(QAccessible::Text t) const override {
        // A name set on the field wins; only without one does the label's own text stand in.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ClickAccessible::state();
        s.selectable = true;
        // Read afresh at each call: ClickLabel::setSelected() stores its flag before it raises the
        // change event, so whoever asks in answer to that event gets the new value.
        s.selected = field()->isSelected();
        return s;
    }

private:
    const ClickLabel* field() const { return static_cast<const ClickLabel*>(widget()); }
};

// Qt asks with the name of the object's class and then with those of its bases, so the exact
// comparison serves subclasses of ClickLabel too. Null leaves the object to other factories.
QAccessibleInterface* fieldAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        return new FieldAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickAccessible::ClickAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> click)
    : QAccessibleWidget(widget, role)
    , m_click(std::move(click)) {}

// Only what a mouse could click is pressed: an enabled control on screen.
bool ClickAccessible::pressable() const {
    return widget()->isEnabled() && widget()->isVisible();
}

QStringList ClickAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Worked out at each call, so the press comes and goes as the control is enabled, disabled,
    // shown or hidden.
    if (pressable()) names.prepend(pressAction());
    return names;
}

QStringList ClickAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction()) return {QKeySequence(Qt::Key_Space).toString()};
    return QAccessibleWidget::keyBindingsForAction(action);
}

void ClickAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // Asked again here, since a reader may act on a list of names it got before the control
        // was disabled or hidden.
        if (pressable()) m_click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

void dropMadeInterface(QObject* object) {
    // The query returns the cached interface or makes one. Qt's cache owns it, so it is deleted
    // through its id, which also clears the cache entry.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void installAccessibleInterfaces(std::initializer_list<QAccessible::InterfaceFactory> factories) {
    QAccessible::installFactory(fieldAccessible);
    // Qt tries the factory installed last first, so for the same class name a given factory comes
    // before fieldAccessible.
    for (const QAccessible::InterfaceFactory factory : factories)
        QAccessible::installFactory(factory);
    installScreenReaderSupport();
}

} // namespace calvenor::ui
