// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticsolver.hpp"

#include "support/corpus.hpp"

#include <QTest>

#include <limits>

using namespace calvenor;

// Needed for QuadraticCase to serve as a QTest column type, and placed before the first use.
Q_DECLARE_METATYPE(calvenor::QuadraticCase)

class TestQuadraticSolver : public QObject {
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
    void solve_data();
    void solve();
    void vertex_data();
    void vertex();
};

void TestQuadraticSolver::corpus_data() {
    corpus::addRows<QuadraticCase>("Q", {{"two", QuadraticCase::TwoRoots},
                                         {"double", QuadraticCase::DoubleRoot},
                                         {"complex", QuadraticCase::NoRealRoots}});
}

// The callback returns the kind and then both root texts, X1 first, for checkRow to compare with
// the current row.
void TestQuadraticSolver::corpus() {
    corpus::checkRow<QuadraticCase>([](const std::vector<std::string>& c) {
        const QuadraticSolution s = solveQuadratic(c[0], c[1], c[2]);
        return std::pair{s.kind(), std::vector{s.roots[0].text(), s.roots[1].text()}};
    });
}

void TestQuadraticSolver::solve_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QuadraticCase>("kind");
    QTest::addColumn<QStringList>("roots");
    using Q = QuadraticCase;
    const QString no = "虚根";
    // With a zero a there are no roots, and both texts stay empty.
    const QStringList none{"", ""};
    const auto row = [](const char* name, const QStringList& coefficients, Q kind, const QStringList& roots) {
        QTest::newRow(name) << coefficients << kind << roots;
    };
    row("two roots", {"1", "-3", "2"}, Q::TwoRoots, {"2", "1"});
    // X1 takes the plus sign in (-b ± √D) / 2a. Here D = 4, so X1 = 2 / -2 = -1, and the order is
    // not by size.
    row("X1 is the lower root for a < 0", {"-1", "0", "1"}, Q::TwoRoots, {"-1", "1"});
    row("double root", {"1", "2", "1"}, Q::DoubleRoot, {"-1", "-1"});
    row("no real roots", {"1", "0", "1"}, Q::NoRealRoots, {no, no});
    row("a empty", {"", "2", "3"}, Q::LeadingZero, none);
    row("a lone minus", {"-", "2", "3"}, Q::LeadingZero, none);
    row("a zero point", {"0.", "2", "3"}, Q::LeadingZero, none);
    row("b and c untouched", {"2", "", ""}, Q::DoubleRoot, {"0", "0"});
    row("texts the keypad leaves", {"1.", "-", "-4"}, Q::TwoRoots, {"2", "-2"});
    row("zero root", {"1", "-3", ""}, Q::TwoRoots, {"3", "0"});
    row("decimal double root", {"1", "-0.2", "0.01"}, Q::DoubleRoot, {"0.1", "0.1"});
    // c is 0.01 - 1E-22, so D = 4E-22 and the roots are 0.1 ± 1E-11. Rounding c or D to a double
    // would turn this into a double root.
    row("decimal roots just apart", {"1", "-0.2", "0.0099999999999999999999"}, Q::TwoRoots,
        {"0.10000000001", "0.09999999999"});
    // √D - b is about -2E-08, while doubles near 1E+08 lie about 1.5E-08 apart, so a subtraction
    // in doubles would leave no correct digit.
    row("small root without cancellation", {"1", "100000000", "1"}, Q::TwoRoots, {"-1E-08", "-100000000"});
    // Double roots 1.000000000000005 and 9.999999999999995, and a simple root at the tie.
    row("tie rounds away from zero", {"1", "-2.00000000000001", "1.000000000000010000000000000025"},
        Q::DoubleRoot, {"1.00000000000001", "1.00000000000001"});
    // The root is -1.000000000000005. Fifteen significant digits leave a tie, which goes away from
    // zero; rounding ties upwards would give -1.
    row("negative tie rounds away from zero", {"1", "2.00000000000001", "1.000000000000010000000000000025"},
        Q::DoubleRoot, {"-1.00000000000001", "-1.00000000000001"});
    // The roots are 3 and 1.000000000000005, with sum -b and product c. D is a perfect square, so
    // the tie is exact here too.
    row("simple root at a tie", {"1", "-4.000000000000005", "3.000000000000015"}, Q::TwoRoots,
        {"3", "1.00000000000001"});
    // 9.999999999999995 rounds up through all its nines to 10, which must appear without trailing
    // zeros or an exponent.
    row("rounding carries into the next digit",
        {"1", "-19.99999999999999", "99.999999999999900000000000000025"}, Q::DoubleRoot, {"10", "10"});
    // Roots 1E+400 and 1E-400, far beyond the double range; D has 801 digits.
    row("400-digit coefficient", {"1", "-1" + QString(400, '0'), "1"}, Q::TwoRoots, {"1E+400", "1E-400"});
    row("root beyond the double range", {"2", "-3" + QString(400, '0'), ""}, Q::TwoRoots, {"1.5E+400", "0"});
    // a is 1E-400. The first root is about 1 - 1E-400, shown as 1, and the second is close to -b/a
    // = -1E+400.
    row("tiny leading coefficient", {"0." + QString(399, '0') + "1", "1", "-1"}, Q::TwoRoots,
        {"1", "-1E+400"});
    row("10000-digit coefficient", {"1", "-1" + QString(9999, '0'), "1"}, Q::TwoRoots,
        {"1E+9999", "1E-9999"});
}

