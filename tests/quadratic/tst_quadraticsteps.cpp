// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"

#include <QTest>

using namespace calvenor;

namespace {

// The working of the quadratic window after typing `coefficients` and Enter.
QString working(const QStringList& coefficients) {
    test::RecordingSink sink;
    QuadraticModel m(sink);
    for (int i = 0; i < coefficients.size(); ++i)
        test::type(m.editor(), i, coefficients[i].toStdString());
    m.enter();
    return QString::fromStdString(m.working());
}

} // namespace

class TestQuadraticSteps : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
};

void TestQuadraticSteps::steps_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two roots") << QStringList{"1", "-3", "2"} << "";
    QTest::newRow("surd") << QStringList{"1", "-3", "1"} << "";
    QTest::newRow("double") << QStringList{"1", "2", "1"} << "";
    QTest::newRow("complex") << QStringList{"1", "1", "1"} << "";
    QTest::newRow("decimal") << QStringList{"0.5", "1", "-2"} << "";
    QTest::newRow("decimal2") << QStringList{"1", "-0.3", "-0.1"} << "";
    QTest::newRow("b zero") << QStringList{"2", "", "-6"} << "";
    QTest::newRow("only a") << QStringList{"2"} << "";
    QTest::newRow("neg a") << QStringList{"-2", "5", "-7"} << "";
    QTest::newRow("big") << QStringList{"100", "200", "300"} << "";
    QTest::newRow("i") << QStringList{"1", "0", "1"} << "";
}

void TestQuadraticSteps::steps() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, expected);
    if (qEnvironmentVariableIsSet("STEPS_PRINT")) { fputs(qPrintable(QTest::currentDataTag() + QString("\n") + working(coefficients) + "\n\n"), stdout); return; }
    QCOMPARE(working(coefficients), expected);
}

QTEST_GUILESS_MAIN(TestQuadraticSteps)
#include "tst_quadraticsteps.moc"
