// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/graphpanel.hpp"

#include "common/colours.hpp"
#include "widgets/accessibility.hpp"
#include "widgets/clickable.hpp"
#include "widgets/colours.hpp"
#include "widgets/controls.hpp"
#include "widgets/focus.hpp"
#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"
#include "widgets/twips.hpp"
#include "widgets/windowsystem.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace calvenor {

namespace {

constexpr int panelTwips = 5896;
// Side of the square panel in device-independent pixels; the image and the mappings multiply it by
// the device pixel ratio.
constexpr int panelPixels = ui::px(panelTwips);

using ui::at;
using ui::ControlKind;
using ui::ControlRow;
using ui::label;
using ui::line;
using ui::panel;

// The labels the panel fills in.
enum Part : int { UpperY = 1, RightX, LeftX, LowerY, Vertex };

constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
constexpr ColourValue blue = colour::blue;
constexpr ColourValue black = colour::black;

// The panel itself, in twips within the window's client area, then its children, in twips within the
// panel: the axes it draws and the labels above them.
constexpr ControlRow controls[] = {
    panel("Pr11", at(6480, 120, panelTwips, panelTwips))
        .onColour(black)
        .describedAs("函数图象面板，单击绘制抛物线")
        .aligned(left)
        .accessibleAs("函数图象"),
    line("Line1", at(0, 2948, 5896, 0)).inColour(blue).faceColour(black).describedAs("x 轴"),
    line("Line2", at(2948, 0, 0, 5896)).inColour(blue).faceColour(black).describedAs("y 轴"),
    label("Label18", "0", at(2760, 3000, 375, 375))
        .boldFont(12)
        .inColour(blue)
        .faceColour(black)
        .describedAs("原点")
        .aligned(left),
    label("Label14", "100", at(480, 0, 2415, 255))
        .boldFont(12)
        .inColour(blue)
        .faceColour(black)
        .describedAs("y 轴上端值")
        .aligned(right)
        .asPart(UpperY),
    label("Label15", "100", at(3480, 3000, 2415, 255))
        .boldFont(12)
        .inColour(blue)
        .faceColour(black)
        .describedAs("x 轴右端值")
        .aligned(right)
        .asPart(RightX),
    label("Label16", "-100", at(0, 3000, 2415, 255))
        .boldFont(12)
        .inColour(blue)
        .faceColour(black)
        .describedAs("x 轴左端值")
        .aligned(left)
        .asPart(LeftX),
    label("Label17", "-100", at(480, 5520, 2415, 255))
        .boldFont(12)
        .inColour(blue)
        .faceColour(black)
        .describedAs("y 轴下端值")
        .aligned(right)
        .asPart(LowerY),
    label("Label12", "▁", at(2970, -120, 375, 375))
        .font(9)
        .inColour(blue)
        .faceColour(black)
        .describedAs("y 轴上端标记")
        .aligned(left),
    label("Label13", "▁", at(3000, 5640, 375, 375))
        .font(9)
        .inColour(blue)
        .faceColour(black)
        .describedAs("y 轴下端标记")
        .aligned(left),
    label("Label10", "▕", at(-120, 2760, 375, 375))
        .font(9)
        .inColour(blue)
        .faceColour(black)
        .describedAs("x 轴左端标记")
        .aligned(left),
    label("Label11", "▕", at(5640, 2760, 375, 375))
        .font(9)
        .inColour(blue)
        .faceColour(black)
        .describedAs("x 轴右端标记")
        .aligned(left),
    label("Label19", "", at(2938, 2948, 1935, 495))
        .boldFont(12)
        .inColour(colour::red)
        .faceColour(black)
        .describedAs("顶点坐标")
        .aligned(left)
        .asPart(Vertex)
        .hidden(),
};

// Panel units of a position in twips: x −100 at the left edge to 100 at the right, y 100 at the top.
double unitsX(int twips) {
    // The axis lines sit at 2948, half of panelTwips, so -100 + 2948 * 200 / 5896 gives 0. The
    // literal 200.0 keeps the division from truncating to whole units.
    return -100 + twips * 200.0 / panelTwips;
}
double unitsY(int twips) {
    return 100 - twips * 200.0 / panelTwips;
}

} // namespace

// A drawing surface whose press action draws, as a click does.
QAccessibleInterface* graphPanelAccessible(const QString& className, QObject* object) {
    // Returning null lets Qt ask the other installed factories. The name check is also what makes
    // the static_cast below valid.
    if (className != QLatin1String(GraphPanel::staticMetaObject.className())) return nullptr;
    auto* panel = static_cast<GraphPanel*>(object);
    return new ui::ClickAccessible(panel, QAccessible::Canvas, [panel] { panel->click(); });
}

