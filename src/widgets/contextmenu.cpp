// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/contextmenu.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace calvenor::ui {

namespace {

class ContextMenuRequests : public QObject {
public:
    ContextMenuRequests(QWidget* widget, QObject* context, std::function<void(const QPoint&, bool)> show)
        : QObject(context)
        , m_widget(widget)
        , m_show(std::move(show)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_widget || event->type() != QEvent::ContextMenu) return false;
        const auto* e = static_cast<QContextMenuEvent*>(event);
        m_show(e->pos(), e->reason() == QContextMenuEvent::Keyboard);
        event->accept();
        return true;
    }

private:
    QObject* m_widget;
    std::function<void(const QPoint&, bool)> m_show;
};

// Makes the menu's first item the current one once the menu is on screen with the keyboard: a popup's
// window grabs the keyboard as it maps, and is exposed after that. An item made current before would
// be told of while the reader still follows the window below.
class FirstItemWhenExposed : public QObject {
public:
    explicit FirstItemWhenExposed(QMenu* menu)
        : QObject(menu)
        , m_menu(menu) {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The menu's window exists once its show event comes.
        if (watched == m_menu && event->type() == QEvent::Show && m_menu->windowHandle())
            m_menu->windowHandle()->installEventFilter(this);
        if (watched == m_menu->windowHandle() && event->type() == QEvent::Expose && m_menu->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            m_menu->removeEventFilter(this);
            for (QAction* action : m_menu->actions())
                if (action->isEnabled() && !action->isSeparator()) {
                    m_menu->setActiveAction(action);
                    break;
                }
        }
        return false;
    }

private:
    QMenu* m_menu;
};

// Closed, the menu gives the keyboard back to a control whose Qt focus never moved, so Qt tells screen
// readers nothing: the control's focus event goes out here once the menu is hidden (its end told) and
// the control's window is the active one again.
class FocusToldAfterMenu : public QObject {
public:
    FocusToldAfterMenu(QMenu* menu, QWidget* focus)
        : QObject(menu)
        , m_menu(menu)
        , m_focus(focus) {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_menu && event->type() == QEvent::Hide) {
            // After the menu's own handling of its hide, which tells readers that it ended.
            QMetaObject::invokeMethod(qApp, [focus = m_focus] { tellWhenActive(focus); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void tell(QWidget* focus) {
        QAccessibleEvent told(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&told);
    }

    // Now where the window is active, else at its activation.
    static void tellWhenActive(const QPointer<QWidget>& focus) {
        if (!focus) return;
        if (!focus->isActiveWindow())
            new ToldOnActivation(focus);
        else if (focus->hasFocus())
            tell(focus);
    }

    class ToldOnActivation : public QObject {
    public:
        explicit ToldOnActivation(QWidget* focus)
            : QObject(focus)
            , m_focus(focus) {
            focus->window()->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::WindowActivate) return false;
            if (m_focus->hasFocus()) tell(m_focus);
            deleteLater();
            return false;
        }

    private:
        QWidget* m_focus;
    };

    QMenu* m_menu;
    QPointer<QWidget> m_focus;
};

} // namespace

void onContextMenu(QWidget* widget, QObject* context, std::function<void(const QPoint& at, bool byKeyboard)> show) {
    new ContextMenuRequests(widget, context, std::move(show));
}

void startOnFirstItem(QMenu* menu, bool byKeyboard) {
    if (!byKeyboard) return;
    new FirstItemWhenExposed(menu);
    if (QWidget* focus = QApplication::focusWidget()) new FocusToldAfterMenu(menu, focus);
}

} // namespace calvenor::ui
