// SPDX-License-Identifier: GPL-3.0-or-later
// The working's checker finds a wrong line: each row changes one line of a right working.
#include "support/stepcheck.hpp"

#include <QTest>

using calvenor::test::checkWorking;

namespace {

const QStringList quadratic{
    "方程：X²-3X+1=0",
    "a=1，b=-3，c=1",
    "Δ=b²-4ac=(-3)²-4×1×1=5",
    "Δ>0，方程有两个不相等的实数根",
    "X=(-b±√Δ)/(2a)=(3±√5)/2",
    "X1=(3+√5)/2≈2.61803398874989",
    "X2=(3-√5)/2≈0.381966011250105",
    "顶点：(-b/(2a), (4ac-b²)/(4a))=(3/2, -5/4)",
};

const QStringList cubic{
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
    "X3=2",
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
    QTest::newRow("quadratic as it is") << quadratic << 0 << quadratic[0] << true;
    QTest::newRow("cubic as it is") << cubic << 0 << cubic[0] << true;
    QTest::newRow("an equation of other coefficients") << quadratic << 0 << "方程：X²+3X+1=0" << false;
    QTest::newRow("a negative number not bracketed") << quadratic << 2 << "Δ=b²-4ac=-3²-4×1×1=5" << false;
    QTest::newRow("a wrong value") << quadratic << 2 << "Δ=b²-4ac=(-3)²-4×1×1=4" << false;
    QTest::newRow("the wrong case") << quadratic << 3 << "Δ<0，方程没有实数根，有两个共轭虚根" << false;
    QTest::newRow("a wrong formula") << quadratic << 4 << "X=(-b±√Δ)/(2a)=(3±√5)/4" << false;
    QTest::newRow("a root rounded wrongly") << quadratic << 5 << "X1=(3+√5)/2≈2.61803398874988" << false;
    QTest::newRow("a form of the other root") << quadratic << 5 << "X1=(3-√5)/2≈2.61803398874989" << false;
    QTest::newRow("a wrong vertex") << quadratic << 7 << "顶点：(-b/(2a), (4ac-b²)/(4a))=(3/2, 5/4)" << false;
    QTest::newRow("a wrong T") << cubic << 7 << "T=(2Ab-3aB)/(2A√A)=(2×3×(-6)-3×1×(-12))/(2×3×√3)=1/2" << false;
    QTest::newRow("roots in the wrong fields") << cubic << 13 << "X2=2" << false;
    QTest::newRow("not a root") << cubic << 11 << "X=2/3 是有理根：X³-6X²+11X-6=(X-1)(X²-5X+6)" << false;
    QTest::newRow("wrong factors") << cubic << 11 << "X=1 是有理根：X³-6X²+11X-6=(X-1)(X²-5X+5)" << false;
}

void TestStepCheck::check() {
    QFETCH(QStringList, working);
    QFETCH(int, line);
    QFETCH(QString, changed);
    QFETCH(bool, holds);
    working[line] = changed;
    const QStringList failures = checkWorking(working.join('\n'));
    QVERIFY2(failures.isEmpty() == holds, qPrintable(failures.join('\n')));
}

QTEST_GUILESS_MAIN(TestStepCheck)
#include "tst_stepcheck.moc"