void TestQuadraticSolver::solve() {
    QFETCH(QStringList, coefficients);
    QFETCH(QuadraticCase, kind);
    QFETCH(QStringList, roots);
    const QuadraticSolution s = solveQuadratic(coefficients[0].toStdString(), coefficients[1].toStdString(),
                                               coefficients[2].toStdString());
    QCOMPARE(s.kind(), kind);
    QCOMPARE(QString::fromStdString(s.roots[0].text()), roots[0]);
    QCOMPARE(QString::fromStdString(s.roots[1].text()), roots[1]);
}

// The vertex comes both as text and as doubles, and the two are checked separately because only
// the doubles can overflow.
void TestQuadraticSolver::vertex_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    QTest::newRow("typical") << QStringList{"1", "-3", "2"} << QStringList{"1.5", "-0.25"} << 1.5 << -0.25;
    QTest::newRow("origin") << QStringList{"1", "", ""} << QStringList{"0", "0"} << 0.0 << 0.0;
    QTest::newRow("decimals, unscaled") << QStringList{"1", "-0.2", "0.02"} << QStringList{"0.1", "0.01"} << 0.1 << 0.01;
    // Dividing out the common factor 100 keeps x = 1 but would turn y into 2. The right value is
    // 300 - 40000/400 = 200.
    QTest::newRow("common zeros, unscaled") << QStringList{"100", "-200", "300"} << QStringList{"1", "200"} << 1.0 << 200.0;
    // x = 1E+400 and y = -1E+800 keep their exact texts, while the doubles become infinities that
    // carry the sign.
    QTest::newRow("beyond the double range")
        << QStringList{"1", "-2" + QString(400, '0'), ""} << QStringList{"1E+400", "-1E+800"} << inf << -inf;
    // clang-format on
}

void TestQuadraticSolver::vertex() {
    QFETCH(QStringList, coefficients);
    QFETCH(QStringList, texts);
    QFETCH(double, x);
    QFETCH(double, y);
    const QuadraticVertex v = quadraticVertex(coefficients[0].toStdString(), coefficients[1].toStdString(),
                                              coefficients[2].toStdString());
    QCOMPARE(QString::fromStdString(v.xText), texts[0]);
    QCOMPARE(QString::fromStdString(v.yText), texts[1]);
    // QCOMPARE allows doubles a small relative difference, so exactness rests on the text
    // comparisons above.
    QCOMPARE(v.x, x);
    QCOMPARE(v.y, y);
}

// No application object is created, as the solver needs neither an event loop nor a display.
QTEST_APPLESS_MAIN(TestQuadraticSolver)
#include "tst_quadraticsolver.moc"
