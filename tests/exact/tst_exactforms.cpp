// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"
#include "entry/resultforms.hpp"
#include "exact/squarefree.hpp"
#include "exact/surd.hpp"
#include "quadratic/quadraticexact.hpp"
#include "support/corpus.hpp"
#include "support/exactcheck.hpp"
#include "support/stringlist.hpp"

#include <QTest>

using namespace calvenor;

// Checks the exact forms offered beside the roots of quadratics and cubics, the 30-digit values
// that go with them, and the splitting of radicands into a power and a remainder. Most cases take
// typed coefficients through one path: solve, prove the forms on that solution, then flatten it to
// plain texts. Expected strings pin the spelling and the order of the roots, while a separate
// checker tests a form against the coefficients and the shown root. That checker is itself tested
// with wrong forms, and a corpus run applies it to many more equations.
class TestExactForms : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void precise_data();
    void precise();
    void rationalRoot_data();
    void rationalRoot();
    void squareFree_data();
    void squareFree();
    void cubeFree_data();
    void cubeFree();
    void corpus_data();
    void corpus();
    void checker_data();
    void checker();
};

namespace {

using test::texts;

// The shown texts and their exact forms for typed coefficients (3: quadratic, 4: cubic).
struct Shown {
    // Parallel to `forms`: entry i of both belongs to the same root, which the loops over them
    // rely on.
    std::vector<std::string> roots;
    std::vector<RootForm> forms;
};

// The form of a real root where one is proven, as a result field offers it.
RootForm realForm(const RootValue& root) {
    // Three cases end in an empty RootForm: a root that is not real, a real root with no proven
    // form, and, since proving is a step of its own, a solution on which that step has not run.
    // Tests read an empty `exact` as "nothing claimed".
    const ProvenForm* f = root.isReal() ? root.form() : nullptr;
    return f ? RootForm{f->text(), f->preciseText(), f->preciseIsExact()} : RootForm{};
}

// Works for both solution types because it needs only a `roots` range. The order of the roots is
// kept, so expected lists can be matched by position.
template <class Solution> Shown shownOf(const Solution& s) {
    Shown out;
    for (const RootValue& r : s.roots) {
        out.roots.push_back(r.text());
        out.forms.push_back(realForm(r));
    }
    return out;
}

// Any count other than three is taken as a cubic and reads c[3], so callers must pass three or
// four coefficients. Proving changes the solution in place and has to come between solving and
// shownOf, or the forms come out empty.
Shown solveAndForm(const std::vector<std::string>& c) {
    if (c.size() == 3) {
        QuadraticSolution s = solveQuadratic(c[0], c[1], c[2]);
        proveQuadraticForms(s);
        return shownOf(s);
    }
    CubicSolution s = solveCubic(c[0], c[1], c[2], c[3]);
    proveCubicForms(s);
    return shownOf(s);
}

// A 1 followed by n − 1 zeros, that is 10^(n − 1), so n is the length of the number. It must be at
// least 1, because the first character is overwritten.
QString digits(int n) {
    QString s(n, '0');
    s[0] = '1';
    return s;
}

} // namespace

