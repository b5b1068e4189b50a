#include "login/accountstore.hpp"
#include "login/password.hpp"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace calvenor;

namespace {

struct Run {
    int exitCode = -1;
    QString messages; // standard error
};

// Runs calvenor-accounts with HOME and XDG_CONFIG_HOME inside home; never on the system file.
Run runTool(const QTemporaryDir& home, QStringList args, const QByteArray& input) {
    if (!args.contains(QStringLiteral("--user")) && !args.contains(QStringLiteral("--file")))
        qFatal("a test must not write the system account file");
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(CALVENOR_ACCOUNTS_TOOL), args);
    tool.write(input);
    tool.closeWriteChannel();
    tool.waitForFinished(30000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

QString userFile(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("config/calvenor/accounts.conf"));
}

int modeOf(const QString& path) {
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    int mode = 0;
    const std::pair<QFileDevice::Permission, int> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 040},  {QFileDevice::WriteGroup, 020},  {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},   {QFileDevice::ExeOther, 01}};
    for (const auto& [flag, bit] : bits)
        if (p & flag) mode |= bit;
    return mode;
}

// Whether the file's account of the role takes the password (hashes are made with the real limits).
bool opens(const QString& path, Role role, std::string_view password) {
    const Account a = AccountStore(path).load()[role];
    return PasswordVerifier().verify(a.passwordHash, password);
}

} // namespace

class TestAccountsTool : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void fileModes_data();
    void fileModes();
    void keepsTheOtherAccount();
    void refusesDamagedFile();
};

void TestAccountsTool::accepted_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    QTest::newRow("customer") << QStringList{"set", "customer"} << QByteArray("abc\n") << "abc"
                              << "customer";
    QTest::newRow("maker") << QStringList{"set", "maker"} << QByteArray("wxyz\n") << "wxyz"
                           << "quelto";
    QTest::newRow("no final line end") << QStringList{"set", "maker"} << QByteArray("wxyz") << "wxyz"
                                       << "quelto";
    QTest::newRow("CR LF") << QStringList{"set", "customer"} << QByteArray("abc\r\n") << "abc"
                           << "customer";
    QTest::newRow("only the first line")
        << QStringList{"set", "customer"} << QByteArray("abc\nxyz\n") << "abc"
        << "customer";
    QTest::newRow("--name") << QStringList{"set", "maker", "--name", "老王"} << QByteArray("wxyz\n") << "wxyz"
                            << "老王";
}

void TestAccountsTool::accepted() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, password);
    QFETCH(QString, name);
    const QTemporaryDir home;
    const Run r = runTool(home, QStringList{"--user"} + args + QStringList{"--password-stdin"}, input);
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    const Role role = args[1] == QLatin1String("maker") ? Role::Maker : Role::Customer;
    QVERIFY(opens(userFile(home), role, password.toStdString()));
    QCOMPARE(QString::fromStdString(AccountStore(userFile(home)).load()[role].name), name);
    QVERIFY(!r.messages.contains(password));
    QFile f(userFile(home));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains(password.toUtf8() + '\n'));
}

