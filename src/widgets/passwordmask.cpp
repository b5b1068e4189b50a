// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/passwordmask.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace calvenor::ui {

namespace {

bool isSecret(const QObject* object) {
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal;
}

QString masked(const QString& text) {
    return QString(text.size(), QLatin1Char('*'));
}

// A password box's text as a screen reader gets it: what the box shows, a star for each character.
class PasswordTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PasswordTextAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return stars();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.passwordEdit = true;
        s.selectableText = true;
        s.readOnly = box()->isReadOnly();
        s.editable = !box()->isReadOnly();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box()->hasSelectedText()) return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return stars().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    // Where the box draws the mask character `offset`, on the screen.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        QStyleOptionFrame option;
        option.initFrom(box());
        const QRect contents = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
        const QFontMetrics metrics = box()->fontMetrics();
        const QString shown = stars();
        const int left =
            contents.left() + box()->textMargins().left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect r(left, contents.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                      contents.height());
        return r.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    QString stars() const { return masked(box()->text()); }
};

} // namespace

std::unique_ptr<QAccessibleEvent> maskedForReaders(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (!isSecret(object)) return nullptr;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        return std::make_unique<QAccessibleTextInsertEvent>(object, e->changePosition(), masked(e->textInserted()));
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        return std::make_unique<QAccessibleTextRemoveEvent>(object, e->changePosition(), masked(e->textRemoved()));
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        return std::make_unique<QAccessibleTextUpdateEvent>(object, e->changePosition(), masked(e->textRemoved()),
                                                            masked(e->textInserted()));
    }
    default:
        return nullptr;
    }
}

QAccessibleInterface* passwordTextAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* box = static_cast<QLineEdit*>(object);
    if (box->echoMode() != QLineEdit::Password) return nullptr;
    return new PasswordTextAccessible(box);
}

} // namespace calvenor::ui