void TestExactForms::forms_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QStringList>("expected"); // "" where no form is claimed

    const auto row = [](const char* name, QStringList c, QStringList e) { QTest::newRow(name) << c << e; };
    // The first root takes +√ over 2a. With a negative that is the smaller root, so the next row,
    // the same equation times −1, expects the two forms swapped.
    row("surds", {"1", "-3", "1"}, {"(3+√5)/2", "(3-√5)/2"});
    row("surds, a < 0", {"-1", "3", "-1"}, {"(3-√5)/2", "(3+√5)/2"});
    row("no integer part", {"2", "0", "-1"}, {"√2/2", "-√2/2"});
    row("denominator one", {"1", "-2", "-1"}, {"1+√2", "1-√2"});
    row("square factor out", {"1", "0", "-12"}, {"2√3", "-2√3"});
    // The discriminant is 16 + 16 = 32 = 4² · 2, giving (-4 + 4√2)/8. The 4 has to be divided out
    // of all three numbers, not just two, to reach (-1+√2)/2.
    row("gcd of all three", {"4", "4", "-1"}, {"(-1+√2)/2", "(-1-√2)/2"});
    row("reduced by the gcd", {"1", "2", "-2"}, {"-1+√3", "-1-√3"});
    row("denominator six", {"3", "1", "-1"}, {"(-1+√13)/6", "(-1-√13)/6"});
    row("fraction and integer", {"2", "5", "-7"}, {"1", "-7/2"});
    row("fraction and integer, a < 0", {"-2", "-5", "7"}, {"-7/2", "1"});
    row("third and zero", {"3", "-1", "0"}, {"1/3", "0"});
    row("double fraction", {"1", "-1", "0.25"}, {"1/2", "1/2"});
    row("double zero", {"1", "0", "0"}, {"0", "0"});
    // The coefficients are 5, -15 and 10 over ten, so decimals still lead to the integers 2 and 1.
    row("decimal coefficients", {"0.5", "-1.5", "1"}, {"2", "1"});
    row("decimal surd", {"0.1", "0", "-0.3"}, {"√3", "-√3"});
    row("complex", {"1", "0", "1"}, {"", ""});
    // With a zero leading coefficient the solution still has two entries, neither with a form; the
    // expected list needs both empty strings for the counts to agree.
    row("leading zero", {"0", "1", "1"}, {"", ""});
    // Beyond the small primes: a square-free radicand proven by factoring, a square factor found by
    // factoring, and a radicand too long to prove square-free.
    row("radicand factored", {"1", "0", "-1152922610560928777"},
        {"√1152922610560928777", "-√1152922610560928777"});
    row("square factor above 2^16", {"1", "0", "-2305892487589266241"},
        {"1048583√2097169", "-1048583√2097169"});
    row("radicand unproven", {"1", "0", "-1000000000160000000004719"}, {"", ""});
    // The roots 10^400 and 0 are plainly rational, yet a 401-digit coefficient gets no form. The
    // next row, with 300 digits, does get one.
    row("beyond the digit limit", {"1", "-" + digits(401), "0"}, {"", ""});
    row("long but rational", {"1", "-" + digits(300), "0"}, {digits(300), "0"});

    row("triple", {"1", "-3", "3", "-1"}, {"1", "1", "1"});
    row("triple fraction", {"8", "-12", "6", "-1"}, {"1/2", "1/2", "1/2"});
    // The polynomial is (x − 1)²(x − 2): the simple root comes first, then the repeated one twice.
    row("double and simple", {"1", "-4", "5", "-2"}, {"2", "1", "1"});
    // Three distinct real roots come as smallest, largest, middle, hence 1, 3, 2. With a negative
    // leading coefficient the first two change places, as the next row shows. Expected lists must
    // follow this order and not the sorted one.
    row("three integers", {"1", "-6", "11", "-6"}, {"1", "3", "2"});
    row("three integers, a < 0", {"-1", "6", "-11", "6"}, {"3", "1", "2"});
    row("integer and surd pair", {"1", "-2", "-2", "4"}, {"-√2", "2", "√2"});
    // The cubic is (2x − 1)(x² − x − 1). The rational root 1/2 lies between the two surds and so
    // comes last.
    row("fraction and surd pair", {"2", "-3", "-1", "1"}, {"(1-√5)/2", "(1+√5)/2", "1/2"});
    row("zero and surd pair", {"1", "0", "-2", "0"}, {"-√2", "√2", "0"});
    row("zero and integers", {"1", "0", "-1", "0"}, {"-1", "1", "0"});
    row("rational and complex pair", {"1", "-1", "1", "-1"}, {"1", "", ""});
    row("large rational root", {"3", "-100000000000000000000", "-6", "200000000000000000000"},
        {"-√2", "100000000000000000000/3", "√2"});
    row("300-digit rational root", {"2", "-3" + QString(300, '0'), "-1", "15" + QString(299, '0')},
        {"-√2/2", "15" + QString(299, '0'), "√2/2"});
    // 9(6x − 13)(…): 13/6 and a surd within 2·10^-15 of it, both shown as 2.16666666666667.
    row("rational root in a cluster", {"6139723752330264", "-92005478217123084", "312222629428882362",
        "-307016707150109853"}, {"13/6", "(68342141+31988856√2)/10662954", "(68342141-31988856√2)/10662954"});
    // The factors are x + 5, x − 1 and 10^16·x − (10^16 + 1). Fifteen digits show the last two
    // roots alike, so only exact arithmetic can give each field its own fraction.
    row("two rational roots 1E-16 apart", {"10000000000000000", "29999999999999999", "-90000000000000004",
        "50000000000000005"}, {"-5", "10000000000000001/10000000000000000", "1"});
    // All three roots are real but none is rational, so the form uses cosines. The values are
    // about -1.88, 1.53 and 0.35, again smallest, largest, middle.
    row("casus irreducibilis", {"1", "0", "-3", "1"}, {"-2cos(π/9)", "2cos(2π/9)", "2cos(4π/9)"});
    row("one irrational real root", {"1", "0", "0", "-2"}, {"∛2", "", ""});
    row("cubic leading zero", {"0", "1", "2", "3"}, {"", "", ""});
}

