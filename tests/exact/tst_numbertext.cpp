// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/coefficient.hpp"
#include "exact/numbertext.hpp"
#include "support/locale.hpp"

#include <QTest>

#include <cmath>
#include <limits>

using namespace calvenor;

// Checks two number conversions with data tables: sign, digits and exponent into display text, and
// typed text into a double. Qt Test pairs each slot with the `_data` slot of the same name and
// runs it once per row.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the rows; if it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(test::useEnvironmentLocale()); }
    void format_data();
    void format();
    void coefficientValue_data();
    void coefficientValue();
};

// The exponent belongs to the first digit: "12500" with 1 is 1.25 × 10^1, so "12.5".
void TestNumberText::format_data() {
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing zeros go") << false << "12500" << 1 << "12.5";
    QTest::newRow("pads integer") << true << "3" << 4 << "-30000";
    // Zero drops both the sign and the exponent 7.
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
    // clang-format off
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("zero point") << "0." << 0.0;
    QTest::newRow("negative decimal") << "-0.5" << -0.5;
    QTest::newRow("leading zeros") << "007.25" << 7.25;
    QTest::newRow("tenth") << "0.1" << 0.1;
    // 1 and 400 zeros is 1E+400, past the largest double, about 1.8E+308.
    QTest::newRow("overflow") << ("1" + QString(400, '0')) << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << ("-9" + QString(400, '9') + ".5") << -std::numeric_limits<double>::infinity();
    // 1E-401 lies below the smallest subnormal double, so zero is expected.
    QTest::newRow("underflow") << ("0." + QString(400, '0') + "1") << 0.0;
    // clang-format on
}

// QCOMPARE compares finite doubles with a relative tolerance, so a zero row needs exactly zero,
// though -0.0 passes too.
void TestNumberText::coefficientValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(calvenor::coefficientValue(text.toStdString()), value);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
