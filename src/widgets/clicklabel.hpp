// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/clickable.hpp"

#include <QLabel>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace calvenor::ui {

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
    ClickTracker m_clicks;
    bool m_selected = false;
};

} // namespace calvenor::ui
