// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"
#include "common/message.hpp"

#include <QAccessibleWidget>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

class QKeyEvent;
class QPainter;
class QPalette;
class QWidget;

namespace calvenor::ui {

// Twips to device-independent pixels (15 twips a pixel at 96 dpi).
constexpr int px(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}
inline QRect twipsRect(int x, int y, int w, int h) {
    return {px(x), px(y), px(w), px(h)};
}

// A colour value; system colours come from the palette (15 button face, 20 light, 13 highlight).
QColor colourOf(ColourValue value, const QPalette& palette);

// "宋体" at the given size: the installed Song-style CJK font that stands for it, looked up once.
QFont songFont(double pointSize, bool bold = false);
// Registers the substitutes for "宋体"; call once before the first window.
void installFontSubstitutes();
// The style and palette every window uses.
void installLook();

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A label with a click event (press and release inside it, or Space, Return or Enter while it has the
// focus); a field that screen readers see as selected while it shows the selection. It shows a focus
// rectangle only while it has keyboard focus.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // What a click does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    bool m_selected = false;
};

// A key that activates a focused control as a click does: Space, Return or Enter without modifiers
// (the keypad's Enter included), not repeated.
bool isActivationKey(const QKeyEvent* event);
// Outlines `widget` inside its edge, `width` pixels wide, in a shade of the highlight colour that stands
// out from `behind`, while it has keyboard focus (reached by Tab, Shift+Tab or a shortcut in its window);
// nothing otherwise.
void paintKeyboardFocus(QWidget* widget, QPainter& painter, const QColor& behind, int width = 1);

// The accessible side of a control that takes clicks: the press action does what a click does, and is
// offered while the control is enabled and shown.
class ClickAccessible : public QAccessibleWidget {
public:
    ClickAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> click);

    QStringList actionNames() const override;
    QStringList keyBindingsForAction(const QString& action) const override;
    void doAction(const QString& action) override;

private:
    bool pressable() const;

    std::function<void()> m_click;
};

// Shows messages as modal boxes titled "Calvenor" with one OK button, each box named `objectName`.
class MessageBoxSink : public MessageSink {
public:
    MessageBoxSink(QWidget* parent, const char* objectName)
        : m_parent(parent)
        , m_objectName(objectName) {}
    void show(Message m) override;

private:
    QWidget* m_parent;
    const char* m_objectName;
};

// The quiet background picture behind a window's controls.
void paintBackground(QWidget* widget);

// What a control row makes. Fields, keys, toggles and panels take the focus from Tab and Shift+Tab
// only, never from a click; buttons and text boxes take it from clicks too.
enum class ControlKind {
    Label,       // a text
    Field,       // a clickable text a view fills (ClickLabel)
    FramedLabel, // a text in a box frame
    Key,         // a keypad button; element `index` of its key array when index >= 0
    Toggle,      // a tall narrow button, its caption one character a line
    Button,      // a push button on the face colour `background`
    TextBox,     // a one-line text box
    PasswordBox, // a text box that shows every character as "*"
    Panel,       // a surface its view makes and draws on; the builder only places it
    Line,        // a line its parent draws, from (x, y) by (w, h); no widget
};

// One control of a view's table. Positions and sizes in twips; `part` tells the view which of its
// controls a row is, in the view's own numbering (0: none the view needs to find again).
struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    double points; // 0: the parent's font
    bool bold = false;
    ColourValue foreground = colour::black;
    ColourValue background = colour::white;
    bool transparent = true;
    const char* description = "";
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int part = 0;
    int index = -1;
    const char* accessibleName = ""; // empty: a text's name is its text
    bool visible = true;
};

// A tall narrow button's caption: one character a line.
QString stackedCaption(const QString& caption);

// Creates the control a row describes; null for a line and a panel.
QWidget* makeControl(const ControlRow& row, QWidget* parent);
// Gives a widget the name, place, font, focus policy and accessible texts of its row.
void place(QWidget* widget, const ControlRow& row);
// Whether a row's control is a stop of its window's Tab chain.
bool takesTabFocus(ControlKind kind);
// Puts the widgets into the Tab chain in this order, one after the other.
void chainTabOrder(std::span<QWidget* const> widgets);

// The controls of one table, made in table order.
class ControlSet {
public:
    ControlSet(std::span<const ControlRow> rows, QWidget* parent);

    // The control of the first row of a part. A part the table lacks, or of another type, is a fault in
    // the table: it ends the program rather than leave a window with a control missing.
    QWidget* part(int part) const;
    template <class Widget> Widget* part(int p) const {
        auto* w = qobject_cast<Widget*>(part(p));
        if (!w) qFatal("the control of part %d is no %s", p, Widget::staticMetaObject.className());
        return w;
    }
    // The fields, in table order.
    std::vector<ClickLabel*> fields() const;
    // The controls that are Tab stops, in table order.
    std::vector<QWidget*> tabStops() const;

private:
    std::span<const ControlRow> m_rows;
    std::vector<QWidget*> m_widgets;
};

// Sets a label's colours from colour values; background 'transparent' leaves the parent showing.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent);

} // namespace calvenor::ui
