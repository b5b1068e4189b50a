// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/controls.hpp"

#include "widgets/accessibility.hpp"
#include "widgets/clicklabel.hpp"
#include "widgets/colours.hpp"
#include "widgets/focus.hpp"
#include "widgets/look.hpp"
#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"
#include "widgets/twips.hpp"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace calvenor::ui {

namespace {

// Return and Enter on a focused button click it, as Space does.
class ReturnClicks : public QObject {
public:
    using QObject::QObject;

protected:
    // Sees the button's events before the button does; returning true keeps a handled key from it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space is left to the button, which clicks by itself when the key is released; a click
        // here as well would make two.
        if (key->key() == Qt::Key_Space || !isActivationKey(key)) return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// Shows every character of a password box as "*".
class MaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* makeLabel(const ControlRow& row, QWidget* parent) {
    // Each Field row gets a ClickLabel, which the unchecked cast in ControlSet::fields() relies
    // on.
    QLabel* label = row.kind == ControlKind::Field ? new ClickLabel(parent) : new QLabel(parent);
    label->setText(qs(row.text));
    // Keeps a text that looks like markup from being laid out as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.alignment);
    if (row.kind == ControlKind::FramedLabel) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    paintLabel(label, row.foreground, row.background, row.transparent);
    return label;
}

QPushButton* makeButton(const ControlRow& row, QWidget* parent) {
    const QString caption = qs(row.text);
    auto* button =
        new QPushButton(row.kind == ControlKind::Toggle ? stackedCaption(caption) : caption, parent);
    if (row.kind == ControlKind::Button) {
        QPalette face = button->palette();
        // The palette is passed along so that a system colour in the row can be resolved; only the
        // Button role changes.
        face.setColor(QPalette::Button, colourOf(row.background, face));
        button->setPalette(face);
    }
    // The button owns its filter, so the two go together.
    button->installEventFilter(new ReturnClicks(button));
    if (row.kind == ControlKind::Toggle) makeExpandable(button);
    if (row.kind == ControlKind::Toggle) button->setStyleSheet(QStringLiteral("padding: 0px"));
    // 0 is a valid element, so "none" is the row's default of -1, and such a button gets no
    // property.
    if (row.index >= 0) button->setProperty("index", row.index);
    return button;
}

QLineEdit* makeTextBox(const ControlRow& row, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    if (row.kind == ControlKind::PasswordBox) {
        auto* mask = new MaskStyle;
        // setStyle() does not take ownership, so the box is made the parent to delete the style
        // with it.
        mask->setParent(box);
        box->setStyle(mask);
        box->setEchoMode(QLineEdit::Password);
        // An interface made before the echo mode was set is not the password box's: the next is.
        dropMadeInterface(box);
    }
    return box;
}

} // namespace

// The break goes before each character but the first: "ABC" becomes "A", "B" and "C" on three
// lines with no empty line at the end. An empty caption stays empty.
QString stackedCaption(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i) out += QLatin1Char('\n');
        out += caption[i];
    }
    return out;
}

// Only the name may be null here. The accessible name is dereferenced to see whether it is empty,
// so it must point to a string.
void place(QWidget* widget, const ControlRow& row) {
    if (row.name) widget->setObjectName(QLatin1String(row.name));
    widget->setGeometry(twipsRect(row.x, row.y, row.w, row.h));
    if (row.points > 0) widget->setFont(songFont(row.points, row.bold));
    // Replaces the widget's own policy, so that a click no longer moves the focus to it; other
    // kinds keep the policy Qt gave them.
    if (takesTabFocus(row.kind)) widget->setFocusPolicy(Qt::TabFocus);
    if (*row.accessibleName) widget->setAccessibleName(qs(row.accessibleName));
    widget->setAccessibleDescription(qs(row.description));
}

// Both place() and ControlSet::tabStops() go by this answer, so the focus policy and the Tab chain
// agree on a kind.
bool takesTabFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::Field:
    case ControlKind::Key:
    case ControlKind::Toggle:
    case ControlKind::Panel:
        return true;
    default:
        return false;
    }
}

void chainTabOrder(std::span<QWidget* const> widgets) {
    // Each pair starts with the widget the last pair ended on: a, b, c gives (a, b), then (b, c).
    // Fewer than two widgets change nothing.
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QWidget* makeControl(const ControlRow& row, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::Field:
    case ControlKind::FramedLabel:
        widget = makeLabel(row, parent);
        break;
    case ControlKind::Key:
    case ControlKind::Toggle:
    case ControlKind::Button:
        widget = makeButton(row, parent);
        break;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
        widget = makeTextBox(row, parent);
        break;
    case ControlKind::Panel:
    case ControlKind::Line:
        // Returns before place(), which needs a widget; ControlSet keeps the null as the row's
        // entry.
        return nullptr;
    }
    place(widget, row);
    // A visible row is not shown here: it appears with its parent, while a hidden one stays away
    // until its view shows it.
    if (!row.visible) widget->hide();
    return widget;
}

// The set keeps a view of the rows and no copy, so the table must outlive it. Each row adds one
// entry, null ones included, so that an index means the same control in both members.
ControlSet::ControlSet(std::span<const ControlRow> rows, QWidget* parent)
    : m_rows(rows) {
    m_widgets.reserve(rows.size());
    for (const ControlRow& row : rows)
        m_widgets.push_back(makeControl(row, parent));
}

// For a panel's or a line's row this returns null without complaint; the typed form ends the
// program then, as its cast yields null too.
QWidget* ControlSet::part(int part) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].part == part) return m_widgets[i];
    qFatal("no control of part %d in the table", part);
}

std::vector<QWidget*> ControlSet::tabStops() const {
    std::vector<QWidget*> out;
    // The null check matters for panels: their kind is a Tab stop, but the set holds no widget for
    // them, so a view has to chain its own.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_widgets[i] && takesTabFocus(m_rows[i].kind)) out.push_back(m_widgets[i]);
    return out;
}

std::vector<ClickLabel*> ControlSet::fields() const {
    std::vector<ClickLabel*> out;
    // No null check is needed, since makeControl() returns a widget for each Field row.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == ControlKind::Field) out.push_back(static_cast<ClickLabel*>(m_widgets[i]));
    return out;
}

} // namespace calvenor::ui
