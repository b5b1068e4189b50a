// SPDX-License-Identifier: GPL-3.0-or-later
// The complex roots behind the "虚根" fields: their values (each part correctly rounded) and exact forms,
// checked against the independent checker.
#include "cubic/cubicexact.hpp"
#include "cubic/cubicmodel.hpp"
#include "exact/complexroots.hpp"
#include "entry/resultforms.hpp"
#include "quadratic/quadraticexact.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/complexcheck.hpp"
#include "support/recordingsink.hpp"
#include "support/stringlist.hpp"
#include "support/typing.hpp"

#include <QTest>

using namespace calvenor;

// roots() holds the solvers against expected texts and against the checker, checker() feeds that
// checker known faults so that its silence means something, text() covers the formatting alone,
// and models() follows the same values through an Enter and AC.
class TestComplexForms : public QObject {
    Q_OBJECT

private slots:
    void roots_data();
    void roots();
    void text_data();
    void text();
    void checker_data();
    void checker();
    void models();
};

namespace {

using test::texts;

// Decodes UTF-8, so √ and ∛ survive and a failed QCOMPARE prints readable text.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

using test::digits;
using test::zeros;

// The pair's values at `digits` digits and forms, positive imaginary part first.
struct Pair {
    // Index i means the same root in the three arrays: 0 has the positive imaginary part, 1 is its
    // conjugate.
    std::array<std::string, 2> values;
    std::array<std::string, 2> precise;
    std::array<RootForm, 2> forms;
};

// The complex value of a non-real root at its digits, "" for a real one.
std::string complexText(const RootValue& r) {
    // A pair mistaken for real roots thus yields empty texts, which cannot match an expected
    // value.
    return r.isReal() ? std::string() : r.valueText();
}

// A real root or one without a proven form gives a default RootForm; roots() reads its empty
// `exact` as "no form".
RootForm complexForm(const RootValue& r) {
    const ProvenForm* f = r.isReal() ? nullptr : r.form();
    return f ? RootForm{f->text(), f->preciseText(), f->preciseIsExact()} : RootForm{};
}

// `first` is the index of the root with positive imaginary part, its conjugate following directly.
// Forms come from `s`, while the 30-digit values come from a separate solve, which lets roots()
// compare the two.
template <class Solution> Pair pairOf(Solution s, const Solution& precise, std::size_t first) {
    const RootValue &x = s.roots[first], &y = s.roots[first + 1];
    return {{complexText(x), complexText(y)},
            {complexText(precise.roots[first]), complexText(precise.roots[first + 1])},
            {complexForm(x), complexForm(y)}};
}

// Three coefficients mean a quadratic; anything else is read as a cubic, so the list must then
// hold four.
Pair pairOf(const std::vector<std::string>& c) {
    if (c.size() == 3) {
        QuadraticSolution s = solveQuadratic(c[0], c[1], c[2]);
        // Solving leaves the forms to this step. It has to run before pairOf() copies them out,
        // and the precise solution needs none.
        proveQuadraticForms(s);
        return pairOf(s, solveQuadratic(c[0], c[1], c[2], preciseDigits), 0);
    }
    CubicSolution s = solveCubic(c[0], c[1], c[2], c[3]);
    proveCubicForms(s);
    // A cubic's real root comes first, so the pair starts at index 1.
    return pairOf(s, solveCubic(c[0], c[1], c[2], c[3], preciseDigits), 1);
}

} // namespace

