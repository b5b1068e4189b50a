// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicsolver.hpp"

#include "support/corpus.hpp"

#include <QTest>

using namespace calvenor;

// Lets the case travel in a QVariant, as the kind column and its QFETCH do.
Q_DECLARE_METATYPE(calvenor::CubicCase)

class TestCubicSolver : public QObject {
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
    void solve_data();
    void solve();
};

// Translates the case names used by the corpus into CubicCase values. LeadingZero has no name here
// and is covered by the solve rows.
void TestCubicSolver::corpus_data() {
    corpus::addRows<CubicCase>("C", {{"three", CubicCase::ThreeRealRoots},
                                     {"double+simple", CubicCase::DoubleRoot},
                                     {"triple", CubicCase::TripleRoot},
                                     {"one", CubicCase::OneRealRoot}});
}

void TestCubicSolver::corpus() {
    // Hands back the case with the three texts in slot order, so a right set of roots in the wrong
    // order is still a failure.
    corpus::checkRow<CubicCase>([](const std::vector<std::string>& c) {
        const CubicSolution s = solveCubic(c[0], c[1], c[2], c[3]);
        return std::pair{s.kind(), std::vector{s.roots[0].text(), s.roots[1].text(), s.roots[2].text()}};
    });
}

void TestCubicSolver::solve_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<CubicCase>("kind");
    QTest::addColumn<QStringList>("roots");
    using C = CubicCase;
    const QString no = "虚根";
    // clang-format off
    QTest::newRow("three roots: smallest, largest, middle")
        << QStringList{"1", "-6", "11", "-6"} << C::ThreeRealRoots << QStringList{"1", "3", "2"};
    // The same roots as above with each sign of the equation turned: a negative a swaps the first
    // two slots, and the middle root keeps the third.
    QTest::newRow("three roots reversed for a < 0")
        << QStringList{"-1", "6", "-11", "6"} << C::ThreeRealRoots << QStringList{"3", "1", "2"};
    QTest::newRow("triple root") << QStringList{"1", "-3", "3", "-1"} << C::TripleRoot << QStringList{"1", "1", "1"};
    QTest::newRow("triple root at zero, b = c = 0") << QStringList{"1", "0", "0", "0"} << C::TripleRoot << QStringList{"0", "0", "0"};
    // 3·1.1 = 3.3, 3·1.21 = 3.63 and 1.1³ = 1.331. Binary doubles hold none of these exactly, and
    // the slightest error would make the triple root another case.
    QTest::newRow("decimal triple root (x - 1.1)^3")
        << QStringList{"1", "-3.3", "3.63", "-1.331"} << C::TripleRoot << QStringList{"1.1", "1.1", "1.1"};
    // (x + 2)(x - 1)²: the simple root takes the first slot and the double one fills the other
    // two.
    QTest::newRow("double root: simple first") << QStringList{"1", "0", "-3", "2"} << C::DoubleRoot << QStringList{"-2", "1", "1"};
    // The simple root leads here although it is the larger, so the order follows multiplicity and
    // not size.
    QTest::newRow("decimal double root (x - 0.1)^2 (x - 0.3)")
        << QStringList{"1", "-0.5", "0.07", "-0.003"} << C::DoubleRoot << QStringList{"0.3", "0.1", "0.1"};
    QTest::newRow("one real root") << QStringList{"1", "0", "0", "-1"} << C::OneRealRoot << QStringList{"1", no, no};
    QTest::newRow("one real root, irrational")
        << QStringList{"1", "0", "0", "-2"} << C::OneRealRoot << QStringList{"1.25992104989487", no, no};
    // Missing and lone-minus texts count as zero. With a zero a there is no cubic, and all three
    // root texts are empty.
    QTest::newRow("a empty") << QStringList{"", "1", "2", "3"} << C::LeadingZero << QStringList{"", "", ""};
    QTest::newRow("a lone minus") << QStringList{"-", "", "", ""} << C::LeadingZero << QStringList{"", "", ""};
    // The roots' sum and the sum of their pairwise products are both 1E+8 + 1 + 1E-8, hence the
    // equal digits in b and c. The smallest root comes first, the largest second.
    QTest::newRow("roots far apart (x - 1e-8)(x - 1)(x - 1e8)")
        << QStringList{"1", "-100000001.00000001", "100000001.00000001", "-1"} << C::ThreeRealRoots
        << QStringList{"1E-08", "100000000", "1"};
    // The close roots differ by 1E-10 beside one of size 1E+10, yet must come out as two roots and
    // not as a double one.
    QTest::newRow("close pair beside a far root (x - 1)(x - 1.0000000001)(x + 1e10)")
        << QStringList{"1", "9999999997.9999999999", "-19999999999.9999999999", "10000000001"}
        << C::ThreeRealRoots << QStringList{"-10000000000", "1.0000000001", "1"};
    // (x - 1E-400)(x - 1)(x - 1E+400), with coefficients of 801 digits.
    const QString b = "-1" + QString(399, '0') + "1." + QString(399, '0') + "1";
    // The pairwise products 1E-400, 1 and 1E+400 have the same sum as the roots, so c is b without
    // its minus.
    const QString c = "1" + QString(399, '0') + "1." + QString(399, '0') + "1";
    QTest::newRow("three roots beyond the double range")
        << QStringList{"1", b, c, "-1"} << C::ThreeRealRoots << QStringList{"1E-400", "1E+400", "1"};
    QTest::newRow("one root beyond the double range") << QStringList{"1", "", "", "-1" + QString(1200, '0')}
                                                      << C::OneRealRoot << QStringList{"1E+400", no, no};
    // x³ - 10^400·x² = x²(x - 10^400), so zero is the double root and follows the simple one.
    QTest::newRow("double root beyond the double range") << QStringList{"1", "-1" + QString(400, '0'), "", ""}
                                                         << C::DoubleRoot << QStringList{"1E+400", "0", "0"};
    // clang-format on
}

void TestCubicSolver::solve() {
    QFETCH(QStringList, coefficients);
    QFETCH(CubicCase, kind);
    QFETCH(QStringList, roots);
    const CubicSolution s = solveCubic(coefficients[0].toStdString(), coefficients[1].toStdString(),
                                       coefficients[2].toStdString(), coefficients[3].toStdString());
    // The case is compared before the texts, so a misjudged equation is reported as such and not
    // as a wrong root.
    QCOMPARE(s.kind(), kind);
    QCOMPARE(QString::fromStdString(s.roots[0].text()), roots[0]);
    QCOMPARE(QString::fromStdString(s.roots[1].text()), roots[1]);
    QCOMPARE(QString::fromStdString(s.roots[2].text()), roots[2]);
}

QTEST_APPLESS_MAIN(TestCubicSolver)
#include "tst_cubicsolver.moc"
