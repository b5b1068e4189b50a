// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/corpusfile.hpp"
#include "support/steptesting.hpp"

#include <QTest>

#include <algorithm>

using namespace calvenor;
using calvenor::test::lines;

using Solved = test::Solved<CubicModel>;

// Qt Test runs the private slots in order and feeds steps() one row of steps_data() at a time. The
// slots solve equations through test::Solved and demand that failures() is empty. steps() also
// pins the full text, longCoefficients() pins digits inside it, and corpus() trades exact text for
// a large number of equations.
class TestCubicSteps : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void longCoefficients();
    void corpus();
};

// The whole working of each case; every line that is a chain of numbers and names is also checked on
// its own (checkWorking), and the roots agree with their fields and tooltips.
// Root lines "{X1}" are those of irrational roots: written as their fields and tooltips show them, with
// the form where one is proven.
void TestCubicSteps::steps_data() {
    // Coefficients run from the highest power down, a to d, as strings, so that "0.1" reaches the
    // model as typed. The column names and types must match the QFETCH lines in steps(). In the
    // first row T=0 gives θ/3=30°, so the trigonometric lines yield (6-3)/3=1, (6+3)/3=3 and
    // 6/3=2. That is why the roots are listed as 1, 3, 2 and not by size.
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("expected");
    // A step a line.
    // clang-format off
    QTest::newRow("three rational roots") << QStringList{"1", "-6", "11", "-6"} << lines({
        "方程：X³-6X²+11X-6=0",
        "a=1，b=-6，c=11，d=-6",
        "A=b²-3ac=(-6)²-3×1×11=3",
        "B=bc-9ad=(-6)×11-9×1×(-6)=-12",
        "C=c²-3bd=11²-3×(-6)×(-6)=13",
        "Δ=B²-4AC=(-12)²-4×3×13=-12",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×3×(-6)-3×1×(-12))/(2×3×√3)=0",
        "θ=arccos T=arccos(0)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(6-2√3·cos(θ/3))/3",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(6+√3·(cos(θ/3)±√3·sin(θ/3)))/3",
        "X=1 是有理根：X³-6X²+11X-6=(X-1)(X²-5X+6)",
        "X1=1",
        "X2=3",
        "X3=2"});
    // Δ is 0 here as well, but A=B=0 has to be tested before Δ=0: the double root formula starts
    // with K=B/A, which would divide by zero.
    QTest::newRow("triple root") << QStringList{"1", "-3", "3", "-1"} << lines({
        "方程：X³-3X²+3X-1=0",
        "a=1，b=-3，c=3，d=-1",
        "A=b²-3ac=(-3)²-3×1×3=0",
        "B=bc-9ad=(-3)×3-9×1×(-1)=0",
        "C=c²-3bd=3²-3×(-3)×(-1)=0",
        "Δ=B²-4AC=0²-4×0×0=0",
        "A=B=0，公式一：方程有一个三重实根",
        "X1=X2=X3=-b/(3a)=3/3=1"});
    // The missing X² term is left out of the equation line, yet b=0 is still written into every
    // substitution. The result checks by hand: (X+2)(X-1)²=X³-3X+2.
    QTest::newRow("double root") << QStringList{"1", "0", "-3", "2"} << lines({
        "方程：X³-3X+2=0",
        "a=1，b=0，c=-3，d=2",
        "A=b²-3ac=0²-3×1×(-3)=9",
        "B=bc-9ad=0×(-3)-9×1×2=-18",
        "C=c²-3bd=(-3)²-3×0×2=9",
        "Δ=B²-4AC=(-18)²-4×9×9=0",
        "Δ=0，公式三：方程有三个实根，其中X2=X3是二重根",
        "K=B/A=-18/9=-2",
        "X1=-b/a+K=0/1+(-2)=-2",
        "X2=X3=-K/2=2/2=1"});
    // A=0 alone does not make a triple root, since B is 9. √81=9 is rational, so Y1=3×(-9+9)/2=0
    // and Y2=3×(-9-9)/2=-27 come out as plain numbers, and X1=(0-0+3)/3=1 agrees with the rational
    // root line. The complex pair is then taken from the quadratic factor X²+X+1.
    QTest::newRow("rational root, complex pair") << QStringList{"1", "0", "0", "-1"} << lines({
        "方程：X³-1=0",
        "a=1，b=0，c=0，d=-1",
        "A=b²-3ac=0²-3×1×0=0",
        "B=bc-9ad=0×0-9×1×(-1)=9",
        "C=c²-3bd=0²-3×0×(-1)=0",
        "Δ=B²-4AC=9²-4×0×0=81",
        "Δ>0，公式二：方程有一个实根和一对共轭虚根",
        "Y1,2=Ab+3a(-B±√Δ)/2=0×0+3×1×(-9±9)/2",
        "Y1=0",
        "Y2=-27",
        "X1=(-b-∛Y1-∛Y2)/(3a)=(0-∛0-∛(-27))/3",
        "X2,3=(-2b+∛Y1+∛Y2±√3(∛Y1-∛Y2)i)/(6a)=(0+∛0+∛(-27)±√3(∛0-∛(-27))i)/6",
        "X=1 是有理根：X³-1=(X-1)(X²+X+1)",
        "X1=1",
        "X2=(-1+√3i)/2≈-0.5+0.866025403784439i",
        "X3=(-1-√3i)/2≈-0.5-0.866025403784439i"});
    // All lower coefficients vanish, so the equation line is a single term. The negated b must
    // print as 0 and not as -0, both in 0/3 and in the root.
    QTest::newRow("triple root zero") << QStringList{"1", "0", "0", "0"} << lines({
        "方程：X³=0",
        "a=1，b=0，c=0，d=0",
        "A=b²-3ac=0²-3×1×0=0",
        "B=bc-9ad=0×0-9×1×0=0",
        "C=c²-3bd=0²-3×0×0=0",
        "Δ=B²-4AC=0²-4×0×0=0",
        "A=B=0，公式一：方程有一个三重实根",
        "X1=X2=X3=-b/(3a)=0/3=0"});
    // The candidates ±1 give 3 and -1, so there is no rational root and the line with the factors
    // is absent. √93 stays a surd: Y1=3×(9+√93)/2=(27+3√93)/2. Since b is 0, Ab adds nothing, but
    // it is still written as (-3)×0.
    QTest::newRow("one irrational root") << QStringList{"1", "0", "1", "1"} << lines({
        "方程：X³+X+1=0",
        "a=1，b=0，c=1，d=1",
        "A=b²-3ac=0²-3×1×1=-3",
        "B=bc-9ad=0×1-9×1×1=-9",
        "C=c²-3bd=1²-3×0×1=1",
        "Δ=B²-4AC=(-9)²-4×(-3)×1=93",
        "Δ>0，公式二：方程有一个实根和一对共轭虚根",
        "Y1,2=Ab+3a(-B±√Δ)/2=(-3)×0+3×1×(9±√93)/2",
        "Y1=(27+3√93)/2",
        "Y2=(27-3√93)/2",
        "X1=(-b-∛Y1-∛Y2)/(3a)=(0-∛((27+3√93)/2)-∛((27-3√93)/2))/3",
        "X2,3=(-2b+∛Y1+∛Y2±√3(∛Y1-∛Y2)i)/(6a)=(0+∛((27+3√93)/2)+∛((27-3√93)/2)±√3(∛((27+3√93)/2)-∛((27-3√93)/2))i)/6",
        "{X1}",
        "{X2}",
        "{X3}"});
    // T is reduced with its denominator rationalised: (-14+21)/(14√7)=1/(2√7)=√7/14.
    QTest::newRow("three irrational roots") << QStringList{"1", "-1", "-2", "1"} << lines({
        "方程：X³-X²-2X+1=0",
        "a=1，b=-1，c=-2，d=1",
        "A=b²-3ac=(-1)²-3×1×(-2)=7",
        "B=bc-9ad=(-1)×(-2)-9×1×1=-7",
        "C=c²-3bd=(-2)²-3×(-1)×1=7",
        "Δ=B²-4AC=(-7)²-4×7×7=-147",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×7×(-1)-3×1×(-7))/(2×7×√7)=√7/14",
        "θ=arccos T=arccos(√7/14)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(1-2√7·cos(θ/3))/3",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(1+√7·(cos(θ/3)±√3·sin(θ/3)))/3",
        "{X1}",
        "{X2}",
        "{X3}"});
    // A=9 is a perfect square, so the root sign disappears: 2√A becomes 6 and T=27/(2×9×3)=1/2.
    // The angle is still left as arccos(1/2) and is not turned into degrees.
    QTest::newRow("three irrational roots, T = 1/2") << QStringList{"1", "0", "-3", "1"} << lines({
        "方程：X³-3X+1=0",
        "a=1，b=0，c=-3，d=1",
        "A=b²-3ac=0²-3×1×(-3)=9",
        "B=bc-9ad=0×(-3)-9×1×1=-9",
        "C=c²-3bd=(-3)²-3×0×1=9",
        "Δ=B²-4AC=(-9)²-4×9×9=-243",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×9×0-3×1×(-9))/(2×9×√9)=1/2",
        "θ=arccos T=arccos(1/2)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(0-6·cos(θ/3))/3",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(0+3·(cos(θ/3)±√3·sin(θ/3)))/3",
        "{X1}",
        "{X2}",
        "{X3}"});
    // Decimal coefficients stay decimal and are not scaled up to integers, so the final divisor is
    // 3a=1.5. The surds are still simplified: 2√(1.5)=√6 and √(1.5)=√6/2. T=0.675/(3√(1.5))
    // becomes 3√6/40, about 0.1837 either way.
    QTest::newRow("decimals, irrational roots") << QStringList{"0.5", "0", "-1", "0.1"} << lines({
        "方程：0.5X³-X+0.1=0",
        "a=0.5，b=0，c=-1，d=0.1",
        "A=b²-3ac=0²-3×0.5×(-1)=1.5",
        "B=bc-9ad=0×(-1)-9×0.5×0.1=-0.45",
        "C=c²-3bd=(-1)²-3×0×0.1=1",
        "Δ=B²-4AC=(-0.45)²-4×1.5×1=-5.7975",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×1.5×0-3×0.5×(-0.45))/(2×1.5×√(1.5))=3√6/40",
        "θ=arccos T=arccos(3√6/40)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(0-√6·cos(θ/3))/1.5",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(0+(√6/2)·(cos(θ/3)±√3·sin(θ/3)))/1.5",
        "{X1}",
        "{X2}",
        "{X3}"});
    // A negative a puts brackets round the divisor, as in -3/(-2). X1=1.5-2=-1/2 is shown as a
    // fraction and then as its decimal, joined by "=" because the decimal ends.
    QTest::newRow("negative a, double root") << QStringList{"-2", "3", "0", "-1"} << lines({
        "方程：-2X³+3X²-1=0",
        "a=-2，b=3，c=0，d=-1",
        "A=b²-3ac=3²-3×(-2)×0=9",
        "B=bc-9ad=3×0-9×(-2)×(-1)=-18",
        "C=c²-3bd=0²-3×3×(-1)=9",
        "Δ=B²-4AC=(-18)²-4×9×9=0",
        "Δ=0，公式三：方程有三个实根，其中X2=X3是二重根",
        "K=B/A=-18/9=-2",
        "X1=-b/a+K=-3/(-2)+(-2)=-1/2=-0.5",
        "X2=X3=-K/2=2/2=1"});
    // This is the first row with every sign turned, so the roots are the same, but dividing by
    // 3a=-3 changes their order: (-6-3)/(-3)=3, then (-6+3)/(-3)=1, then 2. The minus sign stays
    // in the quadratic factor, so the product still equals the equation as entered.
    QTest::newRow("negative a, three roots") << QStringList{"-1", "6", "-11", "6"} << lines({
        "方程：-X³+6X²-11X+6=0",
        "a=-1，b=6，c=-11，d=6",
        "A=b²-3ac=6²-3×(-1)×(-11)=3",
        "B=bc-9ad=6×(-11)-9×(-1)×6=-12",
        "C=c²-3bd=(-11)²-3×6×6=13",
        "Δ=B²-4AC=(-12)²-4×3×13=-12",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×3×6-3×(-1)×(-12))/(2×3×√3)=0",
        "θ=arccos T=arccos(0)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(-6-2√3·cos(θ/3))/(-3)",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(-6+√3·(cos(θ/3)±√3·sin(θ/3)))/(-3)",
        "X=2 是有理根：-X³+6X²-11X+6=(X-2)(-X²+4X-3)",
        "X1=3",
        "X2=1",
        "X3=2"});
    // The rational root lands in the middle because the order comes from the formula: θ/3 is about
    // 9.2°, which gives -√2, 2, √2. T=56/(20√10) reduces to 7√10/25. The surds are joined to their
    // decimals by "≈", which are cut to 15 digits with a trailing zero dropped.
    QTest::newRow("rational root, surd pair") << QStringList{"1", "-2", "-2", "4"} << lines({
        "方程：X³-2X²-2X+4=0",
        "a=1，b=-2，c=-2，d=4",
        "A=b²-3ac=(-2)²-3×1×(-2)=10",
        "B=bc-9ad=(-2)×(-2)-9×1×4=-32",
        "C=c²-3bd=(-2)²-3×(-2)×4=28",
        "Δ=B²-4AC=(-32)²-4×10×28=-96",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×10×(-2)-3×1×(-32))/(2×10×√10)=7√10/25",
        "θ=arccos T=arccos(7√10/25)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(2-2√10·cos(θ/3))/3",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(2+√10·(cos(θ/3)±√3·sin(θ/3)))/3",
        "X=2 是有理根：X³-2X²-2X+4=(X-2)(X²-2)",
        "X1=-√2≈-1.4142135623731",
        "X2=2",
        "X3=√2≈1.4142135623731"});
    // A root p/q is divided out as (qX-p), here (2X-1), which keeps the other factor in integers.
    // √300 is reduced to 10√3, so Y1=11+3×(-16+10√3)=-37+30√3. A pair of plain ±i has no decimal
    // after it.
    QTest::newRow("fractional root") << QStringList{"2", "-1", "2", "-1"} << lines({
        "方程：2X³-X²+2X-1=0",
        "a=2，b=-1，c=2，d=-1",
        "A=b²-3ac=(-1)²-3×2×2=-11",
        "B=bc-9ad=(-1)×2-9×2×(-1)=16",
        "C=c²-3bd=2²-3×(-1)×(-1)=1",
        "Δ=B²-4AC=16²-4×(-11)×1=300",
        "Δ>0，公式二：方程有一个实根和一对共轭虚根",
        "Y1,2=Ab+3a(-B±√Δ)/2=(-11)×(-1)+3×2×(-16±10√3)/2",
        "Y1=-37+30√3",
        "Y2=-37-30√3",
        "X1=(-b-∛Y1-∛Y2)/(3a)=(1-∛(-37+30√3)-∛(-37-30√3))/6",
        "X2,3=(-2b+∛Y1+∛Y2±√3(∛Y1-∛Y2)i)/(6a)=(2+∛(-37+30√3)+∛(-37-30√3)±√3(∛(-37+30√3)-∛(-37-30√3))i)/12",
        "X=1/2 是有理根：2X³-X²+2X-1=(2X-1)(X²+1)",
        "X1=1/2=0.5",
        "X2=i",
        "X3=-i"});
    // This is the first row divided by ten. T is unchanged by such scaling, so the roots and their
    // order must match that row, while A, B, C and Δ shrink and the quadratic factor carries the
    // 0.1.
    QTest::newRow("decimals, rational root") << QStringList{"0.1", "-0.6", "1.1", "-0.6"} << lines({
        "方程：0.1X³-0.6X²+1.1X-0.6=0",
        "a=0.1，b=-0.6，c=1.1，d=-0.6",
        "A=b²-3ac=(-0.6)²-3×0.1×1.1=0.03",
        "B=bc-9ad=(-0.6)×1.1-9×0.1×(-0.6)=-0.12",
        "C=c²-3bd=(1.1)²-3×(-0.6)×(-0.6)=0.13",
        "Δ=B²-4AC=(-0.12)²-4×0.03×0.13=-0.0012",
        "Δ<0，公式四：方程有三个不相等的实数根",
        "T=(2Ab-3aB)/(2A√A)=(2×0.03×(-0.6)-3×0.1×(-0.12))/(2×0.03×√(0.03))=0",
        "θ=arccos T=arccos(0)",
        "X1=(-b-2√A·cos(θ/3))/(3a)=(0.6-(√3/5)·cos(θ/3))/0.3",
        "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(0.6+(√3/10)·(cos(θ/3)±√3·sin(θ/3)))/0.3",
        "X=1 是有理根：0.1X³-0.6X²+1.1X-0.6=(X-1)(0.1X²-0.5X+0.6)",
        "X1=1",
        "X2=3",
        "X3=2"});
    // clang-format on
}