// Starting from the model's current erasure count means the first mirror() erases only if the
// model has erased since construction.
GraphPanel::GraphPanel(QuadraticModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_erasures(model.graph().erasures())
    , m_controls(controls, this) {
    // Row 0 must stay the panel's own row: it is placed here, and erase() takes the default
    // accessible description from it.
    ui::place(this, controls[0]);
    setFixedSize(panelPixels, panelPixels);
    // Qt no longer fills the background first, so paintEvent() has to cover the whole panel, which
    // it does with the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The labels lie over the drawing. Without this they would take the clicks and hover moves
    // that belong to the panel.
    for (QLabel* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true); // a shown read-out follows the pointer
    hide();
}

QLabel* GraphPanel::label(int number) const {
    return findChild<QLabel*>(QStringLiteral("Label%1").arg(number), Qt::FindDirectChildrenOnly);
}

PanelMapping GraphPanel::mapping() const {
    // The ratio comes from the image, not the screen, so that plotted pixels and axes agree with
    // the buffer. Call prepareImage() first, because a null image reports a ratio of 1.
    return PanelMapping::forViewport(panelPixels, panelPixels, m_image.devicePixelRatio());
}

void GraphPanel::erase() {
    m_image = QImage(); // a black one is made when the panel next needs it
    // With no curve shown, readout() returns an empty text, and the description below stops
    // telling of the lost drawing.
    m_curveShown = false;
    setAccessibleDescription(ui::qs(controls[0].description));
    update();
}

QString GraphPanel::drawnText() const {
    const Graph& g = m_model.graph();
    const double reach = g.axisReach();
    QStringList roots;
    bool real = false;
    if (const auto& drawn = m_model.drawnCurve())
        for (const RootValue& r : drawn->roots) {
            const std::optional<double> x = r.realValue();
            const QString text = QString::fromStdString(r.text());
            real = real || x.has_value();
            if (x && std::abs(*x) <= reach && !roots.contains(text)) roots << text;
        }
    QString words = QStringLiteral("已绘制抛物线，两轴 %1 到 %2，顶点 %3，")
                        .arg(ui::qs(g.lowerAxisLabel()), ui::qs(g.upperAxisLabel()), ui::qs(g.vertexLabel()));
    if (!roots.isEmpty())
        words += QStringLiteral("根 ") + roots.join(QStringLiteral(" 和 "));
    else
        words += real ? QStringLiteral("根在图外") : QStringLiteral("无实根");
    return words;
}

// The drawing at the screen's device pixel ratio, black when new. After a move to a screen of another
// pixel ratio the drawing so far is carried over, scaled.
void GraphPanel::prepareImage() {
    const qreal dpr = devicePixelRatioF();
    if (!m_image.isNull() && m_image.devicePixelRatio() == dpr) return;
    const QImage old = m_image;
    const int side = static_cast<int>(std::ceil(panelPixels * dpr));
    m_image = QImage(side, side, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    m_image.fill(ui::colourOf(black, palette()));
    if (!old.isNull()) {
        QPainter p(&m_image);
        p.drawImage(QRect(0, 0, panelPixels, panelPixels), old);
    }
}

void GraphPanel::mirror() {
    const Graph& g = m_model.graph();
    // Comparing counts rather than a flag folds several erasures since the last call into one.
    // This must come before setVisible() below, which alone could not show that the panel was
    // hidden and shown again.
    if (g.erasures() != m_erasures) {
        m_erasures = g.erasures();
        erase();
    }
    const QString upper = ui::qs(g.upperAxisLabel()), lower = ui::qs(g.lowerAxisLabel());
    m_controls.part<QLabel>(UpperY)->setText(upper);
    m_controls.part<QLabel>(RightX)->setText(upper);
    m_controls.part<QLabel>(LeftX)->setText(lower);
    m_controls.part<QLabel>(LowerY)->setText(lower);

    auto* vertex = m_controls.part<QLabel>(Vertex);
    vertex->setText(ui::qs(g.vertexLabel()));
    if (g.vertexLabelVisible()) {
        // The clamp only guards the conversion: a drawn vertex lies within ±60 units.
        const PanelMapping m = PanelMapping::forViewport(panelPixels, panelPixels);
        // Child widgets are positioned in device-independent pixels, hence a mapping without the
        // image's ratio. A vertex at 50 units up lands a quarter of the way down the panel.
        const double x = devicePixel(m.deviceX(g.vertexLabelLeft())),
                     y = devicePixel(m.deviceY(g.vertexLabelTop()));
        vertex->move(static_cast<int>(std::clamp(x, -1e6, 1e6)), static_cast<int>(std::clamp(y, -1e6, 1e6)));
    }
    vertex->setVisible(g.vertexLabelVisible());
    setVisible(g.panelVisible());
}

void GraphPanel::draw() {
    // Must precede both the buffer and mapping(): it may replace the image, which would leave the
    // pointer dangling and the ratio outdated. An existing image is kept, and since plotting only
    // lights pixels, a new curve is added to those already there.
    prepareImage();
    // The non-const bits() detaches the image from any shared copy, so a QImage copied from
    // image() earlier is not altered. RGB32 has four bytes per pixel, so the stride is the line
    // length divided by 4.
    PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.width(), m_image.height(),
                       static_cast<int>(m_image.bytesPerLine() / 4)};
    const GraphOutcome outcome = m_model.drawGraph(mapping(), pixels);
    // Comes before the flag is set, because mirror() may call erase(), which clears m_curveShown
    // and the description.
    mirror();
    if (outcome == GraphOutcome::Drawn) {
        m_curveShown = true;
        const QString drawn = drawnText();
        setAccessibleDescription(drawn);
        ui::announce(window(), drawn, this);
    }
    update();
}

QString GraphPanel::readout(QPointF pos) const {
    if (!m_curveShown) return {};
    const PanelMapping m = PanelMapping::forViewport(panelPixels, panelPixels);
    // Inverts the mapping: pixel minus offset, divided by scale. The horizontal middle equals dx
    // and gives 0, and the negative m22 turns downward pixels into falling ordinates. The last
    // argument is the width of one pixel in panel units.
    return ui::qs(m_model.graphReadout((pos.x() - m.dx) / m.m11, (pos.y() - m.dy) / m.m22, 1 / m.m11));
}

void GraphPanel::copyImage() {
    m_copying = true; // the copy shows the drawing, without the keyboard focus ring
    // grab() runs paintEvent() before it returns, so m_copying needs to be set only around this
    // call.
    const QImage image = grab().toImage();
    m_copying = false;
    QGuiApplication::clipboard()->setImage(image);
}

bool GraphPanel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = readout(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Handled even when there is nothing to show, so the base class does not go on to process
        // the event.
        return true;
    }
    return QWidget::event(event);
}

