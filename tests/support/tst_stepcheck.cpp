// SPDX-License-Identifier: GPL-3.0-or-later
// The working's checker finds a wrong line: each row changes one line of a right working.
#include "support/stepcheck.hpp"

#include <QTest>

using calvenor::test::checkWorking;

namespace {

// Complete, correct workings serve as patterns, and the table in check_data pairs each with one
// line to put in and whether the result must still hold. check replaces that line, joins the text
// and compares the verdict of checkWorking with the expected one. Rows refer to lines by their
// index from 0, so adding or removing a line in a pattern shifts the indexes of its rows.
const QStringList quadratic{
    "方程：X²-X-1=0",
    "a=1，b=-1，c=-1",
    "Δ=b²-4ac=(-1)²-4×1×(-1)=5",
    "Δ>0，方程有两个不相等的实数根",
    "X=(-b±√Δ)/(2a)=(1±√5)/2",
    "X1=(1+√5)/2≈1.61803398874989",
    "X2=(1-√5)/2≈-0.618033988749895",
    "顶点：(-b/(2a), (4ac-b²)/(4a))=(1/2, -5/4)",
};

// The order of the roots matters: the "X2,3" line gives 2 with the plus sign and 1 with the minus
// sign, so the closing lines must name X2=2 and X3=1.
const QStringList cubic{
    "方程：X³-2X²-X+2=0",
    "a=1，b=-2，c=-1，d=2",
    "A=b²-3ac=(-2)²-3×1×(-1)=7",
    "B=bc-9ad=(-2)×(-1)-9×1×2=-16",
    "C=c²-3bd=(-1)²-3×(-2)×2=13",
    "Δ=B²-4AC=(-16)²-4×7×13=-108",
    "Δ<0，公式四：方程有三个不相等的实数根",
    "T=(2Ab-3aB)/(2A√A)=(2×7×(-2)-3×1×(-16))/(2×7×√7)=10√7/49",
    "θ=arccos T=arccos(10√7/49)",
    "X1=(-b-2√A·cos(θ/3))/(3a)=(2-2√7·cos(θ/3))/3",
    "X2,3=(-b+√A·(cos(θ/3)±√3·sin(θ/3)))/(3a)=(2+√7·(cos(θ/3)±√3·sin(θ/3)))/3",
    "X=-1 是有理根：X³-2X²-X+2=(X+1)(X²-3X+2)",
    "X1=-1",
    "X2=2",
    "X3=1",
};

// Workings with the cube-root and trigonometric forms of Shengjin's formulas.
const QStringList cubeRoots{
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
    "X1=-(∛(108+12√93)+∛(108-12√93))/6≈-0.682327803828019",
    "X2=(∛(108+12√93)+∛(108-12√93))/12+√3(∛(108+12√93)-∛(108-12√93))/12i≈0.34116390191401+1.16154139999725i",
    "X3=(∛(108+12√93)+∛(108-12√93))/12-√3(∛(108+12√93)-∛(108-12√93))/12i≈0.34116390191401-1.16154139999725i",
};

// T is 27/54=1/2, so θ is π/3 and θ/3 is π/9, which lets the roots be written as cosines of plain
// fractions of π.
const QStringList angles{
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
    "X1=-2cos(π/9)≈-1.87938524157182",
    "X2=2cos(2π/9)≈1.53208888623796",
    "X3=2cos(4π/9)≈0.347296355333861",
};

// Here T=7/(14√7)=√7/14, and the root forms keep the arccos. The shifts by 2π match the ± line:
// -2cos((θ+2π)/3) equals cos(θ/3)+√3·sin(θ/3).
const QStringList arccosine{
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
    "X1=(1-2√7·cos(arccos(√7/14)/3))/3≈-1.24697960371747",
    "X2=(1-2√7·cos((arccos(√7/14)+2π)/3))/3≈1.80193773580484",
    "X3=(1-2√7·cos((2π-arccos(√7/14))/3))/3≈0.445041867912629",
};

} // namespace

class TestStepCheck : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
};