void TestCubicSteps::steps() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, expected);
    Solved s(coefficients);
    // The {X1} to {X3} lines of the expected text are filled in from the same solved case, so this
    // comparison proves the fixed lines and the layout, but it cannot by itself expose a wrong
    // root.
    QCOMPARE(s.working(), s.filled(expected));
    // Catches what the text comparison cannot, and is reached only when that passed, because
    // QCOMPARE leaves the function on a mismatch.
    QVERIFY2(s.failures().isEmpty(), qPrintable(s.failures()));
}

// 300-digit coefficients are written in full and the working stays exact.
void TestCubicSteps::longCoefficients() {
    const QStringList coefficients = test::longCoefficients(4);
    Solved s(coefficients);
    // There is no expected text for these. Finding the input string unchanged in the working shows
    // that it was neither rounded nor put in exponent form.
    for (const QString& c : coefficients)
        QVERIFY(s.working().contains(c));
    QVERIFY2(s.failures().isEmpty(), qPrintable(s.failures()));
}

// The equations of the root corpus with coefficients of up to 40 characters, both windows: each working
// holds and agrees with the fields. (The checker's 300 digits do not follow the cancellations of longer
// ones; longCoefficients covers those.)
void TestCubicSteps::corpus() {
    std::string error;
    // The macro has to expand to a string literal, since it is joined to "/roots.tsv" at compile
    // time. The result is tested before the loop dereferences it.
    const auto equations = corpus::readFile(CALVENOR_TEST_DATA "/roots.tsv", &error);
    QVERIFY2(equations, error.c_str());
    int checked = 0;
    for (const corpus::Equation& e : *equations) {
        QStringList coefficients;
        for (const std::string& c : e.coefficients)
            coefficients << QString::fromStdString(c);
        // One long coefficient drops the whole equation. The limit counts characters, so a sign or
        // a decimal point uses up one: 40 characters pass, 41 do not.
        if (std::any_of(coefficients.begin(), coefficients.end(), [](const QString& c) { return c.size() > 40; }))
            continue;
        // Declared outside the branches because the two models give different Solved types and
        // only the resulting text is common to both.
        QString failures;
        // Kind "Q" goes to the quadratic model; every other kind is solved as a cubic.
        if (e.kind == "Q") {
            test::Solved<QuadraticModel> s(coefficients);
            failures = s.failures();
        } else {
            Solved s(coefficients);
            failures = s.failures();
        }
        // The first failing equation ends the slot, and the message gives its line in the corpus
        // file.
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("line %1: ").arg(e.line) + failures));
        ++checked;
    }
    // Without this bound, a nearly empty corpus or a filter that skips too much would let the loop
    // pass while checking next to nothing.
    QVERIFY(checked > 1000);
}

// No widgets are created here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCubicSteps)
#include "tst_cubicsteps.moc"
