// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/certify.hpp"
#include "exact/coefficient.hpp"
#include "exact/decimal.hpp"
#include "exact/equation.hpp"
#include "exact/numbertext.hpp"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace calvenor;

// Data-driven checks of the exact arithmetic: reading decimal texts, scaling them to shared
// integers, printing fractions, rounding to doubles, taking polynomial signs and certifying roots.
// Qt Test runs each test slot once per row built by the slot of the same name with _data added, so
// the column names there must match the QFETCH names. Rows carry their input numbers as text,
// which keeps values far outside the double range exact until the small helpers turn them into
// integers, fractions or polynomials. The slots share no state, so one can run without the others.
class TestExact : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void scale_data();
    void scale();
    void rounding_data();
    void rounding();
    void nearest_data();
    void nearest();
    void signs_data();
    void signs();
    void certify_data();
    void certify();
};

namespace {

BigInt big(const QString& s) {
    return BigInt(s.toStdString());
}

// Both sides of a slash are read as integers, so "1/10" becomes exactly one tenth with no double
// in between. Without a slash the text goes through parseDecimal, which makes the rows here depend
// on that reader as well.
Rational rational(const QString& text) {
    const qsizetype slash = text.indexOf('/');
    if (slash < 0) return Rational(parseDecimal(text.toStdString()));
    return Rational(big(text.left(slash)), big(text.mid(slash + 1)));
}

// Coefficients run from the highest power down: {"1", "0", "-2"} is x² − 2. A missing power needs
// its "0", or the later coefficients move to the wrong power.
Polynomial integers(const QStringList& coefficients) {
    Polynomial p;
    for (const QString& c : coefficients)
        p.push_back(big(c));
    return p;
}

std::optional<Rational> maybe(const QString& text) {
    // The empty text has to be caught first: parseDecimal reads it as 0, which would turn an open
    // bracket end into a bracket end at zero.
    if (text.isEmpty()) return std::nullopt;
    return rational(text);
}

} // namespace

void TestExact::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mantissa");
    QTest::addColumn<int>("exponent");
    const auto row = [](const char* name, const QString& text, const char* mantissa, int exponent) {
        QTest::newRow(name) << text << QString(mantissa) << exponent;
    };
    // Texts with no digits yet, as while typing, count as zero, and zero has exponent 0 whatever
    // the sign or point.
    row("empty", "", "0", 0);
    row("lone minus", "-", "0", 0);
    row("minus zero point", "-0.", "0", 0);
    row("integer", "12", "12", 0);
    row("trailing point", "12.", "12", 0);
    // The value is mantissa · 10^exponent with no trailing zeros in the mantissa: -0.50 is -50 ·
    // 10^-2, and dropping the zero leaves -5 · 10^-1.
    row("negative decimal", "-0.50", "-5", -1);
    row("leading zeros are not octal", "007.25", "725", -2);
    row("trailing zeros move to the exponent", "1200", "12", 2);
    // 399 zeros and then a 1 make 400 decimal places, hence exponent -400, where a double would
    // already be zero.
    row("long fraction", "0." + QString(399, '0') + "1", "1", -400);
}

void TestExact::parse() {
    QFETCH(QString, text);
    QFETCH(QString, mantissa);
    QFETCH(int, exponent);
    const Decimal d = parseDecimal(text.toStdString());
    QCOMPARE(QString::fromStdString(d.mantissa.str()), mantissa);
    QCOMPARE(d.exponent, long(exponent));
}

void TestExact::scale_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("integers");
    QTest::addColumn<int>("scale");
    // One power of ten serves the whole list, and a positive scale counts the places moved: 0.25
    // needs two, so 1.5 becomes 150 and -20 becomes -2000.
    QTest::newRow("decimals") << QStringList{"1.5", "-20", "0.25"} << QStringList{"150", "-2000", "25"} << 2;
    // The scale goes negative when all the nonzero values end in zeros: 1200 and 300 share two,
    // giving 12 and 3 at scale -2. The empty text is zero and does not limit how many can drop.
    QTest::newRow("common zeros drop") << QStringList{"1200", "300", ""} << QStringList{"12", "3", "0"} << -2;
    QTest::newRow("all zero") << QStringList{"", "-", "0."} << QStringList{"0", "0", "0"} << 0;
}

