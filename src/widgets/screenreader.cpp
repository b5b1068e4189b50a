// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screenreader.hpp"

#include "widgets/accessibility.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// An object on the accessibility bus: the connection that serves it and its path.
struct AtSpiReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& out, const AtSpiReference& r) {
    out.beginStructure();
    out << r.service << r.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, AtSpiReference& r) {
    in.beginStructure();
    in >> r.service >> r.path;
    in.endStructure();
    return in;
}

} // namespace

Q_DECLARE_METATYPE(AtSpiReference)

namespace calvenor::ui {

namespace {

// Dynamic properties: a control's own description while an announcement stands in for it, and whether a
// button is expandable (and expanded).
constexpr const char* ownDescriptionProperty = "calvenorOwnDescription";
constexpr const char* expandedProperty = "calvenorExpanded";
constexpr const char* hiddenProperty = "calvenorHiddenFromReaders";

bool isSecret(const QObject* object) {
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal;
}

QString masked(const QString& text) {
    return QString(text.size(), QLatin1Char('*'));
}

// Qt 6.4's AT-SPI bridge sends a name or description change with the object in place of the new text,
// which screen readers cannot read out, and drops changes of the expanded, collapsed and selected states.
// These go out here as AT-SPI has them, on the bridge's own connection (named "a11y"); nothing while no
// screen reader listens.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
constexpr bool bridgeNeedsHelp = true;
#else
constexpr bool bridgeNeedsHelp = false;
#endif

bool sendAtSpiEvent(QAccessibleInterface* iface, const QString& member, const QString& kind, int detail,
                    const QVariant& data) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected() || !iface || !iface->isValid()) return false;
    const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");
    const QString path = iface->role() == QAccessible::Application
                             ? root
                             : QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
           << QVariant::fromValue(AtSpiReference{bus.baseService(), QDBusObjectPath(root)});
    return bus.send(signal);
}

// True when the event went out here in place of the bridge's.
bool sendForBridge(QAccessibleEvent* event) {
    if (!bridgeNeedsHelp || !QAccessible::isActive()) return false;
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged: {
        const bool name = event->type() == QAccessible::NameChanged;
        QAccessibleInterface* iface = event->accessibleInterface();
        return iface && sendAtSpiEvent(iface, QStringLiteral("PropertyChange"),
                                       name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"),
                                       0, iface->text(name ? QAccessible::Name : QAccessible::Description));
    }
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface) return false;
        const QAccessible::State now = iface->state();
        if (changed.expanded) sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("expanded"), now.expanded, 0);
        if (changed.collapsed) sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("collapsed"), now.collapsed, 0);
        if (changed.selected) sendAtSpiEvent(iface, QStringLiteral("StateChanged"), QStringLiteral("selected"), now.selected, 0);
        return false; // the bridge sends the others
    }
    default:
        return false;
    }
}

// Qt's line edits put the typed characters into their text events whatever the echo mode, and screen
// readers speak what a password box's events carry; those of a password box go out masked.
// The control the last focus event told of.
QPointer<QObject> announcedFocus;

// A line edit reached by Tab selects its text before Qt tells of its focus; a screen reader that hears
// of the selection first takes the focus as already told and says nothing of the box. Selection and
// caret events of the focus before its focus event go.
bool beforeItsFocusEvent(const QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        announcedFocus = event->object();
        return false;
    }
    if (event->type() != QAccessible::TextSelectionChanged && event->type() != QAccessible::TextCaretMoved)
        return false;
    QObject* object = event->object();
    return object && object == QApplication::focusWidget() && announcedFocus != object;
}

void updateHandler(QAccessibleEvent* event) {
    if (beforeItsFocusEvent(event) || sendForBridge(event)) return;
    std::unique_ptr<QAccessibleEvent> replacement;
    QObject* object = event->object();
    if (isSecret(object)) {
        switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            replacement =
                std::make_unique<QAccessibleTextInsertEvent>(object, e->changePosition(), masked(e->textInserted()));
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            replacement =
                std::make_unique<QAccessibleTextRemoveEvent>(object, e->changePosition(), masked(e->textRemoved()));
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            replacement = std::make_unique<QAccessibleTextUpdateEvent>(
                object, e->changePosition(), masked(e->textRemoved()), masked(e->textInserted()));
            break;
        }
        default:
            break;
        }
    }
    // Qt hands events to the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(replacement ? replacement.get() : event);
    QAccessible::installUpdateHandler(updateHandler);
}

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

// A control another one speaks for: named and described as ever, never on screen.
class HiddenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* hiddenAccessible(const QString&, QObject* object) {
    if (!object->isWidgetType() || !object->property(hiddenProperty).toBool()) return nullptr;
    return new HiddenAccessible(static_cast<QWidget*>(object), QAccessible::StaticText);
}

