// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccomplex.hpp"
#include "cubic/cubicexact.hpp"
#include "cubic/cubicforms.hpp"
#include "support/formeval.hpp"
#include "support/stringlist.hpp"

#include <QTest>

using namespace calvenor;

// Checks the closed forms of cubic roots from three sides: forms compares text and value with the
// certified roots, rootTest confirms that a form is refused for a foreign cubic, and evaluator
// tests the checker that forms relies on, so a checker that accepted everything would be noticed.
class TestCubicForms : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void rootTest_data();
    void rootTest();
    void evaluator_data();
    void evaluator();
};

namespace {

using test::texts;

QString zeros(int n) {
    return QString(n, '0');
}

// One root as the fields offer it: its form ("" where none is claimed) with its 30-digit value, and the
// root certified to 15 and to 30 digits without forms (complex number texts behind "虚根").
struct Root {
    // Empty when the solver claims no form; formPrecise is then empty as well.
    std::string form;
    std::string formPrecise;
    // Taken from the root itself, not from its form, so it is there even when form is empty.
    std::string value;
    std::string precise;
};

// Solves twice: once at the default digits with forms proved, once at preciseDigits without them.
// The precise values therefore owe nothing to the forms they are compared with.
std::array<Root, 3> rootsOf(const std::vector<std::string>& c) {
    CubicSolution s = solveCubic(c[0], c[1], c[2], c[3]);
    // Works on s in place, so it has to come before the form() calls below.
    proveCubicForms(s);
    const CubicSolution p = solveCubic(c[0], c[1], c[2], c[3], preciseDigits);
    std::array<Root, 3> out;
    for (std::size_t i = 0; i < 3; ++i) {
        // Null where no form was proved for this root; both form texts then stay empty.
        const ProvenForm* f = s.roots[i].form();
        out[i] = {f ? f->text() : std::string(), f ? f->preciseText() : std::string(), s.roots[i].valueText(),
                  p.roots[i].valueText()};
    }
    return out;
}

} // namespace

