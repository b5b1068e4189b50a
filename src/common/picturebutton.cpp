/*
 * Draws one push button's panel as a one-pixel outline in the palette's shadow colour with a
 * Windows-style bevel inside it, sunken while the button is down or checked. setPictureStyle gives
 * the button a proxy style of its own, whose drawPrimitive Qt then calls as the button paints.
 * Other primitives pass on to a base style of the same name as the application's.
 */
#include "common/picturebutton.hpp"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace calvenor::ui {

namespace {

class PictureButtonStyle : public QProxyStyle {
public:
    // QProxyStyle owns its base style, so it gets a new instance; handing it the application's own
    // would tie that one to this button.
    PictureButtonStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // An outline like every other button's, the bevel inside it.
        const bool down = option->state & (State_Sunken | State_On);
        const QBrush face = option->palette.brush(QPalette::Button);
        painter->save();
        painter->setPen(option->palette.color(QPalette::Shadow));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        qDrawWinButton(painter, option->rect.adjusted(1, 1, -1, -1), option->palette, down, &face);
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
    // QWidget::setStyle leaves ownership with the caller; the parent deletes the style along with
    // the button.
    style->setParent(button);
    button->setStyle(style);
}

} // namespace calvenor::ui
