// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "login/quelto000.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"
#include "widgets/look.hpp"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace calvenor;
using calvenor::test::RecordingSink;

namespace {

// Drives the login window as a user would and checks its look, its controls and the signals it
// sends. A Fixture joins a window to the test accounts, a message recorder and one spy per signal;
// tests fill the boxes, click or press keys, and read the result from emitted() and the sink. The
// LoginPolicy stays outside the Fixture, because its failure count has to outlive a window.
// Controls are looked up by object name through child(), which stops the run when a name or class
// does not match.
template <typename T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// The window with its signals recorded.
struct Fixture {
    // The policy is held by the caller and must live longer than the Fixture.
    explicit Fixture(LoginPolicy& policy)
        : window(policy, test::testAccounts(), &sink) {}

    // Sets the texts directly, without key events, so nothing is attempted until ok() or a key
    // press follows.
    void type(const QString& name, const QString& password) {
        child<QLineEdit>(&window, "quelto04")->setText(name);
        child<QLineEdit>(&window, "quelto05")->setText(password);
    }
    void ok() { QTest::mouseClick(child<QPushButton>(&window, "quelto06"), Qt::LeftButton); }
    // Which signals came, as "quadratic", "both", "end" or "".
    QString emitted() const {
        QStringList s;
        // The order is fixed and does not show which signal came first, and a signal sent twice
        // appears once. Two different signals give "quadratic both", which matches no expected
        // value.
        if (quadratic.size()) s << QStringLiteral("quadratic");
        if (both.size()) s << QStringLiteral("both");
        if (end.size()) s << QStringLiteral("end");
        return s.join(' ');
    }

    // Members are built in this order and destroyed in reverse: the window needs the sink's
    // address, and the spies need the finished window.
    RecordingSink sink;
    quelto000 window;
    QSignalSpy quadratic{&window, &quelto000::openQuadraticRequested};
    QSignalSpy both{&window, &quelto000::openBothRequested};
    QSignalSpy end{&window, &quelto000::endProgramRequested};
};

bool hasChinese(const QString& s) {
    // One character in the range is enough, such as 确 (U+786E); an empty text gives false.
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

} // namespace

class TestQuelto000 : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so every window is built with the look and accessibility already
    // installed.
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void window();
    void controls_data();
    void controls();
    void passwordMask();
    void okClick_data();
    void okClick();
    void enterInPasswordBoxIsOk();
    void cancelEndsAtOnce();
    void countCarriesToTheNextWindow();
};

void TestQuelto000::window() {
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    quelto000& w = f.window;
    QCOMPARE(w.objectName(), "quelto000");
    QVERIFY(!w.isVisible());
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.windowType(), Qt::Tool); // no task-bar entry
    w.show();
    QCOMPARE(w.frameGeometry().size(), QSize(470, 264));
    // The available area leaves out task bars and panels, so the window is centred in what
    // remains.
    QCOMPARE(w.frameGeometry().center(), w.screen()->availableGeometry().center());
    // The background picture fills the window: its frame at the corners, its title band at the top.
    const QImage shown = w.grab().toImage();
    // Pixels count from 0, so (469, 263) is the last one of a 470 by 264 window.
    for (const QPoint p : {QPoint(0, 0), QPoint(469, 263), QPoint(300, 4)})
        QCOMPARE(shown.pixel(p), qRgb(0x2f, 0x5d, 0x8c));
    QVERIFY(hasChinese(w.accessibleDescription()));
}

void TestQuelto000::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::newRow("account box") << "quelto04" << QRect(128, 144, 169, 25) << "" << 10.5;
    QTest::newRow("password box") << "quelto05" << QRect(128, 192, 169, 25) << "" << 10.5;
    QTest::newRow("OK") << "quelto06" << QRect(336, 145, 73, 25) << "确定" << 10.5;
    QTest::newRow("Cancel") << "quelto07" << QRect(336, 188, 73, 25) << "取消" << 10.5;
    // At 360 + 113 = 473 and 248 + 17 = 265 the label reaches 3 pixels past the right edge and 1
    // past the bottom, where the window clips it.
    QTest::newRow("maker's name") << "Label1" << QRect(360, 248, 113, 17) << "quelto" << 9.0;
}

