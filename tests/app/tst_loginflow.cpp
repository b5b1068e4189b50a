// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "cubic/form2.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"
#include "support/settle.hpp"
#include "support/testaccounts.hpp"
#include "widgets/look.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace calvenor;
using namespace calvenor::test;

namespace {

// An accounts file with customer/abc and quelto/wxyz.
AccountStore::ProgramAccounts testFile() {
    // `problem` keeps its default, so the file counts as accepted. The function itself is handed
    // to LoginSetup as the loader.
    AccountStore::ProgramAccounts file;
    file.table = test::testAccounts();
    return file;
}

// The program with customer/abc and quelto/wxyz, cheap checks and recorded messages.
struct Program {
    // The quit callback captures `this`, so a Program has to stay where it was built; a copy would
    // go on counting in the original.
    Program()
        : app([this] { ++quits; }, LoginSetup{testFile, HashLimits::minimum(), &sink}) {}

    // "菜单" in the quadratic or the cubic window.
    void menu(WindowKind from) {
        // The two solver windows name this item differently, so `from` picks both the window and
        // the item name.
        QWidget* w = app.window(from);
        w->findChild<QAction*>(from == WindowKind::Quadratic ? "quelto111" : "quelto11")->trigger();
        settle();
    }
    // Needs an open login window: call menu() first, or follow a failed login that left the window
    // up.
    void logIn(const QString& name, const QString& password) {
        app.login()->findChild<QLineEdit*>("quelto04")->setText(name);
        app.login()->findChild<QLineEdit*>("quelto05")->setText(password);
        QTest::mouseClick(app.login()->findChild<QPushButton*>("quelto06"), Qt::LeftButton);
        settle();
    }

    // These two are declared before `app` because it refers to both: they are built before it and
    // destroyed after it. Keep that order.
    int quits = 0;
    RecordingSink sink;
    Application app;
};

} // namespace

class TestLoginFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void menuReplacesSolverWindow();
    void customerOpensFreshQuadratic();
    void makerOpensBothCubicInFront();
    void stillOpenWindowKeepsItsState();
    void fourthFailureOfTheRunEnds();
    void cancelEnds();
};

void TestLoginFlow::menuReplacesSolverWindow() {
    Program p;
    p.app.start();
    p.menu(WindowKind::Quadratic);
    QVERIFY(!p.app.isLoaded(WindowKind::Quadratic));
    QVERIFY(p.app.login()->isVisible());
    // The login window takes over from the solver window, so unloading the latter does not end the
    // program.
    QCOMPARE(p.quits, 0);
}

void TestLoginFlow::customerOpensFreshQuadratic() {
    Program p;
    p.app.start();
    // Leaves a mark in the window that menu() is about to unload. The empty coefficient after the
    // login shows that a new window was opened.
    run(p.app.form1()->model().editor(), "5");
    p.menu(WindowKind::Quadratic);
    p.logIn("customer", "abc");
    QVERIFY(!p.app.isLoaded(WindowKind::Login));
    QVERIFY(!p.app.isLoaded(WindowKind::Cubic));
    QVERIFY(p.app.form1()->isVisible());
    QVERIFY(p.app.form1()->model().editor().coefficient(0).text.empty());
    QCOMPARE(p.quits, 0);
}

void TestLoginFlow::makerOpensBothCubicInFront() {
    Program p;
    p.app.start();
    p.menu(WindowKind::Quadratic);
    p.logIn("quelto", "wxyz");
    QVERIFY(!p.app.isLoaded(WindowKind::Login));
    QVERIFY(p.app.form1()->isVisible());
    QVERIFY(p.app.form2()->isVisible());
    // Activation is granted by the window system some time after the window is shown, so the test
    // waits for it before it compares the active window.
    QVERIFY(QTest::qWaitForWindowActive(p.app.form2()));
    QCOMPARE(QApplication::activeWindow(), p.app.form2());
}

// The quelto login opens both windows, which then get "3" and "7". Logging in from the cubic
// window unloads that one alone, so the customer login finds the quadratic window still holding
// "3". Going through the quadratic window's menu next unloads it as well, and the last login
// builds both afresh with empty coefficients.
void TestLoginFlow::stillOpenWindowKeepsItsState() {
    Program p;
    p.app.start();
    p.menu(WindowKind::Quadratic);
    p.logIn("quelto", "wxyz");
    run(p.app.form1()->model().editor(), "3");
    run(p.app.form2()->model().editor(), "7");
    p.menu(WindowKind::Cubic); // the quadratic window stays open
    p.logIn("customer", "abc");
    QVERIFY(!p.app.isLoaded(WindowKind::Cubic));
    QCOMPARE(p.app.form1()->model().editor().coefficient(0).text, "3");
    p.menu(WindowKind::Quadratic);
    p.logIn("quelto", "wxyz");
    QVERIFY(p.app.form1()->model().editor().coefficient(0).text.empty());
    QVERIFY(p.app.form2()->model().editor().coefficient(0).text.empty());
}

// Failures are counted over the whole run, not for each login window: a wrong password, an empty
// one, then "Customer", since names are case-sensitive, and finally two empty boxes. The first
// three leave the program running.
void TestLoginFlow::fourthFailureOfTheRunEnds() {
    Program p;
    p.app.start();
    p.menu(WindowKind::Quadratic);
    p.logIn("customer", "abd");
    p.logIn("customer", "");
    // This login succeeds but must not reset the count. If it did, the empty login below would be
    // the second failure and not the fourth, and the program would go on.
    p.logIn("customer", "abc");
    p.menu(WindowKind::Quadratic);
    p.logIn("Customer", "abc");
    QCOMPARE(p.quits, 0);
    QVERIFY(p.app.login()->isVisible());
    p.logIn("", "");
    QCOMPARE(p.quits, 1);
    // The fourth failure shows its own message in place of the usual one, not in addition to it.
    QCOMPARE(p.sink.shown, (std::vector{Message::LoginFailed, Message::LoginFailed, Message::LoginFailed,
                                        Message::LoginFailedFinal}));
    for (const WindowKind k : {WindowKind::Quadratic, WindowKind::Cubic, WindowKind::Login})
        QVERIFY(!p.app.isLoaded(k));
}

// Cancelling with a name already typed checks nothing: no message is shown and no failure is
// reported, yet the program ends once.
void TestLoginFlow::cancelEnds() {
    Program p;
    p.app.start();
    p.menu(WindowKind::Quadratic);
    p.app.login()->findChild<QLineEdit*>("quelto04")->setText("customer");
    QTest::mouseClick(p.app.login()->findChild<QPushButton*>("quelto07"), Qt::LeftButton);
    settle();
    QCOMPARE(p.quits, 1);
    QVERIFY(!p.app.isLoaded(WindowKind::Login));
    QVERIFY(p.sink.shown.empty());
}

QTEST_MAIN(TestLoginFlow)
#include "tst_loginflow.moc"
