// SPDX-License-Identifier: GPL-3.0-or-later
#include "countup.hpp"
#include "support/accountfiles.hpp"
#include "toolrun.hpp"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace calvenor;
using namespace calvenor::test;

namespace {

// The maker's password "wxyz", hashed once with the real limits for every update of the races.
const std::string& makerHash() {
    static const std::string hash = *hashPassword("wxyz");
    return hash;
}

// The tool under strace with faults injected (strace's inject= expressions).
Run runInjected(const QTemporaryDir& home, const QStringList& inject, const QStringList& args,
                const QByteArray& input) {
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
    tool.write(input);
    tool.closeWriteChannel();
    return finish(tool);
}

} // namespace

// Writers of the accounts file that run together or are killed: no change is lost, no file is damaged,
// nothing is left behind. Each function is a test of its own for CTest (tests/login/CMakeLists.txt).
class TestAccountsWriters : public QObject {
    Q_OBJECT

private slots:
    void updatesTakeTurns_data();
    void updatesTakeTurns();
    void concurrentWritersBothLand();
    void killedAnywhereInARun();
    void killedNearTheEndOfARun();
    void killedAtEachStepOfTheWrite_data();
    void killedAtEachStepOfTheWrite();
    void failedStepOfTheWrite_data();
    void failedStepOfTheWrite();

private:
    void killedWriterLeavesNoDebris(double from, double to);
};

void TestAccountsWriters::updatesTakeTurns_data() {
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("threads");
    QTest::newRow("2 processes") << 2 << 0;
    QTest::newRow("6 processes") << 6 << 0;
    QTest::newRow("6 threads") << 0 << 6;
    QTest::newRow("3 processes and 3 threads") << 3 << 3;
}

void TestAccountsWriters::updatesTakeTurns() {
    // Writers that each count up 30 times at once, through the store as the tool writes: no update is lost.
    QFETCH(int, processes);
    QFETCH(int, threads);
    constexpr int times = 30;
    const QTemporaryDir home;
    const QString path = userFile(home);
    const AccountStore store(path, AccountStore::Kind::User, home.path());
    QVERIFY(store.update(
        [](AccountTable& t, QString*) {
            t.customer.name = std::to_string(0);
            return true;
        },
        nullptr));
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < processes; ++p) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(
            QStringLiteral(CALVENOR_ACCOUNT_WRITER),
            {path, home.path(), QString::number(times), QString::fromStdString(makerHash())});
    }
    std::vector<QString> errors(static_cast<std::size_t>(threads));
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] { countUp(store, times, makerHash(), &errors[std::size_t(t)]); });
    for (std::thread& t : running)
        t.join();
    for (const QString& e : errors)
        QVERIFY2(e.isEmpty(), qPrintable(e));
    for (const auto& writer : writers) {
        const Run r = finish(*writer);
        QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    }
    const AccountTable t = tableOf(path);
    QCOMPARE(t.customer.name, std::to_string((processes + threads) * times));
    QCOMPARE(t.maker.passwordHash, makerHash());
    QVERIFY(opens(path, Role::Maker, "wxyz"));
    QCOMPARE(entries(QFileInfo(path).path()), QStringList{QStringLiteral("accounts.conf")});
}

