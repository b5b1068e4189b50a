// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/quadraticmodel.hpp"
#include "widgets/clickable.hpp"
#include "widgets/controls.hpp"

#include <QImage>
#include <QWidget>

class QAccessibleInterface;
class QLabel;

namespace calvenor {

// The graph panel: a black surface showing the window model's drawing from a backing image at the
// screen's device pixel ratio (kept while the panel is covered, dropped when it is hidden or erased), with
// the blue axes and the value labels above it. While it shows a curve, hovering reads the curve off in a
// tooltip; its context menu copies the panel as shown.
class GraphPanel : public QWidget {
    Q_OBJECT
public:
    explicit GraphPanel(QuadraticModel& model, QWidget* parent = nullptr);

    // Shows the model's graph state: visibility, axis value labels, the vertex label, and erases the
    // image when the model hid and showed the panel.
    void mirror();
    // The click handler: the window model draws into the image; then the panel mirrors it.
    void draw();
    // What a click on the panel does (also Space, Return or Enter while it has the focus, and a screen
    // reader's press action).
    void click() { emit clicked(); }

    // The child label named `Label<number>`.
    QLabel* label(int number) const;
    // The drawing, in device pixels; null while nothing is held (hidden, or erased and not yet painted).
    const QImage& image() const { return m_image; }
    // What a tooltip at `pos` (panel pixels) shows: the model's read-out while a curve is shown, else empty.
    QString readout(QPointF pos) const;
    // "复制图像": the panel as shown, labels included, onto the clipboard at device resolution.
    void copyImage();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void erase();
    void prepareImage();
    PanelMapping mapping() const;
    // What a screen reader hears of a drawn curve: the axes' ends, the vertex, the real roots on the panel.
    QString drawnText() const;

    QuadraticModel& m_model;
    QImage m_image;
    unsigned m_erasures = 0;
    ui::ClickTracker m_clicks;
    ui::ControlSet m_controls;
    bool m_curveShown = false; // drawn since the image was last erased
    bool m_copying = false;    // painting for copyImage()
};

// The panel as a screen reader sees it; a factory for QAccessible::installFactory.
QAccessibleInterface* graphPanelAccessible(const QString& className, QObject* object);

} // namespace calvenor