void TestExact::scale() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, integers);
    QFETCH(int, scale);
    std::vector<Decimal> values;
    for (const QString& t : texts)
        values.push_back(parseDecimal(t.toStdString()));
    const ScaledIntegers s = scaleToIntegers(values);
    QStringList got;
    for (const BigInt& v : s.values)
        got << QString::fromStdString(v.str());
    QCOMPARE(got, integers);
    QCOMPARE(s.scale, long(scale));

    // The equation an Enter reads: the same integers and scale, and each text's coefficient value.
    std::vector<std::string> owned;
    for (const QString& t : texts)
        owned.push_back(t.toStdString());
    // The views point into the strings of `owned`, so they are made only after the last push_back,
    // as a reallocation could leave them dangling, and `owned` must outlive them.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    const Equation e = parseEquation(views);
    QVERIFY(e.coefficients == s.values);
    QCOMPARE(e.scale, s.scale);
    QCOMPARE(e.values.size(), owned.size());
    for (std::size_t i = 0; i < owned.size(); ++i) {
        QCOMPARE(e.values[i], coefficientValue(owned[i]));
        // Zero and minus zero compare equal, so the sign bit is compared separately; texts such as
        // "-" are where the two could differ.
        QCOMPARE(std::signbit(e.values[i]), std::signbit(coefficientValue(owned[i])));
    }
}

void TestExact::rounding_data() {
    // A decimal text or num/den, and its number text at 15 significant digits.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const QString& value, const char* text) {
        QTest::newRow(name) << value << QString(text);
    };
    row("zero", "0", "0");
    row("exact", "-0.1", "-0.1");
    row("third", "1/3", "0.333333333333333");
    row("two thirds", "-2/3", "-0.666666666666667");
    // Fifteen digits end just before the final 5, an exact tie. Rounding half to even would give 1
    // here; the expected text goes away from zero.
    row("tie away from zero", "1.000000000000005", "1.00000000000001");
    row("negative tie away from zero", "-1.000000000000005", "-1.00000000000001");
    row("tie with an odd digit", "1.000000000000015", "1.00000000000002");
    // Rounding in two stages would first turn this into the tie above and then round up. Deciding
    // on the whole value gives 1.
    row("just below a tie", "1.00000000000000499999999999", "1");
    row("carry to the next power", "9.999999999999995", "10");
    // Rounding up gives 10^15, which has 16 digits in front of the point, one more than the 15
    // shown, so the text changes to exponent form.
    row("carry into exponent form", "999999999999999.5", "1E+15");
    row("carry below one", "0.9999999999999995", "1");
    // The denominator is 3 · 10^400, so the value is a third of 10^-400. Going through a double
    // would give zero.
    row("below the double range", "1/3" + QString(400, '0'), "3.33333333333333E-401");
    row("above the double range", "3" + QString(500, '0') + "/2", "1.5E+500");
}

void TestExact::rounding() {
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(exactNumberText(rational(value))), text);
}

void TestExact::nearest_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("nearest");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("tenth") << "1/10" << 0.1;
    QTest::newRow("negative") << "-3/2" << -1.5;
    QTest::newRow("overflow") << "1" + QString(400, '0') << inf;
    QTest::newRow("negative overflow") << "-1" + QString(400, '0') << -inf;
    // 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2.
    QTest::newRow("tie to even") << "9007199254740993" << 9007199254740992.0;
    // 10^-310 is below the smallest normal double, about 2.2 · 10^-308, but still above zero as a
    // subnormal.
    QTest::newRow("subnormal") << "1/1" + QString(310, '0') << 1e-310;
    QTest::newRow("underflow") << "1/1" + QString(400, '0') << 0.0;
}

void TestExact::nearest() {
    QFETCH(QString, value);
    QFETCH(double, nearest);
    QCOMPARE(nearestDouble(rational(value)), nearest);
}

void TestExact::signs_data() {
    QTest::addColumn<QStringList>("polynomial");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("sign");
    const QStringList x2m2{"1", "0", "-2"};
    // clang-format off
    QTest::newRow("below sqrt 2") << x2m2 << "1.4142135623730950" << -1;
    QTest::newRow("above sqrt 2") << x2m2 << "1.4142135623730951" << 1;
    QTest::newRow("negative side") << x2m2 << "-1.4142135623730951" << 1;
    QTest::newRow("fraction") << x2m2 << "3/2" << 1;
    // The polynomial is (2x − 1)³, so at 1/2 the terms 1 − 3 + 3 − 1 cancel completely and the
    // sign must be 0, not a small remainder.
    QTest::newRow("exact root") << QStringList{"8", "-12", "6", "-1"} << "1/2" << 0;
    // x² − 10^400·x at 10^400 + 0.5 equals half of x, so it is positive. Both terms are far above
    // the double range and nearly cancel.
    QTest::newRow("far out") << QStringList{"1", "-1" + QString(400, '0'), "0"} << "1" + QString(400, '0') + ".5" << 1;
    // clang-format on
}

