#pragma once

#include "common/colours.hpp"
#include "common/message.hpp"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <span>
#include <string_view>
#include <vector>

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

// A label with a click event (press and release inside it); a field that screen readers see as
// selected while it shows the selection.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
    bool m_selected = false;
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

// What a control row makes.
enum class ControlKind {
    Label,       // a text
    Field,       // a clickable text a view fills (ClickLabel)
    FramedLabel, // a text in a box frame
    Key,         // a keypad button without keyboard focus; element `index` of its key array when index >= 0
    Toggle,      // a tall narrow button without keyboard focus, its caption one character a line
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
// Gives a widget the name, place, font and accessible texts of its row.
void place(QWidget* widget, const ControlRow& row);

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

private:
    std::span<const ControlRow> m_rows;
    std::vector<QWidget*> m_widgets;
};

// Sets a label's colours from colour values; background 'transparent' leaves the parent showing.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent);

} // namespace calvenor::ui
