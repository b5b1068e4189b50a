// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic extremes: coefficients of hundreds of digits before or after the point, roots beyond the
// double range, a vertex far out, and 10,000 typed digits. Every text shown must be proved right by the
// exact checker; nothing may read "inf", "nan" or the overflow text, and the window stays usable.
#include "exact/numbertext.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "quadratic/quadraticsolver.hpp"
#include "support/recordingsink.hpp"
#include "support/rootcheck.hpp"
#include "support/typing.hpp"

#include <QTest>

#include <string>

using namespace calvenor;
using namespace calvenor::test;

// Each _data slot fills a table, and Qt Test runs the slot of the same name once for every row.
// Roots are judged by check::checkQuadratic, vertices by exact rationals worked out in the test,
// and long input by driving the model through its editor.
class TestQuadraticExtremes : public QObject {
    Q_OBJECT

private slots:
    void roots_data();
    void roots();
    void vertex_data();
    void vertex();
    void longInput_data();
    void longInput();
};

// The x1 column is compared literally, so it holds the exact text expected. An empty x1 leaves the
// judgement to the checker alone.
void TestQuadraticExtremes::roots_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("x1"); // when known in closed form

    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    // clang-format off
    QTest::newRow("300 digits, roots 2 and 1") << q("1" + zeros(300)) << q("-3" + zeros(300)) << q("2" + zeros(300)) << "2";
    QTest::newRow("400 nines") << q(std::string(400, '9')) << q("-" + std::string(400, '9')) << q("-" + digits(400)) << "";
    // 299 zeros and a 1 after the point make a = 1E-300, so x² = 1E+300 and the positive root is
    // 1E+150.
    QTest::newRow("a 1E-300") << q("0." + zeros(299) + "1") << "0" << "-1" << "1E+150";
    // c is -4E-400, below the smallest positive double. The root 2E-200 would fit a double, but is
    // lost if c first becomes zero.
    QTest::newRow("c 4E-400") << "1" << "" << q("-0." + zeros(399) + "4") << "2E-200";
    QTest::newRow("roots 1E+350") << "1" << "0" << q("-1" + zeros(700)) << "1E+350";
    QTest::newRow("roots 1E-350") << q("1" + zeros(700)) << "" << "-1" << "1E-350";
    // This is (x - 1E+400)² written out, with c = 1E+800, so the discriminant is exactly zero.
    QTest::newRow("double root 1E+400") << "1" << q("-2" + zeros(400)) << q("1" + zeros(800)) << "1E+400";
    // With a = 1E-351 and b = 1E+350 the roots are close to -b/a = -1E+701 and -c/b = -1E-350.
    QTest::newRow("roots 1E+701 apart") << q("0." + zeros(350) + "1") << q("1" + zeros(350)) << "1" << "";
    QTest::newRow("no real roots, huge c") << "1" << "0" << q("1" + zeros(500)) << "虚根";
    // The roots are near -1E+200 and -1E-200. The square root of b² - 4 agrees with b for about
    // 400 digits, so plain subtraction would lose the small root.
    QTest::newRow("cancellation 1E+200") << "1" << q("1" + zeros(200)) << "1" << "";
    QTest::newRow("long fractions") << q("1." + digits(300)) << q("-2." + digits(300)) << q("0." + digits(300)) << "";
    QTest::newRow("negative a, huge") << q("-" + digits(350)) << q(digits(20)) << q(digits(350)) << "";
    // clang-format on
}

void TestQuadraticExtremes::roots() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, x1);
    const std::string at = a.toStdString(), bt = b.toStdString(), ct = c.toStdString();
    const QuadraticSolution s = solveQuadratic(at, bt, ct);
    // An empty string means that the solution holds. Otherwise the text gives the reason and
    // becomes the failure message.
    const std::string why = check::checkQuadratic(at, bt, ct, s);
    QVERIFY2(why.empty(), why.c_str());
    if (!x1.isEmpty()) QCOMPARE(QString::fromStdString(s.roots[0].text()), x1);
}