void TestExact::signs() {
    QFETCH(QStringList, polynomial);
    QFETCH(QString, at);
    QFETCH(int, sign);
    QCOMPARE(signAt(integers(polynomial), rational(at)), sign);
}

void TestExact::certify_data() {
    // Bracket ends and estimate as decimal texts or num/den; empty means none (an open end).
    QTest::addColumn<QStringList>("polynomial");
    QTest::addColumn<QString>("lo");
    QTest::addColumn<QString>("hi");
    QTest::addColumn<QString>("estimate");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("root"); // number text; for more digits mantissa and exponent
    QTest::addColumn<int>("newtonRounds");
    // Each case three ways: guided by Newton steps, by exact bisection alone (the fallback past the
    // round limit), and switching to bisection after two rounds.
    const auto row = [](const char* name, const QStringList& p, const QString& lo, const QString& hi,
                        const char* estimate, int digits, const char* root) {
        for (const auto& [method, rounds] : {std::pair{"Newton", 2000}, {"bisection", 0}, {"switching", 2}})
            QTest::addRow("%s, %s", name, method)
                << p << lo << hi << QString(estimate) << digits << QString(root) << rounds;
    };
    // (x − 1.000000000000005)(x − 3) · 10^15: the root is a tie, found from either neighbour.
    const QStringList tie{"1000000000000000", "-4000000000000005", "3000000000000015"};
    // The open lower end and the upper end 2 leave out the other root, 3. The estimates here and
    // in the next row are the two 15-digit neighbours of the tie, each 5 · 10^-15 away, and both
    // must lead to the same rounding.
    row("tie from below", tie, "", "2", "1", 15, "1.00000000000001");
    row("tie from above", tie, "", "2", "1.00000000000001", 15, "1.00000000000001");
    row("tie without estimate", tie, "", "2", "", 15, "1.00000000000001");
    const QStringList x2m2{"1", "0", "-2"};
    row("estimate outside the bracket", x2m2, "0", "", "1000", 15, "1.4142135623731");
    row("negative root", x2m2, "", "0", "-1.4", 15, "-1.4142135623731");
    // √2 continues …8724209698, so the thirtieth digit rounds up from 0 to 1. The mantissa has 30
    // digits, 29 of them after the point, hence e-29.
    row("more digits", x2m2, "1", "2", "1.4142135623730951", 30, "141421356237309504880168872421e-29");
    // x² − x also has the root 1; the upper end 1/2 keeps it out. A zero root has no leading digit
    // to count significant digits from.
    row("zero root", {"1", "-1", "0"}, "", "1/2", "", 15, "0");
    row("power of ten", {"1", "-1000"}, "", "", "", 15, "1000");
    row("just below a power of ten", {"1000000000000000", "-999999999999999"}, "", "", "", 15,
        "0.999999999999999");
    // The roots are close to 10^-3000 and 10^3000, and the upper end 10^1000 selects the small
    // one. The bracket spans thousands of powers of ten, which the bisection variant has to cross
    // without an estimate.
    row("tiny root, wide bracket", {"1", "-1" + QString(3000, '0'), "1"}, "", "1" + QString(1000, '0'), "",
        15, "1E-3000");
}

void TestExact::certify() {
    QFETCH(QStringList, polynomial);
    QFETCH(QString, lo);
    QFETCH(QString, hi);
    QFETCH(QString, estimate);
    QFETCH(int, digits);
    QFETCH(QString, root);
    QFETCH(int, newtonRounds);
    const Decimal r =
        certifyRoot(integers(polynomial), maybe(lo), maybe(hi), maybe(estimate), digits, newtonRounds);
    // A number text shows 15 digits and would hide errors further on, so longer results are
    // compared by mantissa and exponent.
    if (digits == 15)
        QCOMPARE(QString::fromStdString(decimalText(r)), root);
    else // all the digits, beyond what a number text shows
        QCOMPARE(QString::fromStdString(r.mantissa.str()) + "e" + QString::number(r.exponent), root);
}

// Runs the tests without creating an application object, so a slot that needs one, for instance
// for an event loop, would need another main macro.
QTEST_APPLESS_MAIN(TestExact)
#include "tst_exact.moc"