// An empty `value` or `precise` merely skips the text comparison, but an empty `form` is a claim:
// roots() then requires that there is no form.
void TestComplexForms::roots_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("value");   // the root with positive imaginary part; "" where only checked
    QTest::addColumn<QString>("precise"); // the same to 30 digits
    QTest::addColumn<QString>("form");    // "" where none is claimed

    const auto row = [](const char* name, QStringList c, QString v, QString p, QString f) {
        QTest::newRow(name) << c << v << p << f;
    };
    // The discriminant is 1 - 4 = -3, which gives (-1 ± √3i)/2.
    row("x² + x + 1", {"1", "1", "1"}, "-0.5+0.866025403784439i", "-0.5+0.866025403784438646763723170753i",
        "(-1+√3i)/2");
    // Dividing by 2a = -2 turns the signs round, so taking the root with +√ first would put the
    // negative imaginary part first.
    row("a < 0", {"-1", "-1", "-1"}, "-0.5+0.866025403784439i", "-0.5+0.866025403784438646763723170753i",
        "(-1+√3i)/2");
    // A zero real part is left out, and in the next row so is the 1 before i.
    row("x² + 4", {"1", "0", "4"}, "2i", "2i", "2i");
    row("x² + 1", {"1", "0", "1"}, "i", "i", "i");
    // The discriminant is 4 - 8 = -4, so (-2 + 2i)/4 has to be reduced to (-1+i)/2.
    row("Gaussian fraction", {"2", "2", "1"}, "-0.5+0.5i", "-0.5+0.5i", "(-1+i)/2");
    row("integer parts", {"1", "-4", "13"}, "2+3i", "2+3i", "2+3i");
    // √48 = 4√3, and halving it leaves 2√3.
    row("square factor out", {"1", "0", "12"}, "3.46410161513775i", "3.46410161513775458705489268301i", "2√3i");
    row("purely imaginary fraction", {"4", "0", "3"}, "0.866025403784439i", "0.866025403784438646763723170753i",
        "√3i/2");
    row("decimal coefficients", {"0.5", "-1", "2.5"}, "1+2i", "1+2i", "1+2i");
    // The parts differ widely in size but share one denominator: 3/20000000 = 1.5E-07 and
    // 40000000/20000000 = 2.
    row("tiny real part", {"1", "-0.0000003", "4.0000000000000225"}, "1.5E-07+2i", "1.5E-07+2i",
        "(3+40000000i)/20000000");
    row("large imaginary part", {"1", "0", q("1" + zeros(400))}, "1E+200i", "1E+200i", "");
    // The constant is 1 + 1E-300. Rounded to a double it would be 1, and the pair would collapse
    // into the double root -1.
    row("tiny imaginary part", {"1", "2", q("1." + zeros(299) + "1")}, "-1+1E-150i", "-1+1E-150i",
        q("(-1" + zeros(150) + "+i)/1" + zeros(150)));
    // Half of 0.246913578024691 is 0.1234567890123455, exactly between two 15-digit values, and it
    // goes up to ...346. The imaginary part looks shorter because its trailing zeros are dropped.
    row("real tie at the 15th digit", {"1", "-0.246913578024691", "1"}, "0.123456789012346+0.9923499489831i",
        "", "");
    // The negative tie also goes to ...346, so ties move away from zero, not towards the larger
    // number.
    row("negative real tie", {"1", "0.246913578024691", "1"}, "-0.123456789012346+0.9923499489831i", "", "");
    // The constant is 1.000000000000005 squared. The last digit kept is an even 0, so this row
    // tells rounding away from zero from rounding half to even, which would give plain "i".
    row("imaginary tie at the 15th digit", {"1", "0", "1.000000000000010000000000000025"},
        "1.00000000000001i", "1.000000000000005i", "200000000000001i/200000000000000");
    row("real tie at the 30th digit", {"1", "-0.246913578024691357802469135781", "1"}, "",
        "0.123456789012345678901234567891+0.992349948983099995226189626315i", "");
    // The constant is (1 + 5E-30) squared: at 15 digits the part is a unit and its 1 is dropped,
    // while at 30 digits the tie goes up to 1 + 1E-29.
    row("imaginary tie at the 30th digit", {"1", "0", q("1." + zeros(28) + "1" + zeros(29) + "25")}, "i",
        "1.00000000000000000000000000001i", q("2" + zeros(28) + "1i/2" + zeros(29)));
    row("within 1E-30 of the real axis", {"1", "-2", q("1." + zeros(59) + "1")}, "1+1E-30i", "1+1E-30i",
        q("(1" + zeros(30) + "+i)/1" + zeros(30)));
    // c/a is 1E+9898 with the square root 1E+4949, far outside the range of a double.
    row("1E+4949", {q("0." + zeros(4948) + "1"), "0", q("1" + zeros(4949))}, "1E+4949i", "1E+4949i", "");
    // No texts are given for the values; the checker alone judges them.
    row("300 digits", {q(digits(300)), q(digits(300)), q("9" + std::string(299, '9'))}, "", "", "");
    // The form limit applies once the common factor is divided out, as for cubics.
    row("3000 digits, x² + x + 1 times a factor", {q(digits(3000)), q(digits(3000)), q(digits(3000))},
        "-0.5+0.866025403784439i", "-0.5+0.866025403784438646763723170753i", "(-1+√3i)/2");
    row("3000 digits, beyond the form limit", {q(digits(3000)), "0", "3"}, "4.92950303751098E-1500i", "", "");

    row("x³ − 1", {"1", "0", "0", "-1"}, "-0.5+0.866025403784439i", "-0.5+0.866025403784438646763723170753i",
        "(-1+√3i)/2");
    row("x³ − 1, a < 0", {"-1", "0", "0", "1"}, "-0.5+0.866025403784439i",
        "-0.5+0.866025403784438646763723170753i", "(-1+√3i)/2");
    // The real root 0 equals the pair's real part, so sorting by real part could not keep the real
    // root in front, where pairOf() expects it.
    row("x³ + x: the real root at the pair's real part", {"1", "0", "1", "0"}, "i", "i", "i");
    row("(x − 1)((x − 1)² + 4)", {"1", "-3", "7", "-5"}, "1+2i", "1+2i", "1+2i");
    row("(x − 1)(x² + 1)", {"1", "-1", "1", "-1"}, "i", "i", "i");
    row("(2x − 1)(x² + x + 1)", {"2", "1", "1", "-1"}, "-0.5+0.866025403784439i",
        "-0.5+0.866025403784438646763723170753i", "(-1+√3i)/2");
    // The pair is ∛2·(-1 ± √3i)/2. Its form is written part by part instead of over one
    // denominator.
    row("irrational real root", {"1", "0", "0", "-2"}, "-0.629960524947437+1.09112363597172i",
        "-0.629960524947436582383605303639+1.09112363597172140356007261419i", "-∛2/2+√3∛2/2i");
    // This is (x - 2)((x - 1)² + 1E-60), so the imaginary part is 1E-30.
    row("pair within 1E-30 of the real axis", {"1", "-4", q("5." + zeros(59) + "1"), q("-2." + zeros(59) + "2")},
        "1+1E-30i", "1+1E-30i", q("(1" + zeros(30) + "+i)/1" + zeros(30)));
    // This is (x - 1)((x - 1)² + 1E-40): three roots lie within 1E-20 of each other, and two of
    // them must still come out as non-real.
    row("pair near the real root", {"1", "-3", q("3." + zeros(39) + "1"), q("-1." + zeros(39) + "1")},
        "1+1E-20i", "1+1E-20i", q("(1" + zeros(20) + "+i)/1" + zeros(20)));
    // x times the quadratic of the earlier tie row, so the cubic path has to round the same way.
    row("cubic tie at the 15th digit", {"1", "-0.246913578024691", "1", "0"},
        "0.123456789012346+0.9923499489831i", "", "");
    // This is (2x - 3E+299)(x² + x + 1): the rational root 1.5E+299 has to be divided out before
    // the small pair gets its form.
    row("300 digits, rational root far out", {"2", q("-2" + std::string(298, '9') + "8"),
        q("-2" + std::string(298, '9') + "8"), q("-3" + zeros(299))}, "-0.5+0.866025403784439i",
        "-0.5+0.866025403784438646763723170753i", "(-1+√3i)/2");
    row("300 digits, no rational root", {q(digits(300)), "0", "0", q("9" + std::string(299, '9'))}, "", "", "");
    // The form limit applies once the common factor is divided out.
    row("3000 digits, x³ + 1 times a factor", {q(digits(3000)), "0", "0", q(digits(3000))},
        "0.5+0.866025403784439i", "0.5+0.866025403784438646763723170753i", "(1+√3i)/2");
    row("3000 digits", {q(digits(3000)), "0", "1", q(digits(2999))}, "", "", "");
    row("1E-4949", {"1", "0", "0", q("0." + zeros(4948) + "1")}, "", "", "");
}

