// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.hpp"

#include "widgets/clicklabel.hpp"
#include "widgets/screenreader.hpp"

#include <QFontMetrics>
#include <QKeySequence>
#include <QStyle>

namespace calvenor::ui {

namespace {

// A field as a screen reader sees it: read-only text the user selects, pressed as it is clicked. Its name
// says what it is and holds, in words; its text (for braille, flat review and reading by character) is
// what it shows.
class FieldAccessible : public ClickAccessible, public QAccessibleTextInterface {
public:
    explicit FieldAccessible(ClickLabel* field)
        : ClickAccessible(field, QAccessible::EditableText, [field] { field->click(); }) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field()->text();
        if (t == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ClickAccessible::state();
        s.readOnly = true;
        s.selectable = true;
        s.selected = field()->isSelected();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return ClickAccessible::interface_cast(t);
    }

    // The text interface: the shown text, no caret or selection of its own.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    // Where the field draws character `offset`, on the screen (flat review reads only text on screen).
    QRect characterRect(int offset) const override {
        const QString shown = field()->text();
        if (offset < 0 || offset >= shown.size()) return {};
        const QRect line = textLine();
        const QFontMetrics metrics = field()->fontMetrics();
        const int left = line.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect r(left, line.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), line.height());
        return r.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    const ClickLabel* field() const { return static_cast<const ClickLabel*>(widget()); }
    // The one line of text as the field aligns it in its contents, in its own coordinates.
    QRect textLine() const {
        const QFontMetrics metrics = field()->fontMetrics();
        const QSize size(metrics.horizontalAdvance(field()->text()), metrics.height());
        const int m = field()->margin();
        return QStyle::alignedRect(field()->layoutDirection(), field()->alignment(), size,
                                   field()->contentsRect().adjusted(m, m, -m, -m));
    }
};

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
    if (pressable()) names.prepend(pressAction());
    return names;
}

QStringList ClickAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction()) return {QKeySequence(Qt::Key_Space).toString()};
    return QAccessibleWidget::keyBindingsForAction(action);
}

void ClickAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        if (pressable()) m_click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

void dropMadeInterface(QObject* object) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void installAccessibleInterfaces(std::initializer_list<QAccessible::InterfaceFactory> factories) {
    QAccessible::installFactory(fieldAccessible);
    for (const QAccessible::InterfaceFactory factory : factories)
        QAccessible::installFactory(factory);
    installScreenReaderSupport();
}

} // namespace calvenor::ui