void TestExactForms::forms() {
    QFETCH(QStringList, coefficients);
    QFETCH(QStringList, expected);
    const std::vector<std::string> c = texts(coefficients);
    const Shown shown = solveAndForm(c);
    // Comparing the counts first keeps the indexing of `expected` in range, and catches a lost or
    // extra root.
    QCOMPARE(static_cast<qsizetype>(shown.forms.size()), expected.size());
    for (std::size_t i = 0; i < shown.forms.size(); ++i) {
        QCOMPARE(QString::fromStdString(shown.forms[i].exact), expected[static_cast<qsizetype>(i)]);
        if (!shown.forms[i].exact.empty()) {
            // The literal comparison shows that the text is the expected one; this shows that the
            // expected text is itself right for the typed coefficients. An empty answer means no
            // complaint.
            const std::string why = check::checkExactForm(c, shown.roots[i], shown.forms[i].exact);
            QVERIFY2(why.empty(), why.c_str());
        }
    }
}

void TestExactForms::precise_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("precise");
    QTest::addColumn<bool>("exact");

    // clang-format off
    QTest::newRow("golden") << QStringList{"1", "-3", "1"} << 0 << "2.61803398874989484820458683437" << false;
    QTest::newRow("negative surd") << QStringList{"2", "0", "-1"} << 1 << "-0.707106781186547524400844362105" << false;
    // `exact` tells whether the decimal ends within the digits given: 1/3 is cut after 30 threes,
    // so false, while 1/4 is 0.25 in full, so true.
    QTest::newRow("third") << QStringList{"3", "-1", "0"} << 0 << "0.333333333333333333333333333333" << false;
    QTest::newRow("terminating") << QStringList{"4", "-1", "0"} << 0 << "0.25" << true;
    // √(2 · 10^-22) is √2 · 10^-11. The 30 digits count from the first nonzero one, not from the
    // decimal point.
    QTest::newRow("tiny surd") << QStringList{"1", "0", "-0.0000000000000000000002"} << 0 << "1.41421356237309504880168872421E-11" << false;
    // clang-format on
}

void TestExactForms::precise() {
    QFETCH(QStringList, coefficients);
    QFETCH(int, root);
    QFETCH(QString, precise);
    QFETCH(bool, exact);
    const Shown shown = solveAndForm(texts(coefficients));
    const RootForm& f = shown.forms[static_cast<std::size_t>(root)];
    QCOMPARE(QString::fromStdString(f.precise), precise);
    QCOMPARE(f.preciseIsExact, exact);
    // The solver's own text at 30 digits agrees.
    const auto c = texts(coefficients);
    // Only the first three coefficients are used here, so every row of this test has to be a
    // quadratic; a cubic row would be solved as a different equation.
    const QuadraticSolution s = solveQuadratic(c[0], c[1], c[2], preciseDigits);
    QCOMPARE(QString::fromStdString(root == 0 ? s.roots[0].text() : s.roots[1].text()), precise);
}

