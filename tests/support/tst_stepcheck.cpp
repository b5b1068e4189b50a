// SPDX-License-Identifier: GPL-3.0-or-later
// The working's checker finds a wrong line: each row changes one line of a right working.
#include "support/stepcheck.hpp"

#include <QTest>

using calvenor::test::checkWorking;

namespace {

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
    QTest::newRow("an equation of other coefficients") << quadratic << 0 << "方程：X²+X-1=0" << false;
    QTest::newRow("a negative number not bracketed") << quadratic << 2 << "Δ=b²-4ac=-1²-4×1×(-1)=5" << false;
    QTest::newRow("a wrong value") << quadratic << 2 << "Δ=b²-4ac=(-1)²-4×1×(-1)=3" << false;
    QTest::newRow("the wrong case") << quadratic << 3 << "Δ<0，方程没有实数根，有两个共轭虚根" << false;
    QTest::newRow("a wrong formula") << quadratic << 4 << "X=(-b±√Δ)/(2a)=(1±√5)/4" << false;
    QTest::newRow("a root rounded wrongly") << quadratic << 5 << "X1=(1+√5)/2≈1.61803398874988" << false;
    QTest::newRow("a form of the other root") << quadratic << 5 << "X1=(1-√5)/2≈1.61803398874989" << false;
    QTest::newRow("a wrong vertex") << quadratic << 7 << "顶点：(-b/(2a), (4ac-b²)/(4a))=(1/2, 5/4)" << false;
    QTest::newRow("a wrong T") << cubic << 7 << "T=(2Ab-3aB)/(2A√A)=(2×7×(-2)-3×1×(-16))/(2×7×√7)=1/2"
                               << false;
    QTest::newRow("roots in the wrong fields") << cubic << 13 << "X2=1" << false;
    QTest::newRow("not a root") << cubic << 11 << "X=1/2 是有理根：X³-2X²-X+2=(X+1)(X²-3X+2)" << false;
    QTest::newRow("wrong factors") << cubic << 11 << "X=-1 是有理根：X³-2X²-X+2=(X+1)(X²-3X+3)" << false;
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
