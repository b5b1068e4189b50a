// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/passwordtext.hpp"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace calvenor::ui {

namespace {

class PasswordTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PasswordTextAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return masked();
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
    QString text(int start, int end) const override { return masked().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    // Where the box draws the mask character `offset`, on the screen.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        QStyleOptionFrame option;
        option.initFrom(box());
        const QRect contents = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
        const QFontMetrics metrics = box()->fontMetrics();
        const QString shown = masked();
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
    QString masked() const { return QString(box()->text().size(), QLatin1Char('*')); }
};

} // namespace

QAccessibleInterface* passwordTextAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* box = static_cast<QLineEdit*>(object);
    if (box->echoMode() != QLineEdit::Password) return nullptr;
    return new PasswordTextAccessible(box);
}

} // namespace calvenor::ui
