// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modalwatchdog.hpp"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

using calvenor::test::ModalWatchdog;

// Runs real message boxes through exec(), which returns only once the box is closed, and checks
// whether the watchdog or the test closed it. The texts passed to the watchdog's callback are
// collected in a list and compared with its closed() count.
class TestModalWatchdog : public QObject {
    Q_OBJECT

private slots:
    void unansweredBoxIsClosed();
    void answeredBoxIsLeftAlone();
};

// A box nobody answers is closed after the patience, and reported with its text.
void TestModalWatchdog::unansweredBoxIsClosed() {
    QStringList reports;
    // Built before exec(), since nothing after that call runs until the box is closed.
    ModalWatchdog watchdog(100, [&](const QString& why) { reports << why; });
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Calvenor"), QStringLiteral("一次项系数不能为0"),
                    QMessageBox::Ok);
    QElapsedTimer clock;
    clock.start();
    box.exec();
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watchdog.closed(), 1);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("\"Calvenor\": 一次项系数不能为0")), qPrintable(reports[0]));
}

// A box the test answers itself is no business of the watchdog's.
void TestModalWatchdog::answeredBoxIsLeftAlone() {
    QStringList reports;
    ModalWatchdog watchdog(60000, [&](const QString& why) { reports << why; });
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Calvenor"), QStringLiteral("text"), QMessageBox::Ok);
    // The click has to be queued in advance because exec() blocks; the box's own event loop
    // delivers it after 50 ms, far inside the 60000 ms patience.
    QTimer::singleShot(50, &box, [&] { box.button(QMessageBox::Ok)->click(); });
    QCOMPARE(box.exec(), int(QMessageBox::Ok));
    QCOMPARE(watchdog.closed(), 0);
    QVERIFY(reports.isEmpty());
}

QTEST_MAIN(TestModalWatchdog)
#include "tst_modalwatchdog.moc"