void TestComplexForms::roots() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, value);
    QFETCH(QString, precise);
    QFETCH(QString, form);
    const std::vector<std::string> c = texts(coefficients);
    const Pair pair = pairOf(c);
    if (!value.isEmpty()) QCOMPARE(q(pair.values[0]), value);
    if (!precise.isEmpty()) QCOMPARE(q(pair.precise[0]), precise);
    // Compared even when empty, unlike the two values above.
    QCOMPARE(q(pair.forms[0].exact), form);
    // The table states the upper root only; the lower one is judged by the checker. Passing
    // `upper` tells it which sign to expect, so a swapped pair fails.
    for (std::size_t i = 0; i < 2; ++i) {
        const bool upper = i == 0;
        std::string why = check::checkComplexValue(c, pair.values[i], significantDigits, upper);
        QVERIFY2(why.empty(), why.c_str());
        why = check::checkComplexValue(c, pair.precise[i], preciseDigits, upper);
        QVERIFY2(why.empty(), why.c_str());
        const RootForm& f = pair.forms[i];
        // Conjugates have a form together or not at all.
        QCOMPARE(f.exact.empty(), form.isEmpty());
        if (f.exact.empty()) continue;
        why = check::checkComplexForm(c, pair.values[i], f.exact);
        QVERIFY2(why.empty(), why.c_str());
        // The form brings its own 30-digit value, which has to agree with the one from the
        // separate precise solve.
        QCOMPARE(f.precise, pair.precise[i]);
    }
}

