// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace calvenor::test {

// Opens the context menu of `w` at `pos` as a right-click does and chooses its item `choice` with the
// keyboard (or closes the menu when `choice` is empty or disabled). Returns the items' texts, a
// disabled one in brackets; empty when no menu opened.
inline QStringList chooseFromContextMenu(QWidget* w, QPoint pos, const QString& choice) {
    QStringList items;
    QTimer poll;
    const QDeadlineTimer deadline(10000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (deadline.hasExpired()) poll.stop();
            return;
        }
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            items << (a->isEnabled() ? a->text() : "[" + a->text() + "]");
            if (a->text() == choice && a->isEnabled()) chosen = a;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &event);
    return items;
}

// Hovers `w` at `pos` as the tooltip timer does and returns the tooltip then shown; empty when none.
inline QString hover(QWidget* w, QPoint pos) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(stale tooltip)");
    QHelpEvent event(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace calvenor::test