// The cubic's rational root and the quadratic it leaves, kept on the solution for the working.
void TestExactForms::rationalRoot_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("root"); // "" where none
    QTest::addColumn<QStringList>("quotient");

    // Dividing by x − 1 leaves x² − 5x + 6, whose roots are the other two, 2 and 3. Where several
    // roots are rational, the rows expect the first in root order.
    QTest::newRow("three integer roots") << QStringList{"1", "-6", "11", "-6"} << "1" << QStringList{"1", "-5", "6"};
    // The quotient goes with the factor 2x − 1, not x − 1/2, which keeps it in integers: (2x −
    // 1)(x² + x + 1) = 2x³ + x² + x − 1.
    QTest::newRow("a half, and a pair") << QStringList{"2", "1", "1", "-1"} << "1/2" << QStringList{"1", "1", "1"};
    // The common factor 3 is dropped but the sign stays: -x³ + 1 = (x − 1)(-x² − x − 1).
    QTest::newRow("common factor") << QStringList{"-3", "0", "0", "3"} << "1" << QStringList{"-1", "-1", "-1"};
    QTest::newRow("decimals") << QStringList{"0.1", "0", "-0.1", "0"} << "-1" << QStringList{"1", "-1", "0"};
    QTest::newRow("irrational") << QStringList{"1", "0", "0", "-2"} << "" << QStringList{};
    // Here 1 is a repeated root. It is rational, yet neither a rational root nor a quotient is
    // kept.
    QTest::newRow("double root") << QStringList{"1", "-3", "3", "-1"} << "" << QStringList{};
}

void TestExactForms::rationalRoot() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, root);
    QFETCH(QStringList, quotient);
    const auto c = texts(coefficients);
    CubicSolution s = solveCubic(c[0], c[1], c[2], c[3]);
    proveCubicForms(s);
    QCOMPARE(s.rationalRoot.has_value(), !root.isEmpty());
    QCOMPARE(s.quotient.has_value(), !root.isEmpty());
    // Both optionals are known to be empty here, so the dereferences below must not be reached.
    if (root.isEmpty()) return;
    QCOMPARE(QString::fromStdString(exactFormText(surdOf(*s.rationalRoot))), root);
    QStringList q;
    for (const BigInt& k : *s.quotient)
        q << QString::fromStdString(k.str());
    QCOMPARE(q, quotient);
}

void TestExactForms::squareFree_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("radicand");
    QTest::addColumn<bool>("proven");

    // clang-format off
    QTest::newRow("square") << "144" << "12" << "1" << true;
    QTest::newRow("small primes") << "720" << "12" << "5" << true;
    // This is (2^60 + 1)². Its root needs 61 bits where a double holds 53, so a floating-point
    // square root would miss it.
    QTest::newRow("square beyond double precision") << "1329227995784915875209650069494038529" << "1152921504606846977" << "1" << true;
    // One less than the square above is 2^60 · (2^60 + 2), so the root drops to 2^30 and the rest
    // stays under the radical.
    QTest::newRow("one below it") << "1329227995784915875209650069494038528" << "1073741824" << "1152921504606846978" << true;
    QTest::newRow("prime above 2^16") << "65537" << "1" << "65537" << true;
    QTest::newRow("two large primes") << "1152922610560928777" << "1" << "1152922610560928777" << true;
    // 8 · 10^600 = (2 · 10^300)² · 2. Length alone does not prevent a proof: dividing out the
    // primes 2 and 5 leaves nothing unknown.
    QTest::newRow("long with small part") << "8" + QString(600, '0') << "2" + QString(300, '0') << "2" << true;
    QTest::newRow("long square times prime")
        << "2305892487589266241" + QString(200, '0') << "1048583" + QString(100, '0') << "2097169" << true;
    // When no proof is reached, n comes back whole with root 1 and proven false. The radicand may
    // then still hide a square, so the flag has to be checked before a form is built on it.
    QTest::newRow("long unproven") << "3" + QString(99, '0') + "1" << "1" << "3" + QString(99, '0') + "1" << false;
    // clang-format on
}

namespace {

// The split `split` of n against the row's root, radicand and proof.
void compareSplit(SquareFreeSplit (*split)(const BigInt&)) {
    QFETCH(QString, n);
    QFETCH(QString, root);
    QFETCH(QString, radicand);
    QFETCH(bool, proven);
    const SquareFreeSplit s = split(BigInt(n.toStdString()));
    QCOMPARE(QString::fromStdString(s.root.str()), root);
    QCOMPARE(QString::fromStdString(s.radicand.str()), radicand);
    QCOMPARE(s.proven, proven);
}

} // namespace

