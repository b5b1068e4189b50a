// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticmodel.hpp"
#include "support/steptesting.hpp"

#include <QTest>

using namespace calvenor;
using calvenor::test::lines;

using Solved = test::Solved<QuadraticModel>;

// Drives the quadratic model through its written working: coefficient texts go in and the step
// lines come out as one text. Qt Test runs steps_data first to build a table, then calls steps
// once per row, which fetches that row's columns by name. longCoefficients needs no table, because
// it makes its own input and looks for it inside the working. Both tests build a fresh Solved, so
// no result carries over from one row to the next, and both end by requiring its failure list to
// be empty.
class TestQuadraticSteps : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void longCoefficients();
};

// The whole working of each case; every line that is a chain of numbers and names is also checked on
// its own (checkWorking), and the roots agree with their fields and tooltips.
void TestQuadraticSteps::steps_data() {
    // Names and types here must match the QFETCH calls in steps, and each row must stream its
    // values in this column order.
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("expected");
    // A step a line.
    // clang-format off
    QTest::newRow("two rational roots") << QStringList{"1", "-3", "2"} << lines({
        "方程：X²-3X+2=0",
        "a=1，b=-3，c=2",
        "Δ=b²-4ac=(-3)²-4×1×2=1",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(3±1)/2",
        "X1=2",
        "X2=1",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(3/2, -1/4)"});
    // Δ=5 is not a square, so the surd stays in the exact roots and a 15-digit value follows after
    // ≈.
    QTest::newRow("two surds") << QStringList{"1", "-3", "1"} << lines({
        "方程：X²-3X+1=0",
        "a=1，b=-3，c=1",
        "Δ=b²-4ac=(-3)²-4×1×1=5",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(3±√5)/2",
        "X1=(3+√5)/2≈2.61803398874989",
        "X2=(3-√5)/2≈0.381966011250105",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(3/2, -5/4)"});
    // With Δ=0 the ± line is left out and both roots share a single line, so this working has six
    // lines instead of eight.
    QTest::newRow("double root") << QStringList{"1", "2", "1"} << lines({
        "方程：X²+2X+1=0",
        "a=1，b=2，c=1",
        "Δ=b²-4ac=2²-4×1×1=0",
        "Δ=0，方程有两个相等的实数根",
        "X1=X2=-b/(2a)=-2/2=-1",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(-1, 0)"});
    QTest::newRow("complex pair") << QStringList{"1", "1", "1"} << lines({
        "方程：X²+X+1=0",
        "a=1，b=1，c=1",
        "Δ=b²-4ac=1²-4×1×1=-3",
        "Δ<0，方程没有实数根，有两个共轭虚根",
        "X=(-b±√Δ)/(2a)=(-1±√3i)/2",
        "X1=(-1+√3i)/2≈-0.5+0.866025403784439i",
        "X2=(-1-√3i)/2≈-0.5-0.866025403784439i",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(-1/2, 3/4)"});
    // Two details of writing: a negative factor is bracketed in the product, ×(-2), and 2a=1 still
    // appears as "/1" in the formula line but is gone from the roots.
    QTest::newRow("decimal a, negative c") << QStringList{"0.5", "1", "-2"} << lines({
        "方程：0.5X²+X-2=0",
        "a=0.5，b=1，c=-2",
        "Δ=b²-4ac=1²-4×0.5×(-2)=5",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(-1±√5)/1",
        "X1=-1+√5≈1.23606797749979",
        "X2=-1-√5≈-3.23606797749979",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(-1, -5/2)"});
    QTest::newRow("decimals, fractions as decimals") << QStringList{"1", "-0.3", "-0.1"} << lines({
        "方程：X²-0.3X-0.1=0",
        "a=1，b=-0.3，c=-0.1",
        "Δ=b²-4ac=(-0.3)²-4×1×(-0.1)=0.49",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(0.3±0.7)/2",
        "X1=1/2=0.5",
        "X2=-1/5=-0.2",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(3/20, -49/400)"});
    // √Δ of a decimal whose root, in lowest terms, has a denominator other than a power of ten.
    QTest::newRow("decimal square discriminant") << QStringList{"1", "", "-0.01"} << lines({
        "方程：X²-0.01=0",
        "a=1，b=0，c=-0.01",
        "Δ=b²-4ac=0²-4×1×(-0.01)=0.04",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(±0.2)/2",
        "X1=1/10=0.1",
        "X2=-1/10=-0.1",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(0, -1/100)"});
    QTest::newRow("decimal square, imaginary") << QStringList{"1", "", "0.01"} << lines({
        "方程：X²+0.01=0",
        "a=1，b=0，c=0.01",
        "Δ=b²-4ac=0²-4×1×0.01=-0.04",
        "Δ<0，方程没有实数根，有两个共轭虚根",
        "X=(-b±√Δ)/(2a)=(±0.2i)/2",
        "X1=i/10=0.1i",
        "X2=-i/10=-0.1i",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(0, 1/100)"});
    // An empty text counts as 0: the equation drops its X term, while the list of coefficients
    // still says b=0. Δ=48=16×3 gives 4√3, and dividing by 2a=4 leaves √3.
    QTest::newRow("b zero") << QStringList{"2", "", "-6"} << lines({
        "方程：2X²-6=0",
        "a=2，b=0，c=-6",
        "Δ=b²-4ac=0²-4×2×(-6)=48",
        "Δ>0，方程有两个不相等的实数根",
        "X=(-b±√Δ)/(2a)=(±4√3)/4",
        "X1=√3≈1.73205080756888",
        "X2=-√3≈-1.73205080756888",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(0, -6)"});
    // Only a is given; the two coefficients left out are read as 0.
    QTest::newRow("b and c zero") << QStringList{"2"} << lines({
        "方程：2X²=0",
        "a=2，b=0，c=0",
        "Δ=b²-4ac=0²-4×2×0=0",
        "Δ=0，方程有两个相等的实数根",
        "X1=X2=-b/(2a)=0/4=0",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(0, 0)"});
    // The formula line keeps the denominator -4, but the roots are rewritten over 4, which flips
    // both signs. X1 is still the root with the positive imaginary part, so here it comes from the
    // minus of the ±.
    QTest::newRow("negative a, complex pair") << QStringList{"-2", "5", "-7"} << lines({
        "方程：-2X²+5X-7=0",
        "a=-2，b=5，c=-7",
        "Δ=b²-4ac=5²-4×(-2)×(-7)=-31",
        "Δ<0，方程没有实数根，有两个共轭虚根",
        "X=(-b±√Δ)/(2a)=(-5±√31i)/(-4)",
        "X1=(5+√31i)/4≈1.25+1.39194109070751i",
        "X2=(5-√31i)/4≈1.25-1.39194109070751i",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(5/4, -31/8)"});
    // √80000=200√2, and the 200 cancels against 2a. √2 to 15 digits ends in a zero,
    // 1.41421356237310, which the shown value drops.
    QTest::newRow("common factor of ten") << QStringList{"100", "200", "300"} << lines({
        "方程：100X²+200X+300=0",
        "a=100，b=200，c=300",
        "Δ=b²-4ac=200²-4×100×300=-80000",
        "Δ<0，方程没有实数根，有两个共轭虚根",
        "X=(-b±√Δ)/(2a)=(-200±200√2i)/200",
        "X1=-1+√2i≈-1+1.4142135623731i",
        "X2=-1-√2i≈-1-1.4142135623731i",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(-1, 200)"});
    // A unit imaginary part is written as plain i, and an exact value gets no ≈ part.
    QTest::newRow("pure imaginary pair") << QStringList{"1", "0", "1"} << lines({
        "方程：X²+1=0",
        "a=1，b=0，c=1",
        "Δ=b²-4ac=0²-4×1×1=-4",
        "Δ<0，方程没有实数根，有两个共轭虚根",
        "X=(-b±√Δ)/(2a)=(±2i)/2",
        "X1=i",
        "X2=-i",
        "顶点：(-b/(2a), (4ac-b²)/(4a))=(0, 1)"});
    // clang-format on
}

void TestQuadraticSteps::steps() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, expected);
    Solved s(coefficients);
    // QCOMPARE leaves the function on a mismatch, so the failure list below is reached only when
    // the whole text agrees.
    QCOMPARE(s.working(), s.filled(expected));
    QVERIFY2(s.failures().isEmpty(), qPrintable(s.failures()));
}

// 300-digit coefficients are written in full and the working stays exact.
void TestQuadraticSteps::longCoefficients() {
    // The test:: qualifier is needed: inside this class the bare name would find the slot itself.
    const QStringList coefficients = test::longCoefficients(3);
    Solved s(coefficients);
    // Each coefficient must occur digit for digit, so a rounded or shortened number in the working
    // fails here.
    for (const QString& c : coefficients)
        QVERIFY(s.working().contains(c));
    QVERIFY2(s.failures().isEmpty(), qPrintable(s.failures()));
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestQuadraticSteps)
#include "tst_quadraticsteps.moc"
