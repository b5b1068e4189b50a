// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"

#include <QTest>

using namespace calvenor;
using calvenor::test::RecordingSink;
using calvenor::test::run;

// QTest columns hold their values by meta type, so the vector has to be declared at global scope
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(std::vector<Message>)

class TestQuadraticModel : public QObject {
    Q_OBJECT

private slots:
    void enter_data();
    void enter();
    void leadingZeroThenCorrected();
    void enterOnlyOnceUntilAllClear();
};

// In the steps, @b and @c select a coefficient, > moves on to the next one, and the other signs
// are typed. "1 @b - 3 > 2" thus enters 1, -3 and 2.
void TestQuadraticModel::enter_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<std::vector<Message>>("messages");
    QTest::addColumn<bool>("inputMode");
    const std::vector<Message> none;
    // clang-format off
    QTest::newRow("two roots") << "1 @b - 3 > 2" << "2" << "1" << none << false;
    QTest::newRow("double root") << "1 > 2 > 1" << "-1" << "-1" << none << false;
    QTest::newRow("no real roots") << "1 @c 1" << "虚根" << "虚根" << std::vector{Message::NoRealRoots} << false;
    QTest::newRow("b and c untouched") << "2" << "0" << "0" << none << false;
    // A refused equation leaves both results empty and the editor in input mode, unlike the row
    // without real roots, which counts as solved.
    QTest::newRow("a empty") << "@b 3 @c 4" << "" << "" << std::vector{Message::QuadraticLeadingZero} << true;
    QTest::newRow("a minus zero point") << "- 0 . 0 @b 1" << "" << "" << std::vector{Message::QuadraticLeadingZero} << true;
    // A minus without digits counts as zero, so this is x² - 4.
    QTest::newRow("lone minus is zero") << "1 @b - @c - 4" << "2" << "-2" << none << false;
    // The discriminant 0.04 - 0.04 is zero only in exact arithmetic, as 0.2 and 0.01 have no
    // finite binary form.
    QTest::newRow("decimal double root") << "1 @b - 0 . 2 @c 0 . 0 1" << "0.1" << "0.1" << none << false;
    // clang-format on
}

void TestQuadraticModel::enter() {
    QFETCH(QString, steps);
    QFETCH(QString, x1);
    QFETCH(QString, x2);
    QFETCH(std::vector<Message>, messages);
    QFETCH(bool, inputMode);

    RecordingSink sink;
    QuadraticModel w(sink);
    run(w.editor(), steps);
    // Taken before Enter, for the comparison at the end. That comparison is skipped for a refused
    // equation, since a refusal selects a.
    const int selected = w.editor().highlighted();
    w.enter();
    QCOMPARE(QString::fromStdString(w.editor().result(0).text), x1);
    QCOMPARE(QString::fromStdString(w.editor().result(1).text), x2);
    QCOMPARE(sink.shown, messages);
    QCOMPARE(w.editor().inputMode(), inputMode);
    if (!inputMode) QCOMPARE(w.editor().highlighted(), selected); // a solve does not move the selection
}

// A zero a is cleared and selected while b and c stay, so the user can correct it by typing alone.
void TestQuadraticModel::leadingZeroThenCorrected() {
    RecordingSink sink;
    QuadraticModel w(sink);
    run(w.editor(), "0 @b - 3 @c 2");
    w.enter();
    QCOMPARE(w.editor().highlighted(), 0);
    QVERIFY(w.editor().coefficient(0).text.empty());
    QVERIFY(w.editor().inputLine().empty());
    QCOMPARE(w.editor().coefficient(1).text, "-3");
    QCOMPARE(w.editor().coefficient(2).text, "2");
    // No selection step comes first: the 1 must land in a, completing x² - 3x + 2.
    run(w.editor(), "1");
    w.enter();
    QCOMPARE(w.editor().result(0).text, "2");
    QCOMPARE(w.editor().result(1).text, "1");
    QCOMPARE(w.value(QuadraticModel::b), -3.0);
}

void TestQuadraticModel::enterOnlyOnceUntilAllClear() {
    RecordingSink sink;
    QuadraticModel w(sink);
    run(w.editor(), "1 @c 1");
    w.enter();
    // The second Enter must do nothing. If it solved again, the message for no real roots would be
    // shown twice.
    w.enter();
    QCOMPARE(sink.shown.size(), std::size_t(1));
    w.allClear();
    QCOMPARE(w.value(QuadraticModel::a), 0.0);
    QCOMPARE(w.value(QuadraticModel::c), 0.0);
    QVERIFY(w.editor().inputMode());
    QVERIFY(w.editor().result(0).text.empty());
    QCOMPARE(w.graph().scaleFactor(), 1);
    // The double root -1 proves that Enter works again after AC and that the old c is gone.
    run(w.editor(), "1 @b 2 @c 1");
    w.enter();
    QCOMPARE(w.editor().result(0).text, "-1");
}

QTEST_APPLESS_MAIN(TestQuadraticModel)
#include "tst_quadraticmodel.moc"
