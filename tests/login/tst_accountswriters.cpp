// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/accountfiles.hpp"
#include "toolrun.hpp"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <thread>

using namespace calvenor;
using namespace calvenor::test;

// Writers of the accounts file that run together or are killed: no change is lost, no file is damaged,
// nothing is left behind.
class TestAccountsWriters : public QObject {
    Q_OBJECT

private slots:
    void concurrentWritersBothLand();
    void killedWriterLeavesNoDebris();
    void killedAtEachStepOfTheWrite_data();
    void killedAtEachStepOfTheWrite();
};

void TestAccountsWriters::concurrentWritersBothLand() {
    // "set customer" and "set maker" started together, 50 times: both changes land every time.
    const QTemporaryDir home;
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "abc\n").exitCode, 0);
    QCOMPARE(runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n").exitCode, 0);
    AccountTable last = tableOf(userFile(home));
    int lost = 0;
    constexpr int rounds = 50;
    for (int round = 0; round < rounds; ++round) {
        QProcess customer, maker;
        const QStringList c{"--user", "set", "customer", "--password-stdin"};
        const QStringList m{"--user", "set", "maker", "--password-stdin"};
        prepareTool(customer, home, c);
        prepareTool(maker, home, m);
        customer.start(QStringLiteral(CALVENOR_ACCOUNTS_TOOL), c);
        maker.start(QStringLiteral(CALVENOR_ACCOUNTS_TOOL), m);
        // Both get their input before either is waited for.
        for (auto [tool, input] : {std::pair{&customer, "abc\n"}, std::pair{&maker, "wxyz\n"}}) {
            tool->write(input);
            QVERIFY(tool->waitForBytesWritten());
            tool->closeWriteChannel();
        }
        const Run rc = finish(customer), rm = finish(maker);
        QVERIFY2(rc.exitCode == 0 && rm.exitCode == 0, qPrintable(rc.messages + rm.messages));
        // Each run hashes with a fresh salt, so a change that landed shows as a new hash.
        const AccountTable now = tableOf(userFile(home));
        QVERIFY(!now.customer.passwordHash.empty() && !now.maker.passwordHash.empty());
        lost += int(now.customer.passwordHash == last.customer.passwordHash) +
                int(now.maker.passwordHash == last.maker.passwordHash);
        last = now;
    }
    qInfo("%d of %d changes lost in %d concurrent pairs", lost, 2 * rounds, rounds);
    QCOMPARE(lost, 0);
    QVERIFY(opens(userFile(home), Role::Customer, "abc"));
    QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
    QCOMPARE(entries(QFileInfo(userFile(home)).path()), QStringList{QStringLiteral("accounts.conf")});
}

