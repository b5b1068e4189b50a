#include "login/accountstore.hpp"
#include "login/password.hpp"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace calvenor;

Q_DECLARE_METATYPE(calvenor::AccountStore::Status)

namespace {

// A hash string of the right form; its cost parameters do not matter to the store.
std::string someHash(std::string_view password) {
    return *hashPassword(password, HashLimits::minimum());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool noPasswords(const AccountTable& t) {
    return t.customer.passwordHash.empty() && t.maker.passwordHash.empty();
}

} // namespace

class TestAccountStore : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void saveKeepsNothingElse();
    void missingFile();
    void partialFile();
    void damagedFile_data();
    void damagedFile();
    void pathThatIsAFolder();
    void saveFailsWithReason();
    void programPathPrefersSystemFile();
    void userPathFollowsXdgConfigHome();
    void accountName_data();
    void accountName();
};

void TestAccountStore::roundTrip_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("per-user 0600") << 0600;
    QTest::newRow("system 0644") << 0644;
}

void TestAccountStore::roundTrip() {
    QFETCH(int, mode);
    const QTemporaryDir dir;
    // A folder that does not exist yet.
    const AccountStore store(dir.filePath(QStringLiteral("calvenor/accounts.conf")));
    AccountTable table;
    table.customer = {"客户", someHash("abc")};
    table.maker = {"quelto", someHash("wxyz")};
    const auto permissions = mode == 0600 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QString error;
    QVERIFY2(store.save(table, permissions, &error), qPrintable(error));

    AccountStore::Status status;
    const AccountTable back = store.load(&status);
    QCOMPARE(status, AccountStore::Status::Ok);
    QCOMPARE(back.customer.name, table.customer.name);
    QCOMPARE(back.customer.passwordHash, table.customer.passwordHash);
    QCOMPARE(back.maker.name, table.maker.name);
    QCOMPARE(back.maker.passwordHash, table.maker.passwordHash);
    QCOMPARE(QFileInfo(store.path()).permissions() &
                 ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             permissions);
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(QFileInfo(store.path()).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("accounts.conf")});
}