void TestQuadraticExtremes::vertex_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    // clang-format off
    QTest::newRow("x -5E+299") << q("0." + zeros(299) + "1") << "1" << "0";
    // a = 1E-401 and b = 1E+300 give x = -1E+300 / 2E-401 = -5E+700.
    QTest::newRow("x -5E+700") << q("0." + zeros(400) + "1") << q("1" + zeros(300)) << "7";
    QTest::newRow("y 1E+500") << "-1" << "0" << q("1" + zeros(500));
    QTest::newRow("y tiny") << "1" << "0" << q("0." + zeros(450) + "3");
    QTest::newRow("long digits") << q(digits(300)) << q("-" + digits(301)) << q(digits(299));
    // clang-format on
}

void TestQuadraticExtremes::vertex() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    const std::string at = a.toStdString(), bt = b.toStdString(), ct = c.toStdString();
    const QuadraticVertex v = quadraticVertex(at, bt, ct);
    // The values are dereferenced at once, so each row needs three texts that keypadValue can
    // read, with a not zero for the divisions below.
    const auto ea = *check::keypadValue(at), eb = *check::keypadValue(bt), ec = *check::keypadValue(ct);
    const check::Rational x = -eb / (2 * ea), y = ec - eb * eb / (4 * ea);
    // A shown text stands for the interval lo to hi, and passes when the exact coordinate lies
    // within it, ends included. A text that does not parse fails before its bounds are read.
    const auto xs = check::parseNumberText(v.xText), ys = check::parseNumberText(v.yText);
    QVERIFY2(xs && x >= xs->lo && x <= xs->hi, v.xText.c_str());
    QVERIFY2(ys && y >= ys->lo && y <= ys->hi, v.yText.c_str());
}

// 10,000 digit presses on one coefficient, Enter, then AC and an ordinary equation.
void TestQuadraticExtremes::longInput_data() {
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<bool>("fraction");
    for (int k = 0; k < 3; ++k) {
        QTest::addRow("coefficient %d, integer", k) << k << false;
        QTest::addRow("coefficient %d, after the point", k) << k << true;
    }
}

void TestQuadraticExtremes::longInput() {
    QFETCH(int, coefficient);
    QFETCH(bool, fraction);
    RecordingSink sink;
    QuadraticModel w(sink);
    Editor& e = w.editor();
    const std::string typed[3] = {"1", "-3", "2"};
    for (int k = 0; k < 3; ++k)
        if (k != coefficient) type(e, k, typed[k]);
    // The other two coefficients are already in place, from x² - 3x + 2, so only the long one
    // varies between rows.
    std::string longText = (fraction ? "0." : "") + digits(10000);
    type(e, coefficient, longText);
    // The editor must keep every typed character. A cut-off text could still solve and would go
    // unnoticed below.
    QCOMPARE(e.coefficient(coefficient).text, longText);
    w.enter();
    QVERIFY(!e.inputMode());
    // Only the form of the results is tested here, not their value: either the text for complex
    // roots or a readable number.
    for (int r = 0; r < 2; ++r) {
        const std::string& t = e.result(r).text;
        QVERIFY2(t == complexRootText || check::parseNumberText(t), t.c_str());
    }
    if (e.result(0).text == complexRootText) QCOMPARE(sink.shown, std::vector<Message>{Message::NoRealRoots});

    // The same model is used again, so anything left over from the long input would spoil the
    // plain roots 2 and 1.
    w.allClear();
    type(e, 0, "1");
    type(e, 1, "-3");
    type(e, 2, "2");
    w.enter();
    QCOMPARE(e.result(0).text, std::string("2"));
    QCOMPARE(e.result(1).text, std::string("1"));
}

QTEST_APPLESS_MAIN(TestQuadraticExtremes)
#include "tst_quadratic_extremes.moc"