void TestAccountsWriters::killedWriterLeavesNoDebris() {
    // kill -9 at random points of a run leaves the file whole (old or new); what a killed writer may leave
    // in the folder is gone after the next run.
    const QTemporaryDir home;
    const QStringList args{"--user", "set", "customer", "--password-stdin"};
    QCOMPARE(runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n").exitCode, 0);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runTool(home, args, "abc\n").exitCode, 0);
    const qint64 runMicroseconds = timer.nsecsElapsed() / 1000;
    const std::string maker = tableOf(userFile(home)).maker.passwordHash;
    const QString folder = QFileInfo(userFile(home)).path();
    std::string customer = tableOf(userFile(home)).customer.passwordHash;
    int killed = 0, landed = 0, debris = 0;
    constexpr int kills = 40;
    for (int i = 0; i < kills; ++i) {
        // Half anywhere in the run, half near its end, where the file is written.
        const qint64 from = i % 2 ? runMicroseconds * 7 / 10 : 0;
        const qint64 delay = QRandomGenerator::global()->bounded(from, runMicroseconds * 3 / 2);
        QProcess tool;
        prepareTool(tool, home, args);
        tool.start(QStringLiteral(CALVENOR_ACCOUNTS_TOOL), args);
        QVERIFY(tool.waitForStarted());
        tool.write("abc\n");
        QVERIFY(tool.waitForBytesWritten());
        tool.closeWriteChannel();
        std::this_thread::sleep_for(std::chrono::microseconds(delay)); // the kill point, not a wait
        tool.kill();
        tool.waitForFinished();
        killed += int(tool.exitStatus() == QProcess::CrashExit);
        AccountStore::Status status;
        const AccountTable t =
            AccountStore(userFile(home), AccountStore::Kind::User, home.path()).load(&status);
        QCOMPARE(status, AccountStore::Status::Ok);
        QCOMPARE(t.maker.passwordHash, maker);
        QVERIFY(!t.customer.passwordHash.empty());
        landed += int(t.customer.passwordHash != customer);
        customer = t.customer.passwordHash;
        debris += int(entries(folder).size() > 1);
    }
    QCOMPARE(runTool(home, args, "abc\n").exitCode, 0);
    qInfo("%d of %d runs killed (a run takes %lld ms), %d replaced the file, %d left a temporary file until "
          "the next run",
          killed, kills, runMicroseconds / 1000, landed, debris);
    QCOMPARE(entries(folder), QStringList{QStringLiteral("accounts.conf")});
    QVERIFY(opens(userFile(home), Role::Customer, "abc"));
    QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
}

void TestAccountsWriters::killedAtEachStepOfTheWrite_data() {
    // strace stops the tool with SIGKILL on entry to a system call of the write (the first call of its
    // kind), or makes linkat fail so that the named temporary file is used.
    QTest::addColumn<QStringList>("inject");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<int>("leftBehind"); // files besides accounts.conf until the next run
    const QString kill = QStringLiteral("%1:signal=KILL:when=%2");
    const QString noLink = QStringLiteral("linkat:error=EXDEV");
    QTest::newRow("taking the lock") << QStringList{kill.arg("flock").arg(1)} << true << 0;
    QTest::newRow("setting the mode") << QStringList{kill.arg("fchmod").arg(1)} << true << 0;
    QTest::newRow("syncing") << QStringList{kill.arg("fsync").arg(1)} << true << 0;
    QTest::newRow("naming") << QStringList{kill.arg("linkat").arg(1)} << true << 0;
    QTest::newRow("replacing") << QStringList{kill.arg("renameat").arg(1)} << true << 1;
    QTest::newRow("named temporary file") << QStringList{noLink} << false << 0;
    QTest::newRow("named temporary file, syncing")
        << QStringList{noLink, kill.arg("fsync").arg(2)} << true << 1;
    QTest::newRow("named temporary file, replacing")
        << QStringList{noLink, kill.arg("renameat").arg(1)} << true << 1;
}

void TestAccountsWriters::killedAtEachStepOfTheWrite() {
    QFETCH(QStringList, inject);
    QFETCH(bool, killed);
    QFETCH(int, leftBehind);
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) QSKIP("needs strace");
    const QTemporaryDir home;
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "abc\n").exitCode, 0);
    const QByteArray before = readFile(userFile(home));
    const QStringList args{"--user", "set", "maker", "--password-stdin"};
    QStringList strace{"-o", "/dev/null"}, calls;
    for (const QString& i : inject) {
        calls << i.section(u':', 0, 0);
        strace << "-e" << QStringLiteral("inject=%1").arg(i);
    }
    strace << "-e" << QStringLiteral("trace=%1").arg(calls.join(u','));
    QProcess tool;
    prepareTool(tool, home, args);
    QProcessEnvironment env = tool.processEnvironment();
    // In the sanitizer build: LeakSanitizer cannot run under ptrace.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("strace"), strace + QStringList{"--", CALVENOR_ACCOUNTS_TOOL} + args);
    tool.write("wxyz\n");
    tool.closeWriteChannel();
    const Run r = finish(tool);
    const QString folder = QFileInfo(userFile(home)).path();
    if (killed) {
        QCOMPARE(r.exitCode, -1); // strace dies of the signal that killed the tool
        QCOMPARE(readFile(userFile(home)), before);
        QCOMPARE(entries(folder).size(), 1 + leftBehind);
        QCOMPARE(runTool(home, args, "wxyz\n").exitCode, 0);
    } else {
        QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    }
    QCOMPARE(entries(folder), QStringList{QStringLiteral("accounts.conf")});
    QCOMPARE(modeOf(userFile(home)), 0600);
    QVERIFY(opens(userFile(home), Role::Customer, "abc"));
    QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
}

QTEST_GUILESS_MAIN(TestAccountsWriters)
#include "tst_accountswriters.moc"
