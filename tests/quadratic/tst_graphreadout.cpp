// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/graphreadout.hpp"
#include "support/locale.hpp"

#include <QTest>

using namespace calvenor;

class TestGraphReadout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(test::useEnvironmentLocale()); }
    void readout_data();
    void readout();
};

namespace {

// A device-independent pixel of the 393-pixel panel, in panel units.
constexpr double pixel = 200.0 / 393;

DrawnCurve curve(const char* a, const char* b, const char* c) {
    const Equation e = parseEquation({a, b, c});
    const QuadraticSolution s = solveQuadratic(e);
    const QuadraticVertex v = quadraticVertex(e);
    int k = 1;
    while (std::fabs(v.x / k) > 60 || std::fabs(v.y / k) > 60)
        ++k;
    return {e, k, v, s.roots};
}

} // namespace

void TestGraphReadout::readout_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<double>("x"); // panel units
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("expected");

    const QStringList wide{"1", "-20", "64"}; // roots 16 and 4, vertex (10,-36), k = 1
    // clang-format off
    QTest::newRow("on the vertex") << wide << 10.0 << -36.0 << "x=10, y=-36\n顶点 (10,-36)";
    QTest::newRow("a few pixels off the vertex") << wide << 10.0 + 2 * pixel << -36.0 - 2 * pixel << "x=11, y=-35\n顶点 (10,-36)";
    QTest::newRow("beyond a few pixels") << wide << 10.0 + 6 * pixel << -36.0 << "x=13.1, y=-26.39";
    QTest::newRow("on X1") << wide << 16.0 << 0.0 << "x=16, y=0\n根 X1=16";
    QTest::newRow("near X2") << wide << 4.0 - pixel << pixel << "x=3.5, y=6.25\n根 X2=4";
    QTest::newRow("far from the curve") << wide << -50.0 << 80.0 << "x=-50, y=3564";
    // Abscissae at the pixel's resolution: tenths at k = 1 (a pixel is 0.51 units).
    QTest::newRow("tenths") << QStringList{"1", "-3", "2"} << 1.23 << 50.0 << "x=1.2, y=-0.16";
    // k = 2: the axes run to ±200 and a pixel is 1.02, so whole numbers.
    QTest::newRow("scaled") << QStringList{"0.01", "0", "-100"} << 50.0 << 0.0 << "x=100, y=0\n根 X1=100";
    QTest::newRow("double root") << QStringList{"1", "-4", "4"} << 2.0 << 0.0 << "x=2, y=0\n顶点 (2,0)\n根 X1=X2=2";
    QTest::newRow("complex roots") << QStringList{"1", "0", "1"} << 0.0 << -20.0 << "x=0, y=1";
    // Roots are numbers whatever the locale's decimal point: "7.5E-06" is not 7.
    QTest::newRow("root in exponent form")
        << QStringList{"1", "-0.0000075", "0"} << 0.0 << 0.0
        << "x=0, y=0\n顶点 (3.75E-06,-1.40625E-11)\n根 X1=7.5E-06\n根 X2=0";
    QTest::newRow("decimal coefficients") << QStringList{"0.1", "0.2", "0.3"} << 1.0 << 40.0 << "x=1, y=0.6";
    // clang-format on
}

void TestGraphReadout::readout() {
    QFETCH(QStringList, coefficients);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, expected);
    const DrawnCurve c =
        curve(qPrintable(coefficients[0]), qPrintable(coefficients[1]), qPrintable(coefficients[2]));
    QCOMPARE(QString::fromStdString(curveReadout(c, x, y, pixel)), expected);
}

QTEST_GUILESS_MAIN(TestGraphReadout)
#include "tst_graphreadout.moc"