void TestAccountStore::saveKeepsNothingElse() {
    // Saving replaces the file: stray keys go, an account without password has no hash line.
    const QTemporaryDir dir;
    const AccountStore store(dir.filePath(QStringLiteral("accounts.conf")));
    QVERIFY(writeFile(store.path(), "[other]\nkey=value\n[maker]\nhash=\"x\"\n"));
    AccountTable table;
    table.customer.passwordHash = someHash("abc");
    QVERIFY(store.save(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner, nullptr));
    QFile f(store.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(!text.contains("other"));
    QCOMPARE(text.count("hash="), 1);
    QVERIFY(text.contains("name=quelto"));
}

void TestAccountStore::missingFile() {
    const QTemporaryDir dir;
    AccountStore::Status status;
    const AccountTable t = AccountStore(dir.filePath(QStringLiteral("none.conf"))).load(&status);
    QCOMPARE(status, AccountStore::Status::Missing);
    QVERIFY(noPasswords(t));
    QCOMPARE(t.customer.name, "customer");
    QCOMPARE(t.maker.name, "quelto");
}

void TestAccountStore::partialFile() {
    // Only the maker's password set: the customer account stays without one.
    const QTemporaryDir dir;
    const AccountStore store(dir.filePath(QStringLiteral("accounts.conf")));
    const std::string h = someHash("wxyz");
    QVERIFY(writeFile(store.path(), "[maker]\nhash=\"" + QByteArray::fromStdString(h) + "\"\n"));
    AccountStore::Status status;
    const AccountTable t = store.load(&status);
    QCOMPARE(status, AccountStore::Status::Ok);
    QCOMPARE(t.maker.passwordHash, h);
    QCOMPARE(t.maker.name, "quelto");
    QVERIFY(t.customer.passwordHash.empty());
}

void TestAccountStore::damagedFile_data() {
    QTest::addColumn<QByteArray>("contents");
    const QByteArray h = QByteArray::fromStdString(someHash("abc"));
    const QByteArray good = "[maker]\nhash=\"" + QByteArray::fromStdString(someHash("wxyz")) + "\"\n";
    QTest::newRow("hash unquoted, read as a list") << good + "[customer]\nhash=" + h + "\n";
    QTest::newRow("hash not Argon2id") << good + "[customer]\nhash=$2y$10$abcdefghijklmnopqrstuu\n";
    QTest::newRow("hash with a space") << good + "[customer]\nhash=\"$argon2id$v=19 x\"\n";
    QTest::newRow("hash as bytes") << good + "[customer]\nhash=@ByteArray(" + h + ")\n";
    QTest::newRow("hash as a variant") << good + "[customer]\nhash=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n";
    QTest::newRow("empty name") << good + "[customer]\nname=\nhash=\"" + h + "\"\n";
    QTest::newRow("name with a tab") << good + "[customer]\nname=\"a\\tb\"\nhash=\"" + h + "\"\n";
    QTest::newRow("name as a list") << good + "[customer]\nname=a, b\nhash=\"" + h + "\"\n";
    QTest::newRow("binary") << good + QByteArray("\x00\xff\xfe[\x01=\x02\n\x80\x81", 10);
    QTest::newRow("too large") << good + "[customer]\nhash=\"" + h + "\"\n" + QByteArray(70 * 1024, 'x');
}

void TestAccountStore::damagedFile() {
    // Whatever is wrong, neither account keeps a password, and nothing crashes.
    QFETCH(QByteArray, contents);
    const QTemporaryDir dir;
    const AccountStore store(dir.filePath(QStringLiteral("accounts.conf")));
    QVERIFY(writeFile(store.path(), contents));
    AccountStore::Status status;
    const AccountTable t = store.load(&status);
    QCOMPARE(status, AccountStore::Status::Damaged);
    QVERIFY(noPasswords(t));
}

void TestAccountStore::pathThatIsAFolder() {
    const QTemporaryDir dir;
    AccountStore::Status status;
    QVERIFY(noPasswords(AccountStore(dir.path()).load(&status)));
    QCOMPARE(status, AccountStore::Status::Unreadable);
}

void TestAccountStore::saveFailsWithReason() {
    // The folder cannot be made: a file stands where it should be.
    const QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("calvenor")), "x"));
    QString error;
    QVERIFY(!AccountStore(dir.filePath(QStringLiteral("calvenor/accounts.conf")))
                 .save(AccountTable(), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error));
    QVERIFY(error.contains(QStringLiteral("calvenor")));
}

void TestAccountStore::programPathPrefersSystemFile() {
    const QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("system.conf"));
    const QString user = dir.filePath(QStringLiteral("user.conf"));
    QVERIFY(writeFile(user, "[customer]\n"));
    QCOMPARE(AccountStore::programPath(system, user), user);
    QVERIFY(writeFile(system, ""));
    // Even an empty system file wins: the per-user file is used only where there is none.
    QCOMPARE(AccountStore::programPath(system, user), system);
}

void TestAccountStore::userPathFollowsXdgConfigHome() {
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { // also when a check fails
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    qputenv("XDG_CONFIG_HOME", "/tmp/calvenor-xdg");
    QCOMPARE(AccountStore::userPath(), QStringLiteral("/tmp/calvenor-xdg/calvenor/accounts.conf"));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(AccountStore::userPath(), QDir::homePath() + QStringLiteral("/.config/calvenor/accounts.conf"));
    QCOMPARE(AccountStore::systemPath(), QStringLiteral("/etc/xdg/calvenor/accounts.conf"));
}

void TestAccountStore::accountName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("customer") << "customer" << true;
    QTest::newRow("Chinese") << "客户" << true;
    QTest::newRow("inner space") << "li wei" << true;
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"𠀋x") << true;
    QTest::newRow("32 characters") << QString(32, u'a') << true;
    QTest::newRow("33 characters") << QString(33, u'a') << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading space") << " a" << false;
    QTest::newRow("trailing ideographic space") << "a\u3000" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("zero-width space") << "a\u200bb" << false;
    QTest::newRow("replacement character") << "a\ufffd" << false;
}

void TestAccountStore::accountName() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(accountNameProblem(name).isEmpty(), accepted);
}

QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