void TestExactForms::squareFree() {
    compareSplit(splitSquareFree);
}

void TestExactForms::cubeFree_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("radicand");
    QTest::addColumn<bool>("proven");
    QTest::newRow("cube") << "1728" << "12" << "1" << true;
    QTest::newRow("small primes") << "432" << "6" << "2" << true;
    // 65537² contains no cube, so it stays whole under the radical. The next row has 65537³, which
    // comes out completely.
    QTest::newRow("square of a prime above 2^16") << "4295098369" << "1" << "4295098369" << true;
    QTest::newRow("cube of a prime above 2^16") << "281487861809153" << "65537" << "1" << true;
    // 16 · 10^600 = (2 · 10^200)³ · 2: the exponent 600 is divided by three here, where the square
    // split divides it by two.
    QTest::newRow("long with small part") << "16" + QString(600, '0') << "2" + QString(200, '0') << "2" << true;
    QTest::newRow("long unproven") << "3" + QString(99, '0') + "1" << "1" << "3" + QString(99, '0') + "1" << false;
}

void TestExactForms::cubeFree() {
    compareSplit(splitCubeFree);
}

void TestExactForms::corpus_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("quadratics") << "Q";
    QTest::newRow("cubics") << "C";
}

// Every form shown over the corpus is an exact root that rounds to its field's text (which is the
// corpus's expected text).
void TestExactForms::corpus() {
    QFETCH(QString, kind);
    int forms = 0, fields = 0;
    for (const corpus::Row& row : corpus::rows(kind)) {
        const std::vector<std::string> c = texts(row.coefficients);
        const Shown shown = solveAndForm(c);
        for (std::size_t i = 0; i < shown.forms.size(); ++i) {
            const QString text = QString::fromStdString(shown.roots[i]);
            QCOMPARE(corpus::value(text), corpus::value(row.expected[static_cast<qsizetype>(i)]));
            // The literal is Chinese for "imaginary root"; fields showing it are left out of the
            // count of real roots.
            if (text != QStringLiteral("虚根")) ++fields;
            // A root without a form is accepted, so this run tests that the claimed forms are
            // right, not that as many as possible are found. The logged counts show how many there
            // were.
            if (shown.forms[i].exact.empty()) continue;
            ++forms;
            const std::string why = check::checkExactForm(c, shown.roots[i], shown.forms[i].exact);
            QVERIFY2(why.empty(), qPrintable(QStringLiteral("line %1: %2").arg(row.line).arg(why.c_str())));
        }
    }
    qInfo("%d exact forms over %d real roots", forms, fields);
    // If the corpus came back empty or no form were ever proven, the loop would pass without
    // checking anything.
    QVERIFY(forms > 0);
}

void TestExactForms::checker_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fault"); // part of the checker's complaint; "" when right
    // 1, −3, 1 with X1 = 2.61803398874989
    // clang-format off
    QTest::newRow("right") << "(3+√5)/2" << "";
    // This is a true root of the equation, about 0.38, but not the one shown as 2.61803398874989,
    // so it is the rounding that must be rejected.
    QTest::newRow("other root") << "(3-√5)/2" << "does not round";
    // Equal in value to the right form, but 6, 2 and 4 share the factor 2. The spelling is tested
    // as strictly as the value.
    QTest::newRow("not lowest") << "(6+2√5)/4" << "lowest terms";
    QTest::newRow("not a root") << "(3+√6)/2" << "not a root";
    // √20 is 2√5. The value is no root of the equation either, but the complaint expected is the
    // one about the radicand.
    QTest::newRow("square factor") << "(3+√20)/2" << "square factor";
    QTest::newRow("parenthesis without denominator") << "(3+√5)" << "as written";
    QTest::newRow("written one") << "(3+1√5)/2" << "as written";
    // clang-format on
}

void TestExactForms::checker() {
    QFETCH(QString, form);
    QFETCH(QString, fault);
    const QString why = QString::fromStdString(
        check::checkExactForm({"1", "-3", "1"}, "2.61803398874989", form.toStdString()));
    if (fault.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(fault), qPrintable(why));
}

// Creates a core application without any GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestExactForms)
#include "tst_exactforms.moc"
