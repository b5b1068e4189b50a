// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/contextmenu.hpp"
#include "widgets/privatexmain.hpp"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QWindow>
#include <QtTest>

#include <utility>
#include <vector>

using namespace calvenor;

// A context menu asked for from the keyboard starts on its first item once it is on screen, and when it
// closes a screen reader is told of the control the keyboard goes back to, after the menu's end; one asked
// for with the mouse starts on none and tells nothing more.
class ContextMenuTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's bridge on the accessibility bus, which makes accessibility active.
    void initTestCase() { QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000); }
    void cleanup() { QAccessible::installUpdateHandler(nullptr); }
    void keyboardMenu_data();
    void keyboardMenu();
};

namespace {

// The focus and menu-end events screen readers would get, in order.
std::vector<std::pair<QAccessible::Event, QObject*>> told;

void record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::PopupMenuEnd ||
        (event->type() == QAccessible::Focus && !qobject_cast<QMenu*>(event->object())))
        told.emplace_back(event->type(), event->object());
}

} // namespace

void ContextMenuTest::keyboardMenu_data() {
    QTest::addColumn<QContextMenuEvent::Reason>("reason");
    QTest::newRow("keyboard") << QContextMenuEvent::Keyboard;
    QTest::newRow("mouse") << QContextMenuEvent::Mouse;
}

void ContextMenuTest::keyboardMenu() {
    QFETCH(QContextMenuEvent::Reason, reason);
    const bool keyboard = reason == QContextMenuEvent::Keyboard;
    QWidget window;
    auto* label = new QLabel(QStringLiteral("1"), &window);
    label->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    label->setFocus();
    QTRY_VERIFY(label->hasFocus());

    QMenu menu(&window);
    menu.addSeparator();
    menu.addAction(QStringLiteral("不可用"))->setEnabled(false);
    QAction* first = menu.addAction(QStringLiteral("复制"));
    menu.addAction(QStringLiteral("复制全部结果"));
    int asked = 0;
    bool byKeyboard = !keyboard;
    QObject context;
    ui::onContextMenu(label, &context, [&](const QPoint&, bool k) {
        ++asked;
        byKeyboard = k;
        ui::startOnFirstItem(&menu, k);
        menu.popup(label->mapToGlobal(QPoint()));
    });
    QContextMenuEvent event(reason, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(label, &event);
    QCOMPARE(asked, 1);
    QCOMPARE(byKeyboard, keyboard);
    QVERIFY(event.isAccepted());

    QTRY_VERIFY(menu.windowHandle() && menu.windowHandle()->isExposed());
    if (keyboard) QTRY_COMPARE(menu.activeAction(), first);
    QCoreApplication::processEvents();
    QCOMPARE(menu.activeAction(), keyboard ? first : nullptr);

    told.clear();
    QAccessible::installUpdateHandler(record);
    menu.hide();
    using Told = std::vector<std::pair<QAccessible::Event, QObject*>>;
    const Told expected = keyboard ? Told{{QAccessible::PopupMenuEnd, &menu}, {QAccessible::Focus, label}}
                                   : Told{{QAccessible::PopupMenuEnd, &menu}};
    QTRY_COMPARE(told.size(), expected.size());
    QCoreApplication::processEvents();
    QVERIFY(told == expected);
}

CALVENOR_MAIN_ON_PRIVATE_X(ContextMenuTest, true)
#include "tst_contextmenu.moc"
