// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colours.hpp"

#include <QLabel>
#include <QPalette>

namespace calvenor::ui {

// Turns colour values into QColor and puts them on labels: a system colour is looked up in the
// given palette, any other is split into red, green and blue.
QColor colourOf(ColourValue value, const QPalette& palette) {
    if (isSystemColour(value)) {
        switch (systemColourIndex(value)) {
        case 13:
            return palette.color(QPalette::Highlight);
        case 15:
            return palette.color(QPalette::Button);
        case 20:
            return palette.color(QPalette::Light);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent) {
    // Works on a copy, since both colours are looked up in the label's own palette.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colourOf(foreground, pal));
    // With `transparent` set, `background` is never read and the palette's Window colour stays.
    if (!transparent) pal.setColor(QPalette::Window, colourOf(background, pal));
    label->setPalette(pal);
    label->setAutoFillBackground(!transparent);
}

} // namespace calvenor::ui
