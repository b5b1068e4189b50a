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

} // namespace calvenor::ui
