// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"
#include "widgets/clicklabel.hpp"

#include <QString>
#include <QtGlobal>

#include <span>
#include <vector>

class QWidget;

namespace calvenor::ui {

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

// A place in twips: left, top, width, height.
struct Twips {
    int x, y, w, h;
};
constexpr Twips at(int x, int y, int w, int h) {
    return {x, y, w, h};
}

// One control of a view's table. Positions and sizes in twips; `part` tells the view which of its
// controls a row is, in the view's own numbering (0: none the view needs to find again). Tables build
// their rows with the builders below, each value named: field("s1", at(360, 480, 1095, 495)).font(15.75).
struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    double points = 0; // 0: the parent's font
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

    // The row with one value changed.
    constexpr ControlRow font(double size) const { return with(&ControlRow::points, size); }
    constexpr ControlRow boldFont(double size) const { return font(size).with(&ControlRow::bold, true); }
    constexpr ControlRow inColour(ColourValue c) const { return with(&ControlRow::foreground, c); }
    // A background of its own: the row no longer lets its parent show through.
    constexpr ControlRow onColour(ColourValue c) const {
        return with(&ControlRow::background, c).with(&ControlRow::transparent, false);
    }
    // A background colour kept for its kind's own use (a button's face) while the row stays transparent.
    constexpr ControlRow faceColour(ColourValue c) const { return with(&ControlRow::background, c); }
    constexpr ControlRow describedAs(const char* d) const { return with(&ControlRow::description, d); }
    constexpr ControlRow aligned(Qt::Alignment a) const { return with(&ControlRow::alignment, a); }
    constexpr ControlRow asPart(int p) const { return with(&ControlRow::part, p); }
    constexpr ControlRow element(int i) const { return with(&ControlRow::index, i); }
    constexpr ControlRow accessibleAs(const char* n) const { return with(&ControlRow::accessibleName, n); }
    constexpr ControlRow hidden() const { return with(&ControlRow::visible, false); }

private:
    template <class T, class V> constexpr ControlRow with(T ControlRow::*member, V value) const {
        ControlRow row = *this;
        row.*member = value;
        return row;
    }
};

// A row of a kind, named `name` (null: named by its view) and showing `text`.
constexpr ControlRow controlRow(ControlKind kind, const char* name, const char* text, Twips place) {
    return {name, kind, text, place.x, place.y, place.w, place.h};
}
constexpr ControlRow label(const char* name, const char* text, Twips place) {
    return controlRow(ControlKind::Label, name, text, place);
}
constexpr ControlRow framedLabel(const char* name, const char* text, Twips place) {
    return controlRow(ControlKind::FramedLabel, name, text, place);
}
constexpr ControlRow field(const char* name, Twips place) {
    return controlRow(ControlKind::Field, name, "", place);
}
constexpr ControlRow toggle(const char* name, const char* caption, Twips place) {
    return controlRow(ControlKind::Toggle, name, caption, place);
}
constexpr ControlRow button(const char* name, const char* caption, Twips place) {
    return controlRow(ControlKind::Button, name, caption, place);
}
constexpr ControlRow keyRow(const char* caption, Twips place) {
    return controlRow(ControlKind::Key, nullptr, caption, place);
}
constexpr ControlRow textBox(const char* name, Twips place) {
    return controlRow(ControlKind::TextBox, name, "", place);
}
constexpr ControlRow passwordBox(const char* name, Twips place) {
    return controlRow(ControlKind::PasswordBox, name, "", place);
}
constexpr ControlRow panel(const char* name, Twips place) {
    return controlRow(ControlKind::Panel, name, "", place);
}
constexpr ControlRow line(const char* name, Twips place) {
    return controlRow(ControlKind::Line, name, "", place);
}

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

} // namespace calvenor::ui