void TestCubicForms::forms_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QStringList>("expected"); // "" where no form is claimed

    const auto row = [](const char* name, QStringList c, QStringList e) { QTest::newRow(name) << c << e; };
    // The sum of the two cube roots gives the real root and the real part of the pair, their
    // difference the imaginary part. For x³+x+1 the cube roots are about 6.0706 and -1.9767, so
    // the real root is -4.0939/6 = -0.6823.
    const QString r93 = "(∛(108+12√93)+∛(108-12√93))", d93 = "(∛(108+12√93)-∛(108-12√93))";
    // Δ > 0, one real root; a and P = 2Ab − 3aB of each sign.
    row("x³+x+1", {"1", "0", "1", "1"}, {"-" + r93 + "/6", r93 + "/12+√3" + d93 + "/12i", r93 + "/12-√3" + d93 + "/12i"});
    row("a > 0, P < 0", {"1", "0", "1", "-1"}, {r93 + "/6", "-" + r93 + "/12+√3" + d93 + "/12i", "-" + r93 + "/12-√3" + d93 + "/12i"});
    row("a < 0, P < 0", {"-1", "0", "-1", "-1"}, {"-" + r93 + "/6", r93 + "/12+√3" + d93 + "/12i", r93 + "/12-√3" + d93 + "/12i"});
    row("a < 0, P > 0", {"-1", "0", "-1", "1"}, {r93 + "/6", "-" + r93 + "/12+√3" + d93 + "/12i", "-" + r93 + "/12-√3" + d93 + "/12i"});
    row("integer part", {"2", "3", "-1", "-5"}, {"(-3+∛(216+3√4809)+∛(216-3√4809))/6",
        "(-6-∛(216+3√4809)-∛(216-3√4809))/12+√3(∛(216+3√4809)-∛(216-3√4809))/12i",
        "(-6-∛(216+3√4809)-∛(216-3√4809))/12-√3(∛(216+3√4809)-∛(216-3√4809))/12i"});
    // The radicands 2±√3 add up to 4 and multiply to 1, so x = ∛(2+√3)+∛(2-√3) satisfies x³ = 4 +
    // 3x.
    row("cube factor 27 in the content", {"1", "0", "-3", "-4"}, {"∛(2+√3)+∛(2-√3)",
        "-(∛(2+√3)+∛(2-√3))/2+√3(∛(2+√3)-∛(2-√3))/2i", "-(∛(2+√3)+∛(2-√3))/2-√3(∛(2+√3)-∛(2-√3))/2i"});
    // x³ = 2: one of the two cube roots vanishes, so sum and difference both shrink to the single
    // ∛2.
    row("Y = 0", {"1", "0", "0", "-2"}, {"∛2", "-∛2/2+√3∛2/2i", "-∛2/2-√3∛2/2i"});
    row("Y = 0, negative root", {"1", "0", "0", "2"}, {"-∛2", "∛2/2+√3∛2/2i", "∛2/2-√3∛2/2i"});
    // 54 = 27·2, so the 3 leaves the cube root.
    row("rational cube root taken out", {"1", "0", "0", "-54"}, {"3∛2", "-3∛2/2+3√3∛2/2i", "-3∛2/2-3√3∛2/2i"});
    // With a rational √Δ no square root remains inside: ∛2 and ∛4 have cubes adding up to 6 and
    // the product 2, which gives x³ = 6 + 6x.
    row("Δ a square", {"1", "0", "-6", "-6"}, {"∛2+∛4", "-(∛2+∛4)/2+√3(∛4-∛2)/2i", "-(∛2+∛4)/2-√3(∛4-∛2)/2i"});
    // The cubic is (x+1)³ = 2, hence -1+∛2.
    row("Δ a square, integer part", {"1", "3", "3", "-1"}, {"-1+∛2", "(-2-∛2)/2+√3∛2/2i", "(-2-∛2)/2-√3∛2/2i"});
    // The 30-digit constant of the next row divided by 27, whose cube root 3 stands in front.
    const QString n30 = "∛4572473667123914033379058070";
    row("30 digits", {"1", "0", "0", "-123456789012345678901234567890"}, {"3" + n30,
        "-3" + n30 + "/2+3√3" + n30 + "/2i", "-3" + n30 + "/2-3√3" + n30 + "/2i"});
    row("30 digits, cube-free unproven", {"1", "0", "0", "-123456789012345678901234567891"}, {"", "", ""});
    row("30 digits, too long", {"1", "0", "1", "-123456789012345678901234567891"}, {"", "", ""});
    // x³ = 1.5·10^299 = 150·10^297, so the real root is 10^99·∛150. Its text fits while the longer
    // ones of the pair do not: forms are claimed root by root, not all or none.
    row("300 digits, the pair too long", {"2", "0", "0", "-3" + zeros(299)}, {"1" + zeros(99) + "∛150", "", ""});
    row("300 digits, too long", {"1", "0", "-3", "1" + zeros(300)}, {"", "", ""});
    row("√Δ unproven square-free", {"1", "0", "100000000", "1"}, {"", "", ""});

    // Δ < 0, three real roots.
    const QString t7 = "arccos(√7/14)", m7 = "arccos(-√7/14)";
    // The three lines are the smallest, largest and middle root. Here t7 is about 1.3807, so the
    // first is (1 - 5.2915·cos(0.4602))/3 = -1.2470; the others come to 1.8019 and 0.4450.
    row("a > 0, P > 0", {"1", "-1", "-2", "1"}, {"(1-2√7·cos(" + t7 + "/3))/3", "(1-2√7·cos((" + t7 + "+2π)/3))/3",
        "(1-2√7·cos((2π-" + t7 + ")/3))/3"});
    row("a < 0, P < 0", {"-1", "1", "2", "-1"}, {"(1+2√7·cos(" + m7 + "/3))/3", "(1+2√7·cos((" + m7 + "+2π)/3))/3",
        "(1+2√7·cos((2π-" + m7 + ")/3))/3"});
    row("a > 0, P < 0", {"1", "1", "-2", "-1"}, {"(-1-2√7·cos(" + m7 + "/3))/3", "(-1-2√7·cos((" + m7 + "+2π)/3))/3",
        "(-1-2√7·cos((2π-" + m7 + ")/3))/3"});
    row("a < 0, P > 0", {"-1", "-1", "2", "1"}, {"(-1+2√7·cos(" + t7 + "/3))/3", "(-1+2√7·cos((" + t7 + "+2π)/3))/3",
        "(-1+2√7·cos((2π-" + t7 + ")/3))/3"});
    row("decimal coefficients", {"0.5", "0", "-1", "0.1"}, {"-2√6·cos(arccos(3√6/40)/3)/3",
        "-2√6·cos((arccos(3√6/40)+2π)/3)/3", "-2√6·cos((2π-arccos(3√6/40))/3)/3"});
    // arccos(1/2) = π/3, so the angles are π/9, 7π/9 and 5π/9. The last two exceed π/2 and are
    // folded back with a change of sign: -2cos(7π/9) = 2cos(2π/9) and -2cos(5π/9) = 2cos(4π/9).
    row("T = 1/2", {"1", "0", "-3", "1"}, {"-2cos(π/9)", "2cos(2π/9)", "2cos(4π/9)"});
    row("T = 1/2, a < 0", {"-1", "0", "3", "-1"}, {"2cos(2π/9)", "-2cos(π/9)", "2cos(4π/9)"});
    row("T = -1/2", {"1", "0", "-3", "-1"}, {"-2cos(2π/9)", "2cos(π/9)", "-2cos(4π/9)"});
    // arccos(√3/2) = π/6 gives π/18, 13π/18 and 11π/18; folding turns the last two into 5π/18 and
    // 7π/18.
    row("T = √3/2", {"3", "0", "-3", "1"}, {"-2√3·cos(π/18)/3", "2√3·cos(5π/18)/3", "2√3·cos(7π/18)/3"});
    row("T = -√3/2", {"3", "0", "-3", "-1"}, {"-2√3·cos(5π/18)/3", "2√3·cos(π/18)/3", "-2√3·cos(7π/18)/3"});
    // T = 0 and ±√2/2 come with a rational root: the surds stay.
    row("T = 0", {"1", "0", "-3", "0"}, {"-√3", "√3", "0"});
    // x³ - 6x + 4 = (x - 2)(x² + 2x - 2), so square roots suffice and no cosine is wanted.
    row("T = √2/2", {"1", "0", "-6", "4"}, {"-1-√3", "2", "-1+√3"});
    row("T = -√2/2", {"1", "0", "-6", "-4"}, {"-2", "1+√3", "1-√3"});
}

