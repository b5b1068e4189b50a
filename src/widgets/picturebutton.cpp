// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturebutton.hpp"

#include "widgets/lookstyle.hpp"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace calvenor::ui {

namespace {

// The frame and the face in whole device pixels, each ring of the bevel as wide as one device-independent
// pixel rounds down to, so that it stays even where the button sits between device pixels.
void paintPictureButton(QPainter* painter, const QStyleOption* option, bool down) {
    painter->save();
    const QTransform toDevice = painter->deviceTransform();
    const qreal dpr = painter->device()->devicePixelRatioF();
    const QRect r = toDevice.mapRect(QRectF(option->rect)).toRect();
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    const int t = std::max(1, static_cast<int>(dpr));
    const QPalette& pal = option->palette;

    // One ring: top and left in `upper`, bottom and right in `lower`; the next ring lies inside.
    QRect ring = r;
    const auto paintRing = [&](const QColor& upper, const QColor& lower) {
        painter->fillRect(QRect(ring.left(), ring.top(), ring.width(), t), upper);
        painter->fillRect(QRect(ring.left(), ring.top(), t, ring.height()), upper);
        painter->fillRect(QRect(ring.left(), ring.bottom() - t + 1, ring.width(), t), lower);
        painter->fillRect(QRect(ring.right() - t + 1, ring.top(), t, ring.height()), lower);
        ring.adjust(t, t, -t, -t);
    };
    const QColor outline = pal.color(QPalette::Shadow);
    paintRing(outline, outline); // like every other button's outline
    if (down) {
        paintRing(pal.color(QPalette::Shadow), pal.color(QPalette::Light));
        paintRing(pal.color(QPalette::Dark), pal.color(QPalette::Button));
    } else {
        paintRing(pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        paintRing(pal.color(QPalette::Button), pal.color(QPalette::Dark));
    }
    painter->fillRect(ring, pal.brush(QPalette::Button));
    painter->restore();
}

class PictureButtonStyle : public QProxyStyle {
public:
    PictureButtonStyle()
        : QProxyStyle(QStyleFactory::create(applicationStyleName())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        paintPictureButton(painter, option, option->state & (State_Sunken | State_On));
        if (option->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*option);
            focus.rect = option->rect.adjusted(4, 4, -4, -4);
            QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void setPictureStyle(QPushButton* button) {
    auto* style = new PictureButtonStyle;
    style->setParent(button);
    button->setStyle(style);
}

} // namespace calvenor::ui
