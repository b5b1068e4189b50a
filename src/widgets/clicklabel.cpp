// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/clicklabel.hpp"

#include "widgets/focus.hpp"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace calvenor::ui {

void ClickLabel::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    m_clicks.press(event);
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_clicks.release(event, this);
    QLabel::mouseReleaseEvent(event);
    if (click) this->click();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (ClickTracker::clicks(event)) {
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

// Drawn the way a plain-text label without focus draws itself: a label that takes focus would lay its
// text out as a rich-text document instead, a pixel lower. Fields have no indent.
void ClickLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    const int m = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m), flags, option.palette, isEnabled(),
                          text(), foregroundRole());
    paintKeyboardFocus(this, painter, palette().color(backgroundRole()));
}

} // namespace calvenor::ui
