// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "cubic/form2.hpp"
#include "quadratic/form1.hpp"
#include "support/script.hpp"
#include "support/settle.hpp"
#include "widgets/look.hpp"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace calvenor;
using calvenor::test::run;
using calvenor::test::settle;

namespace {

// Ends the whole run when the item is missing: QVERIFY would only return from this helper, which
// has to hand back a pointer that the tests use unchecked.
QAction* item(QWidget* window, const char* name) {
    QAction* a = window->findChild<QAction*>(name);
    if (!a) qFatal("no menu item %s", name);
    return a;
}

} // namespace

// Each test builds its own Application, so no window or typed text carries over to the next. The
// callback given to it stands in for quitting: tests that care count its calls, the others pass an
// empty one.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so look and accessibility are in place before the first
    // window exists.
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void startShowsQuadraticOnly();
    void menuCaptions_data();
    void menuCaptions();
    void switchToCubicAndBack();
    void ownTypeDoesNothing_data();
    void ownTypeDoesNothing();
    void closeEndsProgram_data();
    void closeEndsProgram();
    void closeBoxOfLastWindowEnds();
    void closingOneOfTwoKeepsTheOther();
};

void TestApplication::startShowsQuadraticOnly() {
    Application app([] {});
    app.start();
    QVERIFY(app.isLoaded(WindowKind::Quadratic));
    QVERIFY(app.form1()->isVisible());
    QVERIFY(!app.isLoaded(WindowKind::Cubic));
    QVERIFY(!app.isLoaded(WindowKind::Login));
    // The width tells that the window starts with its graph folded away.
    QCOMPARE(app.form1()->client()->width(), Form1::collapsedWidth);
}

void TestApplication::menuCaptions_data() {
    QTest::addColumn<bool>("quadratic");
    // Object names by position, split at the spaces: the top menu, its first item, the type
    // submenu, the quadratic item, the cubic item and the closing item. Both windows carry the
    // same captions under different names, so one test body serves both rows.
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("quadraticChecked");
    // clang-format off
    QTest::newRow("quadratic window") << true << "quelto11 quelto111 quelto112 quelto1121 quelto1122 quelto113" << true;
    QTest::newRow("cubic window") << false << "quelto1 quelto11 quelto12 quelto121 quelto122 quelto13" << false;
    // clang-format on
}

void TestApplication::menuCaptions() {
    QFETCH(bool, quadratic);
    QFETCH(QString, names);
    QFETCH(bool, quadraticChecked);
    Application app([] {});
    // Neither start() nor open() comes first, so this counts on window() giving a window by
    // itself.
    QWidget* w = app.window(quadratic ? WindowKind::Quadratic : WindowKind::Cubic);
    const QStringList n = names.split(' ');
    auto* top = w->findChild<QMenu*>(n[0]);
    QVERIFY(top);
    QCOMPARE(top->title(), "文件(&S)");
    QCOMPARE(item(w, qPrintable(n[1]))->text(), "菜单");
    QCOMPARE(w->findChild<QMenu*>(n[2])->title(), "类型");
    QCOMPARE(item(w, qPrintable(n[3]))->text(), "一元二次方程");
    QCOMPARE(item(w, qPrintable(n[4]))->text(), "一元三次方程");
    QCOMPARE(item(w, qPrintable(n[5]))->text(), "关闭");
    // The mark stands on the window's own type: in the quadratic row n[3], quelto1121, is checked
    // and n[4], quelto1122, is not.
    QCOMPARE(item(w, qPrintable(n[3]))->isChecked(), quadraticChecked);
    QCOMPARE(item(w, qPrintable(n[4]))->isChecked(), !quadraticChecked);
}

