// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/focus.hpp"

#include <QColor>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace calvenor::ui {

// Decides which key presses count as a click and draws the outline that marks keyboard focus.
bool isActivationKey(const QKeyEvent* event) {
    const int key = event->key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void paintKeyboardFocus(QWidget* widget, QPainter& painter, const QColor& behind, int width) {
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    const QColor highlight = widget->palette().color(QPalette::Highlight);
    // Grey runs from 0 to 255: a white background (255) gets a darker highlight, a black one (0) a
    // lighter one.
    const QColor ring = qGray(behind.rgb()) > 128 ? highlight.darker(150) : highlight.lighter(150);
    const QRect r = widget->rect();
    painter.fillRect(r.x(), r.y(), r.width(), width, ring);
    // QRect::bottom() is the last row inside, hence the + 1: at height 20 and width 2, the strip
    // starts at 18 and covers 18 and 19.
    painter.fillRect(r.x(), r.bottom() - width + 1, r.width(), width, ring);
    painter.fillRect(r.x(), r.y(), width, r.height(), ring);
    painter.fillRect(r.right() - width + 1, r.y(), width, r.height(), ring);
}

} // namespace calvenor::ui
