#pragma once

#include "common/colours.hpp"
#include "common/message.hpp"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <string_view>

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

// Shows messages as modal boxes titled "Calvenor" with one OK button.
class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent)
        : m_parent(parent) {}
    void show(Message m) override;

private:
    QWidget* m_parent;
};

// Places a top-level window in the middle of its screen.
void centre(QWidget* window);
// The quiet background picture behind a window's controls.
void paintBackground(QWidget* widget);

// One control of a window's layout table; positions and sizes in twips.
enum class ControlKind { Label, Field };
struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    double points;
    bool bold;
    ColourValue foreground;
    ColourValue background;
    bool transparent;
    const char* description;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
// Creates the control a table row describes; fields are clickable.
QLabel* makeControl(const ControlSpec& spec, QWidget* parent);

// Sets a label's colours from colour values; background 'transparent' leaves the parent showing.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent);

} // namespace calvenor::ui
