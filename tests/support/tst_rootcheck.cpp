// SPDX-License-Identifier: GPL-3.0-or-later
// The exact checker that the fuzzers and extreme tests rely on: it accepts every expected text of the
// root corpus (computed apart from this code) and rejects each of them moved by one unit in the 15th
// digit, swapped with another root or given the wrong case.
#include "exact/numbertext.hpp"
#include "support/corpus.hpp"
#include "support/rootcheck.hpp"

#include <QTest>

using namespace calvenor;

namespace {

// Corpus rows become the texts and the case a solver would show, and the checker is tried with
// these and with altered copies of them. allRows gathers the rows, solution builds what one row
// shows, the type of that solution picks the check overload, and verify returns the first thing
// that went wrong, or an empty text. The two data-driven tests leave the corpus aside and try
// parseNumberText alone, on the bounds it gives and on texts it must refuse.
struct Row {
    int line = 0;
    std::string kind, structure;
    std::vector<std::string> coefficients, expected;
};

std::vector<std::string> strings(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

std::vector<Row> allRows() {
    std::vector<Row> rows;
    for (const char* kind : {"Q", "C"})
        for (const corpus::Row& r : corpus::rows(QString::fromLatin1(kind)))
            rows.push_back(
                {r.line, kind, r.structure.toStdString(), strings(r.coefficients), strings(r.expected)});
    return rows;
}

// The corpus writes d.ddde±N; the program writes number texts. `bump` moves the value one unit in the
// 15th significant digit away from zero.
std::string numberTextOf(const std::string& corpusText, bool bump = false) {
    if (corpusText == complexRootText) return corpusText;
    const bool negative = corpusText[0] == '-';
    const std::size_t e = corpusText.find('e');
    std::string digits;
    for (char ch : corpusText.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (ch != '.') digits += ch;
    long exponent = std::stol(corpusText.substr(e + 1));
    // Zero has no 15th significant digit to move, so its bumped text is a tiny non-zero number
    // instead, the digit 1 with exponent -400.
    if (digits == "0") return bump ? formatNumberText(negative, "1", -400) : "0";
    if (bump) {
        // Short digits are padded first, so that the step lands in the last place: "5" becomes
        // 500000000000000 and then 500000000000001.
        digits.resize(static_cast<std::size_t>(significantDigits), '0');
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        // Every digit was a 9 and is now 0, so the carry needs a new leading digit:
        // 9.99999999999999e2 becomes 1 followed by zeros, with exponent 3.
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }
    return formatNumberText(negative, digits, exponent);
}

template <class Solution> Solution solution(const Row& r, bool bumpFirst = false) {
    Solution s;
    s.x[0] = numberTextOf(r.expected[0], bumpFirst);
    s.x[1] = numberTextOf(r.expected[1]);
    // The branch is chosen at compile time because the two solution types hold different case
    // enums. In both, a structure name that is not listed falls through to the last case, so a new
    // name in the corpus needs its own arm here.
    if constexpr (std::is_same_v<Solution, check::CubicShown>) {
        s.x[2] = numberTextOf(r.expected[2]);
        s.kind = r.structure == "three"           ? CubicCase::ThreeRealRoots
                 : r.structure == "double+simple" ? CubicCase::DoubleRoot
                 : r.structure == "triple"        ? CubicCase::TripleRoot
                                                  : CubicCase::OneRealRoot;
    } else {
        s.kind = r.structure == "two"      ? QuadraticCase::TwoRoots
                 : r.structure == "double" ? QuadraticCase::DoubleRoot
                                           : QuadraticCase::NoRealRoots;
    }
    return s;
}

std::string check(const Row& r, const check::QuadraticShown& s) {
    return check::checkQuadratic(r.coefficients[0], r.coefficients[1], r.coefficients[2], s);
}
std::string check(const Row& r, const check::CubicShown& s) {
    return check::checkCubic(r.coefficients[0], r.coefficients[1], r.coefficients[2], r.coefficients[3], s);
}

template <class Solution> QString verify(const Row& r) {
    const QString where = QStringLiteral("line %1: ").arg(r.line);
    const Solution right = solution<Solution>(r);
    if (const std::string why = check(r, right); !why.empty()) return where + "rejected: " + why.c_str();
    // An X1 shown as complexRootText comes back from numberTextOf unchanged, so the checker would
    // rightly accept the "bumped" copy; such rows skip this step.
    if (r.expected[0] != complexRootText && check(r, solution<Solution>(r, true)).empty())
        return where + "accepted X1 one unit off";
    Solution swapped = right;
    std::swap(swapped.x[0], swapped.x[1]);
    // Swapping two equal texts changes nothing, so a double root or a pair of complex roots is not
    // tried.
    if (swapped.x[0] != right.x[0] && check(r, swapped).empty()) return where + "accepted X1 and X2 swapped";
    Solution wrongCase = right;
    // Steps to another case number within 1 to 3: 1 becomes 2, 2 becomes 3, and both 3 and 4 wrap
    // round, to 1 and 2.
    wrongCase.kind = static_cast<decltype(right.kind)>((static_cast<int>(right.kind) % 3) + 1);
    if (wrongCase.kind != right.kind && check(r, wrongCase).empty()) return where + "accepted the wrong case";
    return {};
}

} // namespace

class TestRootCheck : public QObject {
    Q_OBJECT

private slots:
    void corpusRows() {
        const std::vector<Row> rows = allRows();
        QVERIFY(!rows.empty()); // the corpus was read
        for (const Row& r : rows) {
            const QString why = r.kind == "Q" ? verify<check::QuadraticShown>(r) : verify<check::CubicShown>(r);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    void numberIntervals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("outside");
        // clang-format off
        QTest::newRow("fixed") << "12.5" << "12.50000000000004" << "12.50000000000006";
        // The interval is narrower on the side towards zero. Below 1E+20 the 15-digit numbers lie
        // 100000 apart, so it reaches down 50000: 40000 below is inside and 60000 below is
        // outside. The half step above, 500000, would wrongly take in both.
        QTest::newRow("below a power of ten") << "1E+20" << "99999999999999960000" << "99999999999999940000";
        QTest::newRow("negative") << "-0.333333333333333" << "-0.3333333333333334" << "-0.3333333333333336";
    }
    void numberIntervals() {
        QFETCH(QString, text);
        QFETCH(QString, inside);
        QFETCH(QString, outside);
        const auto n = check::parseNumberText(text.toStdString());
        QVERIFY(n);
        const auto in = *check::keypadValue(inside.toStdString()),
                   out = *check::keypadValue(outside.toStdString());
        QVERIFY(in >= n->lo && in <= n->hi);
        QVERIFY(out < n->lo || out > n->hi);
    }

    // Spelling counts as well as value: numberIntervals has "1E+20" accepted, while the same
    // number with a small e or without the plus sign must be refused here.
    void notNumberTexts_data() {
        QTest::addColumn<QString>("text");
        for (const char* t : {"inf", "nan", "-nan", "溢出", "1e+20", "1E+5", "0.50", "-0", ".5",
                              "1.2345678901234567", "1E20", ""})
            QTest::newRow(t) << t;
        // clang-format on
    }
    void notNumberTexts() {
        QFETCH(QString, text);
        QVERIFY(!check::parseNumberText(text.toStdString()));
    }
};

QTEST_APPLESS_MAIN(TestRootCheck)
#include "tst_rootcheck.moc"
