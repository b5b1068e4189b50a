// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"
#include "entry/resultforms.hpp"
#include "exact/surd.hpp"

#include <QTest>

using namespace calvenor;

class TestResultForms : public QObject {
    Q_OBJECT

private slots:
    void tooltip();
    void resultForms();
    void complexRoots();
};

namespace {

Decimal decimal(const char* mantissa, long exponent) {
    return {BigInt(mantissa), exponent};
}

// A root shown as `shown` whose refinement counts its calls and gives `precise`.
RootValue counted(RootDigits shown, RootDigits precise, int& calls) {
    return {std::move(shown), [precise, &calls](int) {
                ++calls;
                return precise;
            }};
}

} // namespace

void TestResultForms::tooltip() {
    QCOMPARE(QString::fromStdString(rootTooltip({"(3+√5)/2", "2.61803398874989484820458683437", false})),
             QStringLiteral("(3+√5)/2 ≈ 2.61803398874989484820458683437"));
    QCOMPARE(QString::fromStdString(rootTooltip({"1/4", "0.25", true})), QStringLiteral("1/4 = 0.25"));
    QCOMPARE(QString::fromStdString(rootTooltip({"2", "2", true})), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(rootTooltip({"", "1.25992104989487316476721060728", false})),
             QStringLiteral("≈ 1.25992104989487316476721060728"));
    QCOMPARE(QString::fromStdString(rootTooltip({})), QString());
}

// The roots an Enter left: 30-digit values worked out once, on the first request; forms bring their own.
void TestResultForms::resultForms() {
    CubicSolution s = solveCubic("1", "0", "-2", "4"); // −2 and the pair 1 ± i
    proveCubicForms(s);
    const CubicSolution t = solveCubic("1", "0", "-3", "1"); // three roots, no exact form
    ResultForms r({t.roots.begin(), t.roots.end()});
    QCOMPARE(r.texts(), (std::vector<std::string>{"-1.87938524157182", "1.53208888623796", "0.347296355333861"}));
    QCOMPARE(QString::fromStdString(r.tooltip(0)), QStringLiteral("≈ -1.87938524157181676810821855465"));
    QCOMPARE(QString::fromStdString(r.tooltip(2)), QStringLiteral("≈ 0.347296355333860697703433253539"));
    QCOMPARE(r.exact(0), std::string());
    QCOMPARE(r.tooltip(3), std::string()); // no such field

    r = ResultForms({s.roots.begin(), s.roots.end()});
    QCOMPARE(QString::fromStdString(r.tooltip(0)), QStringLiteral("-2"));
    QCOMPARE(r.exact(0), std::string("-2"));
    QCOMPARE(r.text(1), std::string("虚根"));
    QCOMPARE(r.exact(1), std::string("1+i"));
    QCOMPARE(r.complexValue(1), std::string("1+i"));
    QCOMPARE(r.complexValue(0), std::string());

    // A root with a form is not refined again; one without is refined once.
    int calls = 0;
    RootValue two = counted(decimal("2", 0), decimal("3", 0), calls);
    QVERIFY(proveForm(two, {1, -2}, exactNumber(surdOf(Rational(2)))));
    r = ResultForms({two, counted(decimal("5", 0), decimal("5", 0), calls)});
    QCOMPARE(r.tooltip(0), std::string("2"));
    QCOMPARE(calls, 0);
    QCOMPARE(r.tooltip(1), std::string("≈ 5"));
    QCOMPARE(r.tooltip(1), std::string("≈ 5"));
    QCOMPARE(calls, 1);

    r = ResultForms();
    QCOMPARE(r.tooltip(0), std::string());
    QCOMPARE(allResultsLine({"2.61803398874989", "0.381966011250105"}),
             std::string("X1=2.61803398874989;X2=0.381966011250105"));
    QCOMPARE(allResultsLine({"-2", "虚根", "虚根"}), std::string("X1=-2;X2=虚根;X3=虚根"));
}

// "虚根" fields with the complex roots they stand for: the value to 15 digits, the form where there is one,
// the 30-digit value worked out on the first request where there is none; nothing for a missing field.
void TestResultForms::complexRoots() {
    int calls = 0;
    const ComplexDecimal half{decimal("5", -1), decimal("5", -1)};
    RootValue upper = counted(half, ComplexDecimal{decimal("9", 0), decimal("9", 0)}, calls);
    // (1 ± i)/2 are the roots of 2x² − 2x + 1.
    const Polynomial p{2, -2, 1};
    QVERIFY(proveForm(upper, p, exactNumber(quadraticSurds(p, quadraticDiscriminant(p))[0])));
    RootValue lower = counted(conjugate(half), conjugate(half), calls);
    QVERIFY(!proveForm(lower, p, exactNumber(quadraticSurds(p, quadraticDiscriminant(p))[0]))); // not this root
    ResultForms r({counted(decimal("125992104989487", -14), decimal("125992104989487316476721060728", -29), calls),
                   upper, lower});
    QCOMPARE(r.complexValue(1), std::string("0.5+0.5i"));
    QCOMPARE(r.complexValue(0), std::string());
    QCOMPARE(r.exact(1), std::string("(1+i)/2"));
    QCOMPARE(r.tooltip(1), std::string("(1+i)/2 = 0.5+0.5i"));
    QCOMPARE(calls, 0); // the form brought its value
    QCOMPARE(r.tooltip(2), std::string("≈ 0.5-0.5i"));
    QCOMPARE(calls, 1);
    QCOMPARE(r.tooltip(0), std::string("≈ 1.25992104989487316476721060728"));
    QCOMPARE(r.tooltip(1), std::string("(1+i)/2 = 0.5+0.5i")); // not replaced by a refinement
    QCOMPARE(r.complexValue(5), std::string());
    // 复制精确值: the form, or the 30-digit value, real or complex, where there is none.
    QCOMPARE(r.exactCopy(1), std::string("(1+i)/2"));
    QCOMPARE(r.exactCopy(2), std::string("0.5-0.5i"));
    QCOMPARE(r.exactCopy(0), std::string("1.25992104989487316476721060728"));
    QCOMPARE(r.exactCopy(5), std::string());
    r = ResultForms();
    QCOMPARE(r.complexValue(1), std::string());
}

QTEST_GUILESS_MAIN(TestResultForms)
#include "tst_resultforms.moc"