// Each form claimed is the one expected, reads by the grammar, and its value, evaluated independently,
// rounds to the field's certified root at 15 and at 30 digits.
void TestCubicForms::forms() {
    QFETCH(QStringList, coefficients);
    QFETCH(QStringList, expected);
    const std::vector<std::string> c = texts(coefficients);
    const auto roots = rootsOf(c);
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(QString::fromStdString(roots[i].form), expected[static_cast<qsizetype>(i)]);
        // The comparison above has already settled that no form was expected here, and there is
        // nothing to evaluate.
        if (roots[i].form.empty()) continue;
        QVERIFY(textLength(roots[i].form) <= maxFormLength);
        // The form's own 30-digit text must equal the certified one digit for digit, before the
        // separate evaluator has its say.
        QCOMPARE(roots[i].formPrecise, roots[i].precise);
        const std::string why = check::checkFormValue(roots[i].form, roots[i].value, roots[i].precise);
        QVERIFY2(why.empty(), why.c_str());
    }
}

void TestCubicForms::rootTest_data() {
    QTest::addColumn<QStringList>("built");
    QTest::addColumn<QStringList>("tested");
    QTest::addColumn<bool>("root");
    QTest::newRow("radicals") << QStringList{"1", "0", "1", "1"} << QStringList{"1", "0", "1", "1"} << true;
    QTest::newRow("radicals, other cubic") << QStringList{"1", "0", "1", "1"} << QStringList{"1", "0", "1", "2"} << false;
    QTest::newRow("trigonometric, other cubic") << QStringList{"1", "-1", "-2", "1"} << QStringList{"1", "-1", "-2", "2"} << false;
    // The roots of x³-3x-1 are those of x³-3x+1 with the sign turned, so the angles agree and the
    // sign alone tells the forms apart.
    QTest::newRow("special angle, other cubic") << QStringList{"1", "0", "-3", "1"} << QStringList{"1", "0", "-3", "-1"} << false;
}