void TestStepCheck::check_data() {
    QTest::addColumn<QStringList>("working");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("holds");
    // Rows that must hold put the pattern's own first line back, so the working stays as it is.
    QTest::newRow("quadratic as it is") << quadratic << 0 << quadratic[0] << true;
    QTest::newRow("cubic as it is") << cubic << 0 << cubic[0] << true;
    QTest::newRow("cube-root forms") << cubeRoots << 0 << cubeRoots[0] << true;
    QTest::newRow("special angles") << angles << 0 << angles[0] << true;
    QTest::newRow("arccos forms") << arccosine << 0 << arccosine[0] << true;
    // The line of X3 takes the place of X2's under the name X2. Its form and value still agree
    // with each other; only the sign of the imaginary part contradicts the X2 bound by the "X2,3"
    // line.
    QTest::newRow("a cube-root form of the conjugate") << cubeRoots << 13 << QString(cubeRoots[14]).replace("X3=", "X2=") << false;
    QTest::newRow("an angle of another root") << angles << 11 << "X1=2cos(2π/9)≈-1.87938524157182" << false;
    QTest::newRow("arccos form of another root") << arccosine << 12 << "X2=(1-2√7·cos(arccos(√7/14)/3))/3≈1.80193773580484" << false;
    QTest::newRow("an equation of other coefficients") << quadratic << 0 << "方程：X²+X-1=0" << false;
    // Without brackets -1² is -1, so the middle expression gives -1+4=3 and not 5.
    QTest::newRow("a negative number not bracketed") << quadratic << 2 << "Δ=b²-4ac=-1²-4×1×(-1)=5" << false;
    QTest::newRow("a wrong value") << quadratic << 2 << "Δ=b²-4ac=(-1)²-4×1×(-1)=3" << false;
    QTest::newRow("the wrong case") << quadratic << 3 << "Δ<0，方程没有实数根，有两个共轭虚根" << false;
    QTest::newRow("a wrong formula") << quadratic << 4 << "X=(-b±√Δ)/(2a)=(1±√5)/4" << false;
    // The root is 1.618033988749894…, which rounds to …989 at 15 digits; this text is one unit
    // lower in the last place.
    QTest::newRow("a root rounded wrongly") << quadratic << 5 << "X1=(1+√5)/2≈1.61803398874988" << false;
    QTest::newRow("a form of the other root") << quadratic << 5 << "X1=(1-√5)/2≈1.61803398874989" << false;
    // Only the second part is wrong: (4ac-b²)/(4a)=(-4-1)/4=-5/4.
    QTest::newRow("a wrong vertex") << quadratic << 7 << "顶点：(-b/(2a), (4ac-b²)/(4a))=(1/2, 5/4)" << false;
    QTest::newRow("a wrong T") << cubic << 7 << "T=(2Ab-3aB)/(2A√A)=(2×7×(-2)-3×1×(-16))/(2×7×√7)=1/2"
                               << false;
    QTest::newRow("roots in the wrong fields") << cubic << 13 << "X2=1" << false;
    // The factors are right, but p(1/2)=1/8-1/2-1/2+2=9/8, so the claimed root alone must fail the
    // line. The next row is the reverse: -1 is a root, but the factors multiply out to a constant
    // term of 3 instead of 2.
    QTest::newRow("not a root") << cubic << 11 << "X=1/2 是有理根：X³-2X²-X+2=(X+1)(X²-3X+2)" << false;
    QTest::newRow("wrong factors") << cubic << 11 << "X=-1 是有理根：X³-2X²-X+2=(X+1)(X²-3X+3)" << false;
}

void TestStepCheck::check() {
    QFETCH(QStringList, working);
    QFETCH(int, line);
    QFETCH(QString, changed);
    QFETCH(bool, holds);
    // QFETCH made a local copy, so the change does not reach the shared pattern or the other rows.
    working[line] = changed;
    const QStringList failures = checkWorking(working.join('\n'));
    // Fails in both directions; when a wrong line was let through, the list of failures is empty
    // and so is the message.
    QVERIFY2(failures.isEmpty() == holds, qPrintable(failures.join('\n')));
}

QTEST_GUILESS_MAIN(TestStepCheck)
#include "tst_stepcheck.moc"