void GraphPanel::mouseMoveEvent(QMouseEvent* event) {
    if (QToolTip::isVisible() && rect().contains(event->position().toPoint())) {
        const QString text = readout(event->position());
        if (!text.isEmpty()) {
            ui::beforeToolTipMoves();
            QToolTip::showText(event->globalPosition().toPoint(), text, this);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void GraphPanel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("复制图像"));
    ui::startOnFirstItem(&menu, event->reason() == QContextMenuEvent::Keyboard);
    // exec() blocks until the menu closes and returns null when it is dismissed, which never
    // equals copy.
    if (menu.exec(event->globalPos()) == copy) copyImage();
}

void GraphPanel::paintEvent(QPaintEvent*) {
    prepareImage();
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_image);

    // The axes above the curve, in device pixels where the curve's points of x = 0 and y = 0 fall,
    // one device-independent pixel thick.
    const qreal dpr = m_image.devicePixelRatio();
    const PanelMapping m = mapping();
    const int thick = std::max(1, static_cast<int>(std::lround(dpr)));
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    for (const ControlRow& c : controls) {
        if (c.kind != ControlKind::Line) continue;
        const int x1 = static_cast<int>(devicePixel(m.deviceX(unitsX(c.x))));
        const int y1 = static_cast<int>(devicePixel(m.deviceY(unitsY(c.y))));
        const int x2 = static_cast<int>(devicePixel(m.deviceX(unitsX(c.x + c.w))));
        const int y2 = static_cast<int>(devicePixel(m.deviceY(unitsY(c.y + c.h))));
        const QRect r = y1 == y2 ? QRect(std::min(x1, x2), y1, std::abs(x2 - x1), thick)
                                 : QRect(x1, std::min(y1, y2), thick, std::abs(y2 - y1));
        p.fillRect(r, ui::colourOf(c.foreground, palette()));
    }
    p.resetTransform();
    if (!m_copying) ui::paintKeyboardFocus(this, p, ui::colourOf(black, palette()), 2);
}

void GraphPanel::mousePressEvent(QMouseEvent* event) {
    m_clicks.press(event);
}

void GraphPanel::mouseReleaseEvent(QMouseEvent* event) {
    // The click happens on release, and only if the tracker, which was given the press, accepts
    // it. click() merely emits clicked(); the drawing is done by whoever is connected.
    if (m_clicks.release(event, this)) click();
}

void GraphPanel::keyPressEvent(QKeyEvent* event) {
    if (ui::ClickTracker::clicks(event))
        click();
    else
        QWidget::keyPressEvent(event);
}

void GraphPanel::hideEvent(QHideEvent* event) {
    // Hiding the panel loses what was drawn; a minimised window keeps it.
    if (!event->spontaneous()) erase();
    QWidget::hideEvent(event);
}

} // namespace calvenor
