// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/spokenwords.hpp"

#include <QTest>

using namespace calvenor;

// Each row pairs a text with its exact spoken wording, spaces included, as the spaces separate the
// words. Rows share no state.
class TestSpokenWords : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
};

void TestSpokenWords::words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // Values as the fields show them.
    QTest::newRow("integer") << "2" << "2";
    QTest::newRow("negative decimal") << "-1.5" << "负1.5";
    // The exponent is read as a number: the padding zero of "-07" goes, and so does the plus of
    // "+15" in the next row.
    QTest::newRow("exponent") << "2.5E-07" << "2.5 乘 10 的 负7 次方";
    QTest::newRow("negative, large exponent") << "-1.5e+15" << "负1.5 乘 10 的 15 次方";
    // A minus at the start is a sign, 负; one between two values is a subtraction, 减.
    QTest::newRow("complex, minus") << "-0.5-0.866025403784439i" << "负0.5 减 0.866025403784439 i";
    QTest::newRow("complex, plus") << "-0.5+0.866025403784439i" << "负0.5 加 0.866025403784439 i";
    // Of the three minus signs, the two after E belong to exponents and the middle one subtracts,
    // so splitting at the first "-" would fail here.
    QTest::newRow("complex with exponents") << "1E-07-2E-07i" << "1 乘 10 的 负7 次方 减 2 乘 10 的 负7 次方 i";
    // Forms: surds, fractions, brackets.
    QTest::newRow("surd plus") << "(3+√5)/2" << "左括号 3 加 根号5 右括号 除以 2";
    QTest::newRow("surd minus") << "(3-√5)/2" << "左括号 3 减 根号5 右括号 除以 2";
    QTest::newRow("negative fraction") << "-1/4" << "负1 除以 4";
    QTest::newRow("complex surd") << "(-1+√3i)/2" << "左括号 负1 加 根号3 i 右括号 除以 2";
    // The sign joins a digit directly, as in 负1, but stands apart before a root or a bracket.
    QTest::newRow("unicode minus") << "−√2" << "负 根号2";
    // Cube roots, cosines, π and the product dot.
    QTest::newRow("cube root") << "∛2" << "立方根2";
    QTest::newRow("cube roots of surds")
        << "-(∛(108+12√93)+∛(108-12√93))/6"
        << "负 左括号 立方根 左括号 108 加 12 根号93 右括号 加 立方根 左括号 108 减 12 根号93 右括号 右括号 除以 6";
    QTest::newRow("special angle") << "-2cos(π/9)" << "负2 余弦 左括号 派 除以 9 右括号";
    // "arccos" contains "cos", so the longer name has to be recognised first. The dot is spoken as
    // 乘, while plain juxtaposition as in 2√7 gets no word.
    QTest::newRow("arccos, dot")
        << "(1-2√7·cos((2π-arccos(√7/14))/3))/3"
        << "左括号 1 减 2 根号7 乘 余弦 左括号 左括号 2 派 减 反余弦 左括号 根号7 除以 14 右括号 右括号 除以 3 "
           "右括号 右括号 除以 3";
    QTest::newRow("sine, imaginary part") << "√3(∛4-∛2)/12i" << "根号3 左括号 立方根4 减 立方根2 右括号 除以 12 i";
    // Numbers inside words: the fields' names, the panel's words, a copied line.
    QTest::newRow("field") << "结果 X1 -2 精确值 (3-√5)/2" << "结果 X1 负2 精确值 左括号 3 减 根号5 右括号 除以 2";
    QTest::newRow("empty field") << "系数 a 空" << "系数 a 空";
    // The ASCII comma inside the coordinates is spoken as 逗号; the full-width ones of the sentence
    // pass through unchanged.
    QTest::newRow("panel") << "已绘制抛物线，两轴 -100 到 100，顶点 (1.5,-0.25)，根 2 和 1"
                           << "已绘制抛物线，两轴 负100 到 100，顶点 左括号 1.5 逗号 负0.25 右括号，根 2 和 1";
    // A minus after "=" is a sign, and ";" becomes a full-width pause instead of a word.
    QTest::newRow("all results") << "X1=2;X2=-1" << "X1 等于 2；X2 等于 负1";
    QTest::newRow("approximately") << "≈ -0.682327803828019" << "约等于 负0.682327803828019";
}

void TestSpokenWords::words() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    // The string_view below points into these bytes, so they need an owner that lives through the
    // call.
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(QString::fromStdString(spokenWords(std::string_view(utf8.constData(), std::size_t(utf8.size())))),
             spoken);
}

QTEST_APPLESS_MAIN(TestSpokenWords)
#include "tst_spokenwords.moc"