void TestComplexForms::text_data() {
    QTest::addColumn<qlonglong>("re"); // the parts as mantissa · 10^exponent
    QTest::addColumn<int>("reExponent");
    QTest::addColumn<qlonglong>("im");
    QTest::addColumn<int>("imExponent");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << -5LL << -1 << 866LL << -3 << "-0.5+0.866i";
    QTest::newRow("negative imaginary") << 2LL << 0 << -3LL << 0 << "2-3i";
    QTest::newRow("exponent") << 15LL << -8 << 2LL << 0 << "1.5E-07+2i";
    QTest::newRow("unit") << 0LL << 0 << 1LL << 0 << "i";
    // -10 · 10^-1 is -1, so a unit has to be recognised by its value, not by its mantissa.
    QTest::newRow("negative unit") << 0LL << 0 << -10LL << -1 << "-i";
    QTest::newRow("unit with a real part") << 2LL << 0 << -1LL << 0 << "2-i";
    QTest::newRow("imaginary exponent") << 1LL << 0 << -15LL << -21 << "1-1.5E-20i";
    // 25 · 10^300 is shown as 2.5E+301: the exponent shifts with the point.
    QTest::newRow("large") << -1LL << 400 << 25LL << 300 << "-1E+400+2.5E+301i";
}

void TestComplexForms::text() {
    QFETCH(qlonglong, re);
    QFETCH(int, reExponent);
    QFETCH(qlonglong, im);
    QFETCH(int, imExponent);
    QFETCH(QString, text);
    const ComplexDecimal z{{BigInt(re), reExponent}, {BigInt(im), imExponent}};
    QCOMPARE(q(complexNumberText(z)), text);
}

void TestComplexForms::checker_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fault"); // part of the checker's complaint; "" when right
    // x² + x + 1
    QTest::newRow("right") << "-0.5+0.866025403784439i" << "(-1+√3i)/2" << "";
    QTest::newRow("conjugate value") << "-0.5-0.866025403784439i" << "" << "should be positive";
    QTest::newRow("last digit off") << "-0.5+0.866025403784438i" << "" << "imaginary part is not";
    QTest::newRow("real part off") << "-0.500000000000001+0.866025403784439i" << "" << "real part is not";
    // This row and the next have the right shape but not the notation used here, which leaves out
    // a zero real part and a unit factor.
    QTest::newRow("zero real part written") << "0+i" << "" << "not a complex number text";
    QTest::newRow("unit written") << "-0.5+1i" << "" << "not a complex number text";
    QTest::newRow("conjugate form") << "-0.5+0.866025403784439i" << "(-1-√3i)/2" << "conjugate";
    // (-2+2√3i)/4 equals the right root, so the fault is purely in how it is written. The same
    // goes for √12 = 2√3 and for 1√3 below, whereas √5 gives a different number.
    QTest::newRow("not lowest") << "-0.5+0.866025403784439i" << "(-2+2√3i)/4" << "lowest terms";
    QTest::newRow("not a root") << "-0.5+0.866025403784439i" << "(-1+√5i)/2" << "not a root";
    QTest::newRow("square factor") << "-0.5+0.866025403784439i" << "(-2+√12i)/4" << "square factor";
    QTest::newRow("written one") << "-0.5+0.866025403784439i" << "(-1+1√3i)/2" << "as written";
}

