// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"

#include <QTest>

using namespace calvenor;

namespace {

QString working(const QStringList& coefficients) {
    test::RecordingSink sink;
    CubicModel m(sink);
    for (int i = 0; i < coefficients.size(); ++i)
        test::type(m.editor(), i, coefficients[i].toStdString());
    m.enter();
    return QString::fromStdString(m.working());
}

} // namespace

class TestCubicSteps : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
};

void TestCubicSteps::steps_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three") << QStringList{"1", "-6", "11", "-6"} << "";
    QTest::newRow("triple") << QStringList{"1", "-3", "3", "-1"} << "";
    QTest::newRow("double") << QStringList{"1", "0", "-3", "2"} << "";
    QTest::newRow("one real") << QStringList{"1", "0", "0", "-1"} << "";
    QTest::newRow("zero") << QStringList{"1", "0", "0", "0"} << "";
    QTest::newRow("irr one") << QStringList{"1", "0", "1", "1"} << "";
    QTest::newRow("irr three") << QStringList{"1", "-1", "-2", "1"} << "";
    QTest::newRow("dec") << QStringList{"0.5", "0", "-1", "0.1"} << "";
    QTest::newRow("neg a") << QStringList{"-2", "3", "0", "-1"} << "";
}

void TestCubicSteps::steps() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, expected);
    if (qEnvironmentVariableIsSet("STEPS_PRINT")) { fputs(qPrintable(QTest::currentDataTag() + QString("\n") + working(coefficients) + "\n\n"), stdout); return; }
    QCOMPARE(working(coefficients), expected);
}

QTEST_GUILESS_MAIN(TestCubicSteps)
#include "tst_cubicsteps.moc"
