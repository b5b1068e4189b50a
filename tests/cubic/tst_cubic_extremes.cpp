// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic extremes for the cubic: coefficients of hundreds of digits before or after the point,
// roots beyond the double range, and 10,000 typed digits. Every text shown must be proved right by the
// exact checker; nothing may read "inf", "nan" or the overflow text, and the window stays usable.
#include "cubic/cubicmodel.hpp"
#include "cubic/cubicsolver.hpp"
#include "exact/numbertext.hpp"
#include "support/recordingsink.hpp"
#include "support/rootcheck.hpp"
#include "support/typing.hpp"

#include <QTest>

#include <string>

using namespace calvenor;
using namespace calvenor::test;

// Runs the cubic on inputs far outside ordinary arithmetic. The roots rows call the solver
// directly and have its solution judged by checkCubic, while the longInput rows go through
// CubicModel and its editor, so typing, Enter and AC meet the long texts too.
class TestCubicExtremes : public QObject {
    Q_OBJECT

private slots:
    void roots_data();
    void roots();
    void longInput_data();
    void longInput();
};

void TestCubicExtremes::roots_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("d");
    // An empty x1 skips the comparison, and the row then rests on the exact checker alone.
    QTest::addColumn<QString>("x1"); // when known in closed form

    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    // clang-format off
    QTest::newRow("300 digits, roots 1 3 2")
        << q("1" + zeros(300)) << q("-6" + zeros(300)) << q("11" + zeros(300)) << q("-6" + zeros(300)) << "1";
    // The empty b and c count as zero, so this is x³ = 10^900 with the root 10^300. The product of
    // three such roots is already past the largest double, about 1.8E+308.
    QTest::newRow("root 1E+300") << "1" << "" << "" << q("-1" + zeros(900)) << "1E+300";
    QTest::newRow("root 1E+400") << "1" << "" << "" << q("-1" + zeros(1200)) << "1E+400";
    QTest::newRow("root 1E-400") << "1" << "" << "" << q("-0." + zeros(1199) + "1") << "1E-400";
    // x³ - 10^600·x has the roots -1E+300, 0 and 1E+300; the smallest takes the first slot, the
    // one compared with x1.
    QTest::newRow("three roots 1E+300 apart") << "1" << "0" << q("-1" + zeros(600)) << "0" << "-1E+300";
    // (x - 10^200)³ expands to -3·10^200, 3·10^400 and -10^600. A rounded coefficient would split
    // the triple root.
    QTest::newRow("triple root 1E+200") << "1" << q("-3" + zeros(200)) << q("3" + zeros(400)) << q("-1" + zeros(600)) << "1E+200";
    // x³ = 10^301 = 10·10^300, so the root is ∛10·10^100 = 2.15443469003188E+100.
    QTest::newRow("a 1E-301") << q("0." + zeros(300) + "1") << "" << "" << "-1" << "2.15443469003188E+100";
    // 10^-301·(x³ - 3x + 2) = 10^-301·(x + 2)(x - 1)²: the simple root -2 comes before the double
    // one.
    QTest::newRow("double root, tiny a") << q("0." + zeros(300) + "1") << "0" << q("-0." + zeros(300) + "3")
                                         << q("0." + zeros(300) + "2") << "-2";
    QTest::newRow("400 digits each") << q(digits(400)) << q("-" + digits(400)) << q("-" + digits(399)) << q(digits(398)) << "";
    QTest::newRow("long fractions") << q("-1." + digits(300)) << q("0." + digits(300))
                                    << q("3." + digits(300)) << q("-0." + digits(300)) << "";
    // clang-format on
}

void TestCubicExtremes::roots() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QString, d);
    QFETCH(QString, x1);
    const std::string at = a.toStdString(), bt = b.toStdString(), ct = c.toStdString(), dt = d.toStdString();
    const CubicSolution s = solveCubic(at, bt, ct, dt);
    // The checker returns an empty string when the solution holds and its complaint otherwise,
    // which becomes the failure message.
    const std::string why = check::checkCubic(at, bt, ct, dt, s);
    QVERIFY2(why.empty(), why.c_str());
    if (!x1.isEmpty()) QCOMPARE(QString::fromStdString(s.roots[0].text()), x1);
}

// 10,000 digit presses on one coefficient, Enter, then AC and an ordinary equation.
void TestCubicExtremes::longInput_data() {
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<bool>("fraction");
    for (int k = 0; k < 4; ++k) {
        QTest::addRow("coefficient %d, integer", k) << k << false;
        QTest::addRow("coefficient %d, after the point", k) << k << true;
    }
}

void TestCubicExtremes::longInput() {
    QFETCH(int, coefficient);
    QFETCH(bool, fraction);
    RecordingSink sink;
    CubicModel w(sink);
    Editor& e = w.editor();
    // x³ - 6x² + 11x - 6, with the roots 1, 3 and 2 in slot order. Three of these texts stand
    // beside the long one, and all four are typed again after AC.
    const std::string typed[4] = {"1", "-6", "11", "-6"};
    for (int k = 0; k < 4; ++k)
        if (k != coefficient) type(e, k, typed[k]);
    const std::string longText = (fraction ? "0." : "") + digits(10000);
    type(e, coefficient, longText);
    w.enter();
    // A zero a would leave the editor in input mode, so this also shows that the long text was
    // taken as a nonzero value.
    QVERIFY(!e.inputMode());
    for (int r = 0; r < 3; ++r) {
        const std::string& t = e.result(r).text;
        QVERIFY2(t == complexRootText || check::parseNumberText(t), t.c_str());
    }

    // The ordinary equation must solve as in a fresh window; a digit left over from the long text
    // would change its roots.
    w.allClear();
    for (int k = 0; k < 4; ++k)
        type(e, k, typed[k]);
    w.enter();
    QCOMPARE(e.result(0).text, std::string("1"));
    QCOMPARE(e.result(1).text, std::string("3"));
    QCOMPARE(e.result(2).text, std::string("2"));
}

QTEST_APPLESS_MAIN(TestCubicExtremes)
#include "tst_cubic_extremes.moc"