// An item of a menu that opens a submenu: what Qt's menu items are, and expandable (expanded while its
// submenu is open), so that a screen reader tells it from an item that acts at once.
class SubmenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SubmenuItemAccessible(QMenu* owner, QAction* action)
        : m_owner(owner)
        , m_action(action) {}

    bool isValid() const override { return m_owner && m_action && m_action->menu(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_owner ? m_owner->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* submenu = child(0);
        return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
    }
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
        s.focused = m_owner->activeAction() == m_action;
        s.disabled = !m_action->isEnabled();
        s.expandable = true;
        s.expanded = m_action->menu()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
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

QAccessibleInterface* submenuItemAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    if (!action->menu()) return nullptr;
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->menuAction() != action)
            return new SubmenuItemAccessible(menu, action);
    return nullptr; // an item of a menu bar: as Qt has it
}

// Drops the interface Qt made for `object` before it was marked, so that the next one is asked for anew.
void dropMadeInterface(QObject* object) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
    if (made) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface* expandableAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QPushButton") || !object->property(expandedProperty).isValid()) return nullptr;
    return new ExpandableAccessible(static_cast<QAbstractButton*>(object));
}

// Gives the controls that held an announcement their own descriptions back once the focus has moved on,
// when a screen reader no longer reads their changes out.
class AnnouncementReset : public QObject {
public:
    AnnouncementReset()
        : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, [](QWidget* old, QWidget*) {
            if (!old || !old->property(ownDescriptionProperty).isValid()) return;
            QTimer::singleShot(0, old, [w = QPointer<QWidget>(old)] {
                if (!w || w->hasFocus()) return;
                const QVariant own = w->property(ownDescriptionProperty);
                if (!own.isValid()) return;
                w->setProperty(ownDescriptionProperty, QVariant());
                w->setAccessibleDescription(own.toString());
            });
        });
    }
};

} // namespace

void installScreenReaderSupport() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    qDBusRegisterMetaType<AtSpiReference>();
    QAccessible::installUpdateHandler(updateHandler);
    QAccessible::installFactory(expandableAccessible);
    QAccessible::installFactory(hiddenAccessible);
    QAccessible::installFactory(submenuItemAccessible);
    new AnnouncementReset; // lives as long as the application
}

void announce(QWidget* window, const QString& text, const QWidget* except) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == except || focus->window() != window->window() || text.isEmpty()) return;
    if (!focus->property(ownDescriptionProperty).isValid())
        focus->setProperty(ownDescriptionProperty, focus->accessibleDescription());
    // The same words again are still a change: a screen reader reads every description change out.
    QString words = text;
    if (focus->accessibleDescription() == words) words += QLatin1Char(' ');
    focus->setAccessibleDescription(words);
}

void setOwnDescription(QWidget* widget, const QString& description) {
    if (widget->property(ownDescriptionProperty).isValid())
        widget->setProperty(ownDescriptionProperty, description);
    else if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

FocusReturn::FocusReturn(QWidget* parent)
    : m_window(parent ? parent->window() : nullptr)
    , m_focus(QApplication::focusWidget()) {
    if (m_focus && m_focus->window() != m_window) m_focus = nullptr;
}

FocusReturn::~FocusReturn() {
    const auto back = [window = m_window, focus = m_focus] {
        if (!window || !window->isVisible() || QApplication::activeModalWidget()) return;
        if (QApplication::activeWindow() != window) window->activateWindow();
        if (focus && !focus->hasFocus()) focus->setFocus(Qt::OtherFocusReason);
    };
    back();
    // Again once the box is gone from the screen: some window managers give the focus to none of the
    // program's windows when a box closes.
    if (m_window) QTimer::singleShot(0, m_window, back);
}

void startOnFirstItem(QMenu* menu, bool byKeyboard) {
    if (!byKeyboard) return;
    // Closed, the menu gives the keyboard back to a control whose Qt focus never moved: a screen reader
    // that followed the menu is told of the control again once its window is active again.
    QObject::connect(menu, &QMenu::aboutToHide, qApp, [focus = QPointer<QWidget>(QApplication::focusWidget())] {
        QTimer::singleShot(150, qApp, [focus] {
            if (!focus || !focus->hasFocus()) return;
            QAccessibleEvent event(focus.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        });
    });
    // Once the menu is on screen and its window has taken the keyboard.
    QTimer::singleShot(150, menu, [menu] {
        for (QAction* action : menu->actions())
            if (action->isEnabled() && !action->isSeparator()) {
                menu->setActiveAction(action);
                return;
            }
    });
}

bool contextMenuFromKeyboard() {
    return !(QGuiApplication::mouseButtons() & Qt::RightButton);
}

void makeExpandable(QAbstractButton* button) {
    button->setProperty(expandedProperty, false);
    // Qt makes a button's interface as its caption is set, before this: that one goes, the next is ours.
    dropMadeInterface(button);
}

void hideFromReaders(QWidget* widget) {
    widget->setProperty(hiddenProperty, true);
    dropMadeInterface(widget);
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