void TestAccountsWriters::concurrentWritersBothLand() {
    // "set customer" and "set maker" started together, 5 times: both changes land every time (the races
    // themselves are run many more times through the store, above).
    const QTemporaryDir home;
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "abc\n").exitCode, 0);
    QCOMPARE(runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n").exitCode, 0);
    AccountTable last = tableOf(userFile(home));
    int lost = 0;
    constexpr int rounds = 5;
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

void TestAccountsWriters::killedAnywhereInARun() {
    killedWriterLeavesNoDebris(0.0, 1.5);
}

void TestAccountsWriters::killedNearTheEndOfARun() {
    killedWriterLeavesNoDebris(0.6, 1.4); // where the file is written
}

// kill -9 at points spread from `from` to `to` times a run leaves the file whole (old or new); what a killed
// writer may leave in the folder is gone after the next run. Rounds go on until at least 5 runs were killed
// before their write landed and at least 5 writes landed, so that both are checked every time; should the
// runs become longer or shorter under load, the kill points follow.
void TestAccountsWriters::killedWriterLeavesNoDebris(double from, double to) {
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
    constexpr int minRounds = 20, maxRounds = 200, enough = 5;
    int rounds = 0, killed = 0, killedBeforeWrite = 0, landed = 0, debris = 0;
    int sinceKill = 0, sinceLanding = 0;
    double scale = 1.0; // of the measured run
    for (; rounds < maxRounds && (rounds < minRounds || killedBeforeWrite < enough || landed < enough);
         ++rounds) {
        // The points spread evenly (steps of the golden ratio) rather than at random.
        const double spread = std::fmod(rounds * 0.6180339887498949, 1.0);
        const auto delay = qint64(scale * double(runMicroseconds) * (from + (to - from) * spread));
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
        AccountStore::Status status;
        const AccountTable t =
            AccountStore(userFile(home), AccountStore::Kind::User, home.path()).load(&status);
        QCOMPARE(status, AccountStore::Status::Ok);
        QCOMPARE(t.maker.passwordHash, maker);
        QVERIFY(!t.customer.passwordHash.empty());
        const bool crashed = tool.exitStatus() == QProcess::CrashExit;
        const bool replaced = t.customer.passwordHash != customer;
        killed += int(crashed);
        killedBeforeWrite += int(crashed && !replaced);
        landed += int(replaced);
        customer = t.customer.passwordHash;
        debris += int(entries(folder).size() > 1);
        sinceKill = crashed ? 0 : sinceKill + 1;
        sinceLanding = replaced ? 0 : sinceLanding + 1;
        if (sinceLanding == 10) scale *= 1.5, sinceLanding = 0;
        if (sinceKill == 10) scale /= 1.5, sinceKill = 0;
    }
    QCOMPARE(runTool(home, args, "abc\n").exitCode, 0);
    qInfo("%d of %d runs killed (a run takes %lld ms), %d before the file was replaced; %d replaced the "
          "file, %d left a temporary file until the next run",
          killed, rounds, runMicroseconds / 1000, killedBeforeWrite, landed, debris);
    QVERIFY2(killedBeforeWrite >= enough, "too few runs were killed before they wrote");
    QVERIFY2(landed >= enough, "too few writes landed");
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
    // clang-format off
    QTest::newRow("taking the lock") << QStringList{kill.arg("flock").arg(1)} << true << 0;
    QTest::newRow("setting the mode") << QStringList{kill.arg("fchmod").arg(1)} << true << 0;
    QTest::newRow("syncing") << QStringList{kill.arg("fsync").arg(1)} << true << 0;
    QTest::newRow("naming") << QStringList{kill.arg("linkat").arg(1)} << true << 0;
    QTest::newRow("replacing") << QStringList{kill.arg("renameat").arg(1)} << true << 1;
    QTest::newRow("named temporary file") << QStringList{noLink} << false << 0;
    QTest::newRow("named temporary file, syncing") << QStringList{noLink, kill.arg("fsync").arg(2)} << true << 1;
    QTest::newRow("named temporary file, replacing") << QStringList{noLink, kill.arg("renameat").arg(1)} << true << 1;
    // clang-format on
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
    const Run r = runInjected(home, inject, args, "wxyz\n");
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

void TestAccountsWriters::failedStepOfTheWrite_data() {
    // strace makes one system call of the write fail. Before the rename nothing changes and nothing stays
    // behind; once the file is replaced, a folder that cannot be synced is told, and the run fails.
    QTest::addColumn<QStringList>("inject");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("message");
    const QString fail = QStringLiteral("%1:error=EIO:when=%2");
    const QString noLink = QStringLiteral("linkat:error=EXDEV");
    QTest::newRow("syncing the new file")
        << QStringList{fail.arg("fsync").arg(1)} << false
        << "cannot write in {folder}: Input/output error; nothing was changed";
    QTest::newRow("named temporary file, syncing")
        << QStringList{noLink, fail.arg("fsync").arg(2)} << false
        << "cannot write in {folder}: Input/output error; nothing was changed";
    QTest::newRow("replacing") << QStringList{fail.arg("renameat").arg(1)} << false
                               << "cannot replace {file}: Input/output error; nothing was changed";
    QTest::newRow("syncing the folder")
        << QStringList{fail.arg("fsync").arg(2)} << true
        << "replaced {file}, but cannot sync the folder {folder}, so the change might not outlive a crash: "
           "Input/output error";
    QTest::newRow("named temporary file, syncing the folder")
        << QStringList{noLink, fail.arg("fsync").arg(3)} << true
        << "replaced {file}, but cannot sync the folder {folder}, so the change might not outlive a crash: "
           "Input/output error";
}

void TestAccountsWriters::failedStepOfTheWrite() {
    QFETCH(QStringList, inject);
    QFETCH(bool, replaced);
    QFETCH(QString, message);
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) QSKIP("needs strace");
    const QTemporaryDir home;
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "abc\n").exitCode, 0);
    const QByteArray before = readFile(userFile(home));
    const QStringList args{"--user", "set", "maker", "--password-stdin"};
    const Run r = runInjected(home, inject, args, "wxyz\n");
    const QString folder = QFileInfo(userFile(home)).path();
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.messages.trimmed(),
             QStringLiteral("calvenor-accounts: ") + message.replace(QLatin1String("{folder}"), folder)
                                                         .replace(QLatin1String("{file}"), userFile(home)));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("accounts.conf")});
    QCOMPARE(modeOf(userFile(home)), 0600);
    QVERIFY(opens(userFile(home), Role::Customer, "abc"));
    if (replaced)
        QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
    else
        QCOMPARE(readFile(userFile(home)), before);
}

QTEST_GUILESS_MAIN(TestAccountsWriters)
#include "tst_accountswriters.moc"
