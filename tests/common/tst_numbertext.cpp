/*
 * Checks how numbers become text and text becomes numbers: doubles to their display form, a sign
 * with digits and exponent to the same form, and typed coefficients to doubles. A last table
 * checks which texts count as keypad input. QTest runs each test slot once for every row that its
 * _data slot adds, so the column names and types there must match the QFETCH lines. The tests
 * share no state and need no application object.
 */
#include "common/coefficient.hpp"
#include "common/numbertext.hpp"

#include <QTest>

#include <cmath>
#include <limits>

using namespace calvenor;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void format_data();
    void format();
    void coefficientValue_data();
    void coefficientValue();
    void keypadText_data();
    void keypadText();
};

void TestNumberText::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("integer") << 2.0 << "2";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative half") << -0.5 << "-0.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // In doubles this sum is 0.30000000000000004; rounding to 15 significant digits drops the
    // tail.
    QTest::newRow("sum of tenths rounds") << 0.1 + 0.2 << "0.3";
    QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
    // Fixed notation holds up to 15 integer digits. This value has 16, so it is rounded to 15 and
    // written with an exponent.
    QTest::newRow("16 digits") << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("large") << 1e20 << "1E+20";
    // The exponent has a sign and at least two digits, hence E-07 here and E+300 further down.
    QTest::newRow("small") << 1.5e-7 << "1.5E-07";
    // Small values stay in fixed notation at 1.25E-05 but have changed to an exponent by 1.5E-07.
    QTest::newRow("smallest fixed") << 1.25e-5 << "0.0000125";
    QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("huge exponent") << 1.5e300 << "1.5E+300";
    QTest::newRow("tiny exponent") << -2e-300 << "-2E-300";
    QTest::newRow("rounds to power") << 9.9999999999999999e14 << "1E+15";
    // Infinity and NaN share one text, so the display does not tell them apart.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "溢出";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "溢出";
}

void TestNumberText::numberText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    // The slot of the same name hides the free function inside this class, so the namespace has to
    // be spelled out.
    QCOMPARE(QString::fromStdString(calvenor::numberText(value)), text);
}

// The exponent belongs to the first digit: "12500" with 1 means 1.25 times 10, so 12.5, and "3"
// with 4 is padded to 30000.
void TestNumberText::format_data() {
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing zeros go") << false << "12500" << 1 << "12.5";
    QTest::newRow("pads integer") << true << "3" << 4 << "-30000";
    // Without a nonzero digit the result is a plain "0"; the sign and the exponent 7 are dropped.
    QTest::newRow("empty digits") << true << "" << 7 << "0";
    QTest::newRow("all zeros") << false << "000" << 0 << "0";
    QTest::newRow("exponent beyond double") << false << "123" << 4000 << "1.23E+4000";
    QTest::newRow("negative exponent form") << true << "7" << -12 << "-7E-12";
}

void TestNumberText::format() {
    QFETCH(bool, negative);
    QFETCH(QString, digits);
    QFETCH(int, exponent);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatNumberText(negative, digits.toStdString(), exponent)), text);
}

void TestNumberText::coefficientValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Text that holds no digit yet, empty or a lone minus, counts as 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("zero point") << "0." << 0.0;
    QTest::newRow("negative decimal") << "-0.5" << -0.5;
    QTest::newRow("leading zeros") << "007.25" << 7.25;
    QTest::newRow("tenth") << "0.1" << 0.1;
    // A 1 with 400 zeros is 1E+400, above the largest double of about 1.8E+308, so it becomes
    // infinity. The underflow row, 1E-401, lies below the smallest double and becomes 0.
    QTest::newRow("overflow") << ("1" + QString(400, '0')) << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow")
        << ("-9" + QString(400, '9') + ".5") << -std::numeric_limits<double>::infinity();
    QTest::newRow("underflow") << ("0." + QString(400, '0') + "1") << 0.0;
}

void TestNumberText::coefficientValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // For doubles QCOMPARE allows a relative difference of about 1E-12, while infinities must
    // agree in sign.
    QCOMPARE(calvenor::coefficientValue(text.toStdString()), value);
}

// Unfinished input such as "-" or "-0." is valid, since a number is typed one key at a time. A
// second point, a minus after the start or a letter is not.
void TestNumberText::keypadText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("minus") << "-" << true;
    QTest::newRow("minus zero point") << "-0." << true;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("inner minus") << "1-2" << false;
    QTest::newRow("exponent") << "1e5" << false;
}

void TestNumberText::keypadText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isKeypadText(text.toStdString()), valid);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