void TestAccountsTool::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("reason");
    const QStringList customer{"--user", "set", "customer", "--password-stdin"};
    const QStringList maker{"--user", "set", "maker", "--password-stdin"};
    QTest::newRow("upper case") << customer << QByteArray("aBc\n") << "upper-case";
    QTest::newRow("digit") << customer << QByteArray("ab1\n") << "not a letter";
    QTest::newRow("non-ASCII") << maker << QByteArray("äbcd\n") << "not a letter";
    QTest::newRow("four for the customer") << customer << QByteArray("abcd\n") << "exactly 3";
    QTest::newRow("three for the maker") << maker << QByteArray("abc\n") << "exactly 4";
    QTest::newRow("space inside") << maker << QByteArray("ab d\n") << "not a letter";
    QTest::newRow("empty line") << customer << QByteArray("\n") << "no password";
    QTest::newRow("no input") << customer << QByteArray() << "no password";
    QTest::newRow("very long line") << customer << QByteArray(1000, 'a') << "too long";
    QTest::newRow("not a terminal") << QStringList{"--user", "set", "customer"} << QByteArray("abc\n")
                                    << "not a terminal";
    QTest::newRow("password as an argument") << QStringList{"--user", "set", "customer", "abc"}
                                             << QByteArray() << "never taken from the command line";
    QTest::newRow("unknown account") << QStringList{"--user", "set", "admin", "--password-stdin"}
                                     << QByteArray("abc\n") << "customer or maker";
    QTest::newRow("no command") << QStringList{"--user"} << QByteArray() << "set customer|maker";
    QTest::newRow("unknown option") << (customer + QStringList{"--password", "abc"}) << QByteArray("abc\n")
                                    << "Unknown option";
    QTest::newRow("empty name") << (customer + QStringList{"--name", ""}) << QByteArray("abc\n") << "empty";
    QTest::newRow("name of the other account")
        << (customer + QStringList{"--name", "quelto"}) << QByteArray("abc\n") << "different names";
    QTest::newRow("name with a space around")
        << (customer + QStringList{"--name", "li "}) << QByteArray("abc\n") << "space";
}

void TestAccountsTool::refused() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, reason);
    const QTemporaryDir home;
    const Run r = runTool(home, args, input);
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.messages.contains(reason), qPrintable(r.messages));
    QVERIFY(!QFileInfo::exists(userFile(home)));
}

void TestAccountsTool::fileModes_data() {
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("file"); // relative to home
    QTest::addColumn<int>("mode");
    QTest::newRow("--user") << QStringList{"--user"} << "config/calvenor/accounts.conf" << 0600;
    QTest::newRow("system file elsewhere")
        << QStringList{"--file", "etc/accounts.conf"} << "etc/accounts.conf" << 0644;
    QTest::newRow("per-user file elsewhere")
        << QStringList{"--user", "--file", "u/accounts.conf"} << "u/accounts.conf" << 0600;
}

void TestAccountsTool::fileModes() {
    QFETCH(QStringList, where);
    QFETCH(QString, file);
    QFETCH(int, mode);
    const QTemporaryDir home;
    for (QString& w : where)
        if (w.endsWith(QLatin1String(".conf"))) w = home.filePath(w);
    const QString path = home.filePath(file);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(QFile(path).open(QIODevice::WriteOnly)); // an existing file of another mode is replaced
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther));
    const Run r = runTool(home, where + QStringList{"set", "customer", "--password-stdin"}, "abc\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    QCOMPARE(modeOf(path), mode);
    QVERIFY(opens(path, Role::Customer, "abc"));
}

void TestAccountsTool::keepsTheOtherAccount() {
    const QTemporaryDir home;
    QCOMPARE(
        runTool(home, {"--user", "set", "customer", "--password-stdin", "--name", "客户"}, "abc\n").exitCode,
        0);
    QCOMPARE(runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n").exitCode, 0);
    // A new password without --name keeps the name.
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "def\n").exitCode, 0);
    const AccountTable t = AccountStore(userFile(home)).load();
    QCOMPARE(QString::fromStdString(t.customer.name), QStringLiteral("客户"));
    QVERIFY(opens(userFile(home), Role::Customer, "def"));
    QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
}

void TestAccountsTool::refusesDamagedFile() {
    const QTemporaryDir home;
    QVERIFY(QDir().mkpath(QFileInfo(userFile(home)).path()));
    QFile f(userFile(home));
    const QByteArray damaged = "[customer]\nhash=$argon2id$v=19$m=8,t=1,p=1$a$b\n";
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size());
    f.close();
    const Run r = runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n");
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.messages.contains(QStringLiteral("damaged")), qPrintable(r.messages));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged);
}

QTEST_GUILESS_MAIN(TestAccountsTool)
#include "tst_accountstool.moc"
