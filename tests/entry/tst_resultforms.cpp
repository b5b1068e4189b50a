// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicexact.hpp"
#include "entry/resultforms.hpp"

#include <QTest>

using namespace calvenor;

class TestResultForms : public QObject {
    Q_OBJECT

private slots:
    void tooltip();
    void resultForms();
    void complexRoots();
};

void TestResultForms::tooltip() {
    QCOMPARE(QString::fromStdString(rootTooltip({"(3+√5)/2", "2.61803398874989484820458683437", false})),
             QStringLiteral("(3+√5)/2 ≈ 2.61803398874989484820458683437"));
    QCOMPARE(QString::fromStdString(rootTooltip({"1/4", "0.25", true})), QStringLiteral("1/4 = 0.25"));
    QCOMPARE(QString::fromStdString(rootTooltip({"2", "2", true})), QStringLiteral("2"));
    QCOMPARE(QString::fromStdString(rootTooltip({"", "1.25992104989487316476721060728", false})),
             QStringLiteral("≈ 1.25992104989487316476721060728"));
    QCOMPARE(QString::fromStdString(rootTooltip({})), QString());
}

// The forms an Enter left: 30-digit values worked out once, on the first request; nothing for a
// complex root or a field whose text has changed since.
void TestResultForms::resultForms() {
    const CubicSolution s = solveCubic("1", "0", "-2", "4"); // −2 and a complex pair
    const auto forms = cubicRootForms("1", "0", "-2", "4", s);
    const CubicSolution t = solveCubic("1", "0", "-3", "1"); // three roots, no exact form
    ResultForms r;
    int solves = 0;
    r.set({t.x1, t.x2, t.x3}, {}, [&] {
        ++solves;
        const CubicSolution p = solveCubic("1", "0", "-3", "1", preciseDigits);
        return std::vector<std::string>{p.x1, p.x2, p.x3};
    });
    QCOMPARE(solves, 0);
    QCOMPARE(QString::fromStdString(r.tooltip(0, t.x1)),
             QStringLiteral("≈ -1.87938524157181676810821855465"));
    QCOMPARE(QString::fromStdString(r.tooltip(2, t.x3)),
             QStringLiteral("≈ 0.347296355333860697703433253539"));
    QCOMPARE(solves, 1);
    QCOMPARE(r.tooltip(1, "1.5"), std::string()); // no longer what the Enter showed
    QCOMPARE(r.exact(0, t.x1), std::string());

    r.set({s.x1, s.x2, s.x3}, {forms.begin(), forms.end()}, [&] {
        ++solves;
        return std::vector<std::string>{"wrong", "wrong", "wrong"};
    });
    QCOMPARE(QString::fromStdString(r.tooltip(0, "-2")), QStringLiteral("-2"));
    QCOMPARE(r.exact(0, "-2"), std::string("-2"));
    QCOMPARE(r.tooltip(1, "虚根"), std::string());
    QCOMPARE(r.exact(1, "虚根"), std::string());
    QCOMPARE(solves, 1); // every real root had its value already

    r.clear();
    QCOMPARE(r.tooltip(0, "-2"), std::string());
    QCOMPARE(allResultsLine({"2.61803398874989", "0.381966011250105"}),
             std::string("X1=2.61803398874989;X2=0.381966011250105"));
    QCOMPARE(allResultsLine({"-2", "虚根", "虚根"}), std::string("X1=-2;X2=虚根;X3=虚根"));
}

// "虚根" fields with the complex roots they stand for: the value to 15 digits, the form where there is one,
// the 30-digit value worked out on the first request where there is none; nothing once the text changed.
void TestResultForms::complexRoots() {
    ResultForms r;
    int solves = 0;
    r.set({"1.25992104989487", "虚根", "虚根"}, {RootForm{}, RootForm{"(1+i)/2", "0.5+0.5i", true}, RootForm{}},
          [&] {
              ++solves;
              return std::vector<std::string>{"1.25992104989487316476721060728", "wrong", "0.5-0.5i"};
          },
          {"", "0.5+0.5i", "0.5-0.5i"});
    QCOMPARE(r.complexValue(1, "虚根"), std::string("0.5+0.5i"));
    QCOMPARE(r.complexValue(0, "1.25992104989487"), std::string());
    QCOMPARE(r.exact(1, "虚根"), std::string("(1+i)/2"));
    QCOMPARE(r.tooltip(1, "虚根"), std::string("(1+i)/2 = 0.5+0.5i"));
    QCOMPARE(solves, 0); // the form brought its value
    QCOMPARE(r.tooltip(2, "虚根"), std::string("≈ 0.5-0.5i"));
    QCOMPARE(solves, 1);
    QCOMPARE(r.tooltip(1, "虚根"), std::string("(1+i)/2 = 0.5+0.5i")); // not replaced by the later values
    QCOMPARE(r.complexValue(2, "1"), std::string());
    QCOMPARE(r.tooltip(2, ""), std::string());
    r.clear();
    QCOMPARE(r.complexValue(1, "虚根"), std::string());
}

QTEST_GUILESS_MAIN(TestResultForms)
#include "tst_resultforms.moc"