// The exact root test rejects each form for a cubic it does not belong to (for the real root and the pair).
void TestCubicForms::rootTest() {
    QFETCH(QStringList, built);
    QFETCH(QStringList, tested);
    QFETCH(bool, root);
    // Goes through the solver, so both cubics are read from text in the same way as typed ones.
    const auto polynomial = [](const QStringList& c) {
        const auto t = texts(c);
        return solveCubic(t[0], t[1], t[2], t[3]).polynomial;
    };
    const Polynomial p = polynomial(built), q = polynomial(tested);
    // The forms are built from p but tested against q. A missing form fails the row before it is
    // dereferenced.
    for (const auto& f : shengjinForms(p, classifyCubic(p))) {
        QVERIFY(f);
        QCOMPARE(isRootOf(q, *f), root);
    }
}

void TestCubicForms::evaluator_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault"); // part of the complaint; "" when right
    const QString x1 = "-0.682327803828019";
    QTest::newRow("right") << "-(∛(108+12√93)+∛(108-12√93))/6" << x1 << "";
    QTest::newRow("wrong sign") << "(∛(108+12√93)+∛(108-12√93))/6" << x1 << "does not round";
    // The value is right, since 2/12 = 1/6; the unreduced fraction is what must be reported.
    QTest::newRow("not lowest") << "-2(∛(108+12√93)+∛(108-12√93))/12" << x1 << "lowest terms";
    // 864 = 8·108 and 96 = 8·12, so a factor 8 = 2³ should leave both cube roots and turn 1/12
    // into 1/6.
    QTest::newRow("cube in the content") << "-(∛(864+96√93)+∛(864-96√93))/12" << x1 << "cube root not simplified";
    // 372 = 4·93, so 6√372 should read 12√93.
    QTest::newRow("square in the radicand") << "-(∛(108+6√372)+∛(108-6√372))/6" << x1 << "square root not simplified";
    QTest::newRow("complex, right") << "-∛2/2+√3∛2/2i" << "-0.629960524947437+1.09112363597172i" << "";
    QTest::newRow("complex, conjugate") << "-∛2/2-√3∛2/2i" << "-0.629960524947437+1.09112363597172i" << "imaginary";
    QTest::newRow("angle folded") << "-2cos(π/9)" << "-1.87938524157182" << "";
    // Equal in value to the row above, as cos(8π/9) = -cos(π/9), so it can be refused for its
    // angle alone.
    QTest::newRow("angle not folded") << "2cos(8π/9)" << "-1.87938524157182" << "outside [0, π/2]";
    QTest::newRow("grammar") << "-2cos(π/9" << "-1.87938524157182" << "closing bracket";
}

// The evaluator catches wrong values and unsimplified shapes.
void TestCubicForms::evaluator() {
    QFETCH(QString, form);
    QFETCH(QString, value);
    QFETCH(QString, fault);
    // Without the 30-digit text, the value is checked against the 15-digit one only.
    const QString why = QString::fromStdString(check::checkFormValue(form.toStdString(), value.toStdString()));
    if (fault.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(fault), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestCubicForms)
#include "tst_cubicforms.moc"