void TestComplexForms::checker() {
    QFETCH(QString, value);
    QFETCH(QString, form);
    QFETCH(QString, fault);
    const std::vector<std::string> c{"1", "1", "1"};
    QString why = q(check::checkComplexValue(c, value.toStdString(), significantDigits, true));
    // With a form given, the value has to pass first, so the complaint examined below can come
    // from the form alone.
    if (!form.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
        why = q(check::checkComplexForm(c, value.toStdString(), form.toStdString()));
    }
    if (fault.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(fault), qPrintable(why));
}

// What an Enter leaves for the "虚根" fields: the tooltip, the value and the form, until AC.
void TestComplexForms::models() {
    test::RecordingSink sink;
    QuadraticModel quadratic(sink);
    for (int i = 0; i < 3; ++i)
        test::type(quadratic.editor(), i, "1");
    quadratic.enter();
    // The reference is kept across allClear() below, so it also shows that the same object is
    // emptied.
    ResultForms& r = quadratic.resultForms();
    QCOMPARE(q(r.tooltip(0)), q("(-1+√3i)/2 ≈ -0.5+0.866025403784438646763723170753i"));
    QCOMPARE(q(r.tooltip(1)), q("(-1-√3i)/2 ≈ -0.5-0.866025403784438646763723170753i"));
    QCOMPARE(q(r.exact(1)), q("(-1-√3i)/2"));
    QCOMPARE(q(r.complexValue(0)), q("-0.5+0.866025403784439i"));
    QCOMPARE(r.complexValue(2), std::string()); // no such field
    quadratic.allClear();
    QCOMPARE(r.tooltip(0), std::string());
    QCOMPARE(r.complexValue(0), std::string());

    CubicModel cubic(sink);
    for (int i = 0; i < 4; ++i)
        test::type(cubic.editor(), i, i == 0 ? "1" : i == 3 ? "-2" : "0");
    cubic.enter();
    // Taken once and read again after two more Enters, so it has to keep referring to the model's
    // current results.
    ResultForms& s = cubic.resultForms();
    QCOMPARE(q(s.tooltip(1)), q("-∛2/2+√3∛2/2i ≈ -0.629960524947436582383605303639+1.09112363597172140356007261419i"));
    QCOMPARE(q(s.tooltip(2)), q("-∛2/2-√3∛2/2i ≈ -0.629960524947436582383605303639-1.09112363597172140356007261419i"));
    QCOMPARE(q(s.exact(2)), q("-∛2/2-√3∛2/2i"));
    QCOMPARE(q(s.complexValue(2)), q("-0.629960524947437-1.09112363597172i"));
    QCOMPARE(q(s.tooltip(0)), q("∛2 ≈ 1.25992104989487316476721060728"));

    // A solved editor takes no keys, so AC has to come before the next equation is typed.
    cubic.allClear();
    // 2x³ + x² + x - 1 = (2x - 1)(x² + x + 1). The root 1/2 is exact as a decimal and gets "=",
    // while the pair gets "≈".
    for (int i = 0; i < 4; ++i)
        test::type(cubic.editor(), i, i == 0 ? "2" : i == 3 ? "-1" : "1");
    cubic.enter();
    QCOMPARE(q(s.tooltip(0)), q("1/2 = 0.5"));
    QCOMPARE(q(s.tooltip(1)), q("(-1+√3i)/2 ≈ -0.5+0.866025403784438646763723170753i"));
    // Gaussian rationals are exact at 30 digits.
    cubic.allClear();
    // 2x³ - 4x² + 3x - 1 = (x - 1)(2x² - 2x + 1), whose pair is (1 ± i)/2.
    for (int i = 0; i < 4; ++i)
        test::type(cubic.editor(), i, std::array{"2", "-4", "3", "-1"}[static_cast<std::size_t>(i)]);
    cubic.enter();
    QCOMPARE(q(s.tooltip(1)), q("(1+i)/2 = 0.5+0.5i"));
}

QTEST_GUILESS_MAIN(TestComplexForms)
#include "tst_complexforms.moc"