void TestApplication::switchToCubicAndBack() {
    int quits = 0;
    Application app([&] { ++quits; });
    app.start();
    // Typed text and a toggled graph leave traces in this window, so that the checks after the
    // return can tell a new window from the old one shown again.
    run(app.form1()->model().editor(), "1 @c 1");
    app.form1()->model().graph().toggle();

    item(app.form1(), "quelto1122")->trigger();
    settle();
    QVERIFY(!app.isLoaded(WindowKind::Quadratic));
    QVERIFY(app.form2()->isVisible());
    QVERIFY(app.form2()->model().editor().inputMode());
    QCOMPARE(app.form2()->model().editor().highlighted(), 0);
    // In the cubic window the mark is off the quadratic item, which is the one triggered next to
    // go back.
    QVERIFY(!item(app.form2(), "quelto121")->isChecked());

    item(app.form2(), "quelto121")->trigger();
    settle();
    QVERIFY(!app.isLoaded(WindowKind::Cubic));
    // A fresh quadratic window: nothing typed, collapsed.
    QVERIFY(app.form1()->model().editor().coefficient(0).text.empty());
    QVERIFY(!app.form1()->model().graph().expanded());
    // Each switch unloads a window, yet neither may count as closing the last one.
    QCOMPARE(quits, 0);
}

void TestApplication::ownTypeDoesNothing_data() {
    QTest::addColumn<bool>("quadratic");
    QTest::newRow("quadratic") << true;
    QTest::newRow("cubic") << false;
}

void TestApplication::ownTypeDoesNothing() {
    QFETCH(bool, quadratic);
    Application app([] {});
    const WindowKind kind = quadratic ? WindowKind::Quadratic : WindowKind::Cubic;
    app.open(kind);
    QWidget* w = app.window(kind);
    QAction* own = item(w, quadratic ? "quelto1121" : "quelto122");
    own->trigger();
    settle();
    QCOMPARE(app.window(kind), w);
    // A checkable action on its own would lose its mark when triggered; here it has to keep it,
    // since the window's type has not changed.
    QVERIFY(own->isChecked());
    QVERIFY(!app.isLoaded(quadratic ? WindowKind::Cubic : WindowKind::Quadratic));
}

void TestApplication::closeEndsProgram_data() {
    QTest::addColumn<bool>("quadratic");
    QTest::newRow("quadratic") << true;
    QTest::newRow("cubic") << false;
}

// The cubic row gets to its window by switching from the quadratic one, so the single quit
// expected also shows that the switch added none.
void TestApplication::closeEndsProgram() {
    QFETCH(bool, quadratic);
    int quits = 0;
    Application app([&] { ++quits; });
    app.start();
    if (!quadratic) {
        item(app.form1(), "quelto1122")->trigger();
        settle();
    }
    // The cast gives both branches a common type, as pointers to two different form classes have
    // none that the conditional could pick.
    item(quadratic ? static_cast<QWidget*>(app.form1()) : app.form2(), quadratic ? "quelto113" : "quelto13")
        ->trigger();
    settle();
    QCOMPARE(quits, 1);
    QVERIFY(!app.isLoaded(WindowKind::Quadratic));
    QVERIFY(!app.isLoaded(WindowKind::Cubic));
}

// Closes the widget directly instead of through the menu item, and expects the same single quit.
void TestApplication::closeBoxOfLastWindowEnds() {
    int quits = 0;
    Application app([&] { ++quits; });
    app.start();
    app.form1()->close();
    settle();
    QCOMPARE(quits, 1);
    QVERIFY(!app.isLoaded(WindowKind::Quadratic));
}

// With two windows open, closing the cubic one leaves the count at 0, and the "5" typed in the
// other survives. It survives the second open() too, which would show an empty coefficient had it
// built a new window.
void TestApplication::closingOneOfTwoKeepsTheOther() {
    int quits = 0;
    Application app([&] { ++quits; });
    app.open(WindowKind::Quadratic);
    app.open(WindowKind::Cubic);
    run(app.form1()->model().editor(), "5");
    app.form2()->close();
    settle();
    QCOMPARE(quits, 0);
    QCOMPARE(app.form1()->model().editor().coefficient(0).text, "5");
    app.open(WindowKind::Quadratic); // already open: keeps its state
    QCOMPARE(app.form1()->model().editor().coefficient(0).text, "5");
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