void TestQuelto000::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(double, points);
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    // Rows name boxes, buttons and a label, so the lookup uses their common base class.
    QWidget* c = child<QWidget>(&f.window, qPrintable(name));
    QCOMPARE(c->geometry(), geometry);
    // Reading "text" as a Qt property works for all three classes without a cast.
    QCOMPARE(c->property("text").toString(), text);
    // Both sides are resolved to the font really in use, so the check also holds where 宋体 is not
    // installed and a substitute is taken.
    QCOMPARE(QFontInfo(c->font()).family(),
             QFontInfo(QFont(QStringLiteral("宋体"))).family()); // the 宋体 face
    QCOMPARE(c->font().pointSizeF(), points);
    if (name != "Label1") QVERIFY(hasChinese(c->accessibleName())); // a label is named by its text
    QVERIFY(hasChinese(c->accessibleDescription()));
    const QPalette& pal = c->palette();
    if (name == "quelto06") QCOMPARE(pal.color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    if (name == "Label1") {
        QCOMPARE(pal.color(QPalette::WindowText), pal.color(QPalette::Highlight));
        QVERIFY(!c->autoFillBackground()); // transparent
    }
}

void TestQuelto000::passwordMask() {
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    auto* box = child<QLineEdit>(&f.window, "quelto05");
    QTest::keyClicks(box, "ab1Z");
    QCOMPARE(box->text(), "ab1Z");
    // The mask character comes from the style, so this checks the installed look as well as the
    // echo mode.
    QCOMPARE(box->displayText(), "****");
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(&f.window, "quelto04")->echoMode(), QLineEdit::Normal);
}

void TestQuelto000::okClick_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("emitted");
    // clang-format off
    QTest::newRow("customer") << "customer" << "abc" << "quadratic";
    QTest::newRow("maker") << "quelto" << "wxyz" << "both";
    QTest::newRow("wrong password") << "customer" << "abd" << "";
    QTest::newRow("name in other case") << "Quelto" << "wxyz" << "";
    QTest::newRow("empty boxes") << "" << "" << "";
    // clang-format on
}

void TestQuelto000::okClick() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, emitted);
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    f.type(name, password);
    f.ok();
    QCOMPARE(f.emitted(), emitted);
    // An empty expected signal stands for a failed login; with a new policy it is the first
    // failure, so the window does not end the program.
    const bool failed = emitted.isEmpty();
    QCOMPARE(f.sink.shown, failed ? std::vector{Message::LoginFailed} : std::vector<Message>{});
    if (failed) { // the window stays and both boxes keep their texts
        QCOMPARE(child<QLineEdit>(&f.window, "quelto04")->text(), name);
        // The policy wipes the password buffer it is given, but the text in the box must survive.
        QCOMPARE(child<QLineEdit>(&f.window, "quelto05")->text(), password);
    }
}

void TestQuelto000::enterInPasswordBoxIsOk() {
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    f.type(QStringLiteral("quelto"), QStringLiteral("wxyz"));
    QTest::keyClick(child<QLineEdit>(&f.window, "quelto04"), Qt::Key_Return); // moves on, no attempt
    // Both checks are needed: a successful attempt would leave the count at 0 and show only as a
    // signal.
    QCOMPARE(policy.failedLogins(), 0);
    QCOMPARE(f.emitted(), "");
    QTest::keyClick(child<QLineEdit>(&f.window, "quelto05"), Qt::Key_Return);
    QCOMPARE(f.emitted(), "both");
}

void TestQuelto000::cancelEndsAtOnce() {
    LoginPolicy policy(HashLimits::minimum());
    Fixture f(policy);
    // A valid pair is filled in so that an attempt made by mistake would show up as "quadratic".
    f.type(QStringLiteral("customer"), QStringLiteral("abc"));
    QTest::mouseClick(child<QPushButton>(&f.window, "quelto07"), Qt::LeftButton);
    QCOMPARE(f.emitted(), "end");
    QVERIFY(f.sink.shown.empty());
    QCOMPARE(policy.failedLogins(), 0);
}

void TestQuelto000::countCarriesToTheNextWindow() {
    // Two failures and a success in one window; in the next window the second failure is the fourth.
    LoginPolicy policy(HashLimits::minimum());
    {
        // The inner block destroys the first window before the second one is made; only the policy
        // carries over.
        Fixture first(policy);
        first.type(QStringLiteral("customer"), QStringLiteral("ab"));
        first.ok();
        // The boxes keep their texts after a failure, so a second click repeats the wrong password
        // and brings the count to 2.
        first.ok();
        first.type(QStringLiteral("customer"), QStringLiteral("abc"));
        first.ok();
        QCOMPARE(first.emitted(), "quadratic");
    }
    Fixture second(policy);
    QCOMPARE(child<QLineEdit>(&second.window, "quelto04")->text(), "");
    // The new boxes are empty, so each click fails: this is failure 3, the next one failure 4.
    second.ok();
    QCOMPARE(second.emitted(), "");
    second.ok();
    QCOMPARE(second.emitted(), "end");
    // The second window has its own sink, so the two messages from the first window are not in it.
    QCOMPARE(second.sink.shown, (std::vector{Message::LoginFailed, Message::LoginFailedFinal}));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestQuelto000)
#include "tst_quelto000.moc"
