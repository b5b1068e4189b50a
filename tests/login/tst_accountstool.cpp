// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountstore.hpp"
#include "login/password.hpp"
#include "support/accountfiles.hpp"
#include "toolrun.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace calvenor;
using namespace calvenor::test;

// Runs the account tool as a child process in a temporary home and judges it by exit code,
// standard error and the file it leaves behind. A slot with a _data partner runs once for each row
// of that partner, and each run makes its own temporary home, so rows cannot affect one another.
// Passwords go in through standard input, and the stored hash is then read back from the file and
// verified against the password. The refusal tests also check the file itself: it must be absent,
// or hold the same bytes as before.
class TestAccountsTool : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void endlessInput_data();
    void endlessInput();
    void fileModes_data();
    void fileModes();
    void asAnOrdinaryUser();
    void refusesUntrusted_data();
    void refusesUntrusted();
    void keepsTheOtherAccount();
    void refusesDamagedFile();
};

// The name column holds what a fresh file must contain: the built-in name of the role, customer or
// quelto, unless --name gives another.
void TestAccountsTool::accepted_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("customer") << QStringList{"set", "customer"} << QByteArray("abc\n") << "abc" << "customer";
    QTest::newRow("maker") << QStringList{"set", "maker"} << QByteArray("wxyz\n") << "wxyz" << "quelto";
    QTest::newRow("no final line end") << QStringList{"set", "maker"} << QByteArray("wxyz") << "wxyz" << "quelto";
    // The carriage return belongs to the line end: abc followed by CR LF must count as three
    // letters, not four characters.
    QTest::newRow("CR LF") << QStringList{"set", "customer"} << QByteArray("abc\r\n") << "abc" << "customer";
    // Reading stops at the first line end, so xyz is ignored rather than joined to the password or
    // refused.
    QTest::newRow("only the first line") << QStringList{"set", "customer"} << QByteArray("abc\nxyz\n") << "abc" << "customer";
    QTest::newRow("--name") << QStringList{"set", "maker", "--name", "老王"} << QByteArray("wxyz\n") << "wxyz" << "老王";
    // clang-format on
}

void TestAccountsTool::accepted() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, password);
    QFETCH(QString, name);
    const QTemporaryDir home;
    // For the first row this builds --user set customer --password-stdin. The home is empty, so
    // the tool also has to make the folders and the file.
    const Run r = runTool(home, QStringList{"--user"} + args + QStringList{"--password-stdin"}, input);
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    // The rows' args start with set, so args[1] is the role word.
    const Role role = args[1] == QLatin1String("maker") ? Role::Maker : Role::Customer;
    QVERIFY(opens(userFile(home), role, password.toStdString()));
    QCOMPARE(QString::fromStdString(tableOf(userFile(home))[role].name), name);
    QVERIFY(!r.messages.contains(password));
    QFile f(userFile(home));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The search includes a line end because three or four letters alone could turn up by chance
    // inside the encoded hash.
    QVERIFY(!f.readAll().contains(password.toUtf8() + '\n'));
}

// The reason column is a piece of the expected message, so a row passes only when the input is
// refused on the ground it is meant to test, not for some other error.
void TestAccountsTool::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("reason");
    const QStringList customer{"--user", "set", "customer", "--password-stdin"};
    const QStringList maker{"--user", "set", "maker", "--password-stdin"};
    // clang-format off
    QTest::newRow("upper case") << customer << QByteArray("aBc\n") << "upper-case";
    QTest::newRow("digit") << customer << QByteArray("ab1\n") << "not a letter";
    // The first letter takes two bytes in UTF-8, yet the message must be about the letter and not
    // about the length.
    QTest::newRow("non-ASCII") << maker << QByteArray("äbcd\n") << "not a letter";
    QTest::newRow("four for the customer") << customer << QByteArray("abcd\n") << "exactly 3";
    QTest::newRow("three for the maker") << maker << QByteArray("abc\n") << "exactly 4";
    // Four characters are the right length for the maker, so only the space can cause the refusal.
    QTest::newRow("space inside") << maker << QByteArray("ab d\n") << "not a letter";
    QTest::newRow("empty line") << customer << QByteArray("\n") << "no password";
    QTest::newRow("no input") << customer << QByteArray() << "no password";
    // 4097 letters are one byte more than the 4096 that the message names.
    QTest::newRow("line of 4 KiB and more") << customer << QByteArray(4097, 'a') + '\n' << "longer than 4096 bytes";
    // Without --password-stdin the tool wants a terminal, and here its standard input is a pipe,
    // so the piped abc must not be taken.
    QTest::newRow("not a terminal") << QStringList{"--user", "set", "customer"} << QByteArray("abc\n") << "not a terminal";
    QTest::newRow("password as an argument") << QStringList{"--user", "set", "customer", "abc"}
                                             << QByteArray() << "never taken from the command line";
    QTest::newRow("unknown account") << QStringList{"--user", "set", "admin", "--password-stdin"}
                                     << QByteArray("abc\n") << "customer or maker";
    QTest::newRow("no command") << QStringList{"--user"} << QByteArray() << "set customer|maker";
    QTest::newRow("unknown option") << (customer + QStringList{"--password", "abc"}) << QByteArray("abc\n") << "Unknown option";
    QTest::newRow("empty name") << (customer + QStringList{"--name", ""}) << QByteArray("abc\n") << "empty";
    // No file exists yet, so the clash is with the maker's built-in name: the rule that the names
    // differ holds for defaults too.
    QTest::newRow("name of the other account") << (customer + QStringList{"--name", "quelto"}) << QByteArray("abc\n") << "different names";
    QTest::newRow("name with a space around") << (customer + QStringList{"--name", "li "}) << QByteArray("abc\n") << "space";
    // clang-format on
}

void TestAccountsTool::refused() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, reason);
    const QTemporaryDir home;
    const Run r = runTool(home, args, input);
    QVERIFY(r.exitCode != 0);
    QVERIFY2(r.messages.contains(reason), qPrintable(r.messages));
    // A refusal must come before anything is written; not even an empty accounts file may appear.
    QVERIFY(!QFileInfo::exists(userFile(home)));
}

void TestAccountsTool::endlessInput_data() {
    QTest::addColumn<QString>("source");
    // Neither source ever sends a line end: the first gives zero bytes without end, the second an
    // unbroken run of the letter a.
    QTest::newRow("zero bytes") << "cat /dev/zero";
    QTest::newRow("letters without a line end") << "yes a | tr -d '\\n'";
}

void TestAccountsTool::endlessInput() {
    // Input that never ends its line is refused after 4 KiB instead of being read for ever.
    QFETCH(QString, source);
    const QTemporaryDir home;
    const QStringList args{"--user", "set", "customer", "--password-stdin"};
    QProcess shell;
    // The environment is set on the shell and the tool inherits it, so the tool still works inside
    // the temporary home.
    prepareTool(shell, home, args);
    // With sh -c, the first argument after the script becomes $0 and the rest $@. The tool's path
    // and arguments thus reach the script as separate words and need no quoting of their own. The
    // exit code of a pipeline is that of its last command, here the tool.
    shell.start(QStringLiteral("sh"),
                QStringList{"-c", source + QStringLiteral(" | \"$0\" \"$@\""), CALVENOR_ACCOUNTS_TOOL} +
                    args);
    const Run r = finish(shell);
    // Exactly 1 is asked for because finish() gives -2 for a run that had to be killed and -1 for
    // a crash; a test for non-zero would let both through.
    QVERIFY2(r.exitCode == 1, qPrintable(r.messages));
    QVERIFY2(r.messages.contains(QStringLiteral("longer than 4096 bytes")), qPrintable(r.messages));
    QVERIFY(!QFileInfo::exists(userFile(home)));
}

void TestAccountsTool::fileModes_data() {
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("file"); // relative to home
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("existing"); // a file of mode 0640 is there; otherwise its folders are made
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("folderMode");
    const QStringList user{"--user"};
    // Paths ending in .conf are relative here; fileModes() puts the temporary home in front of
    // them.
    const QStringList system{"--file", "etc/calvenor/accounts.conf"};
    const QString userConf = QStringLiteral("config/calvenor/accounts.conf");
    const QString systemConf = QStringLiteral("etc/calvenor/accounts.conf");
    // clang-format off
    QTest::newRow("--user, umask 000") << user << userConf << 0 << false << 0600 << 0700;
    QTest::newRow("--user, umask 077") << user << userConf << 077 << false << 0600 << 0700;
    QTest::newRow("--user, existing file") << user << userConf << 022 << true << 0600 << 0700;
    QTest::newRow("system file elsewhere, umask 000") << system << systemConf << 0 << false << 0644 << 0755;
    QTest::newRow("system file elsewhere, umask 077") << system << systemConf << 077 << false << 0644 << 0755;
    QTest::newRow("system file elsewhere, existing file") << system << systemConf << 022 << true << 0644 << 0755;
    // --user decides the modes, not the place: with --file the file lies elsewhere but still gets
    // 0600 in a 0700 folder.
    QTest::newRow("per-user file elsewhere") << QStringList{"--user", "--file", "u/accounts.conf"}
                                             << "u/accounts.conf" << 022 << false << 0600 << 0700;
    // clang-format on
}

void TestAccountsTool::fileModes() {
    // The modes are set, whatever the umask; a file of another (trusted) mode is replaced.
    QFETCH(QStringList, where);
    QFETCH(QString, file);
    QFETCH(int, umask);
    QFETCH(bool, existing);
    QFETCH(int, mode);
    QFETCH(int, folderMode);
    const QTemporaryDir home;
    for (QString& w : where)
        if (w.endsWith(QLatin1String(".conf"))) w = home.filePath(w);
    const QString path = home.filePath(file);
    if (existing) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Walks from the file's folder up to the home, which is left out: first config/calvenor,
        // then config. The modes are set explicitly because mkpath depends on the umask of the
        // test run.
        for (QString f = QFileInfo(path).path(); f != home.path(); f = QFileInfo(f).path())
            QVERIFY(setMode(f, folderMode));
        // 0640 gives others no write access, so the file is trusted, and it differs from both 0600
        // and 0644, so the mode check cannot pass by leaving the old mode in place.
        QVERIFY(writeFile(path, "") && setMode(path, 0640));
    }
    // The child process inherits the umask. It is put back before the first check, since a failing
    // QVERIFY2 returns from the function at once and would leave the umask changed for later
    // tests.
    const mode_t saved = ::umask(mode_t(umask));
    const Run r = runTool(home, where + QStringList{"set", "customer", "--password-stdin"}, "abc\n");
    ::umask(saved);
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    QCOMPARE(modeOf(path), mode);
    for (QString f = QFileInfo(path).path(); f != home.path(); f = QFileInfo(f).path())
        QCOMPARE(modeOf(f), folderMode);
    QVERIFY(opens(path, Role::Customer, "abc"));
    // The folder holds the accounts file alone, so no temporary file of the write is left over.
    QCOMPARE(entries(QFileInfo(path).path()), QStringList{QStringLiteral("accounts.conf")});
}

void TestAccountsTool::asAnOrdinaryUser() {
    // An ordinary user sets both passwords in the per-user file: the file is theirs, 0600, in 0700 folders.
    // The same user cannot stage a system file: it would not be root's.
    const QTemporaryDir home;
    // Run as root, the test uses the uid of nobody; otherwise it uses its own uid, so it works in
    // both cases.
    const uid_t user = ::geteuid() == 0 ? nobody : ::geteuid();
    // The tool has to create the config folder in this home, so the home must belong to the user
    // it runs as.
    QVERIFY(setOwner(home.path(), user));
    const auto run = [&](const QStringList& args, const QByteArray& input) {
        QProcess tool;
        prepareTool(tool, home, args);
        startAsNobody(tool, QStringLiteral(CALVENOR_ACCOUNTS_TOOL), args);
        tool.write(input);
        tool.closeWriteChannel();
        return finish(tool);
    };
    Run r = run({"--user", "set", "customer", "--password-stdin"}, "abc\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    r = run({"--user", "set", "maker", "--password-stdin"}, "wxyz\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.messages));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(userFile(home)).constData(), &st) == 0);
    QCOMPARE(st.st_uid, user);
    QCOMPARE(modeOf(userFile(home)), 0600);
    QCOMPARE(modeOf(home.filePath(QStringLiteral("config"))), 0700);
    // Read here as it is, since to this process (root) the user's file is not trusted.
    const QSettings settings(userFile(home), QSettings::IniFormat);
    QVERIFY(PasswordVerifier().verify(settings.value("customer/hash").toString().toStdString(), "abc"));
    QVERIFY(PasswordVerifier().verify(settings.value("maker/hash").toString().toStdString(), "wxyz"));

    // Without --user the file counts as a system file, which must belong to root. The folder stage
    // does not exist, and the refusal must not leave a file in it.
    r = run(
        {"--file", home.filePath(QStringLiteral("stage/accounts.conf")), "set", "maker", "--password-stdin"},
        "wxyz\n");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.messages.contains(QStringLiteral("is owned by uid %1, not by root").arg(user)),
             qPrintable(r.messages));
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("stage/accounts.conf"))));
}

void TestAccountsTool::refusesUntrusted_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("where");
    QTest::addColumn<QString>("file"); // relative to home
    QTest::addColumn<QString>("reason");
    const QStringList user{"--user"};
    const QStringList staged{"--file", "s/accounts.conf"};
    const QString userConf = QStringLiteral("config/calvenor/accounts.conf");
    const QString writable = QStringLiteral("is writable by group or others");
    // The text names uid 12345, so stranger, the owner that refusesUntrusted() sets, has to be
    // that uid.
    const QString owned = QStringLiteral("is owned by uid 12345");
    // clang-format off
    QTest::newRow("per-user file 0666") << "file 0666" << user << userConf << writable;
    QTest::newRow("per-user file 0660") << "file 0660" << user << userConf << writable;
    QTest::newRow("per-user folder 0777") << "folder 0777" << user << userConf << writable;
    QTest::newRow("per-user folder above 0770") << "folder above 0770" << user << userConf << writable;
    QTest::newRow("home 0777") << "home 0777" << user << userConf << writable;
    QTest::newRow("per-user file of another user") << "file of another user" << user << userConf << owned;
    // Here there is no file to distrust: the folder is missing, and the tool must not create it
    // inside one that others can write to.
    QTest::newRow("no new folder in a world-writable one") << "no folder, above 0777" << user << userConf << writable;
    QTest::newRow("staged file's folder 0777") << "folder 0777" << staged << "s/accounts.conf" << writable;
    QTest::newRow("staged file of another user") << "file of another user" << staged << "s/accounts.conf" << owned;
    // clang-format on
}

void TestAccountsTool::refusesUntrusted() {
    // A file or folder others could change is refused, and nothing is written.
    QFETCH(QString, change);
    QFETCH(QStringList, where);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (change.contains(QLatin1String("another user")) && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QTemporaryDir home;
    for (QString& w : where)
        if (w.endsWith(QLatin1String(".conf"))) w = home.filePath(w);
    const QString path = home.filePath(file);
    const QString folder = QFileInfo(path).path();
    // Makes the parent folder alone, with mode 0777, and leaves the file's own folder missing.
    if (change.startsWith(QLatin1String("no folder"))) {
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()) && setMode(QFileInfo(folder).path(), 0777));
    } else {
        // Starts from a file the tool wrote itself and accepts, so the single change made below is
        // what causes the refusal.
        const Run first = runTool(home, where + QStringList{"set", "customer", "--password-stdin"}, "abc\n");
        QVERIFY2(first.exitCode == 0, qPrintable(first.messages));
    }
    // The mode is read out of the row's text as octal: "file 0666" without its first five
    // characters is 0666.
    if (change.startsWith(QLatin1String("file 0"))) QVERIFY(setMode(path, change.mid(5).toInt(nullptr, 8)));
    if (change == QLatin1String("folder 0777")) QVERIFY(setMode(folder, 0777));
    if (change == QLatin1String("folder above 0770")) QVERIFY(setMode(QFileInfo(folder).path(), 0770));
    if (change == QLatin1String("home 0777")) QVERIFY(setMode(home.path(), 0777));
    if (change == QLatin1String("file of another user")) QVERIFY(setOwner(path, stranger));
    // Read after the change and before the second run, so the comparison at the end covers just
    // what that run did.
    const QByteArray before = QFileInfo::exists(path) ? readFile(path) : QByteArray();

    // Sets the other role than the first run did, so a write that went through would show as
    // different bytes.
    const Run r = runTool(home, where + QStringList{"set", "maker", "--password-stdin"}, "wxyz\n");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.messages.contains(reason) && r.messages.contains(QStringLiteral("nothing was changed")),
             qPrintable(r.messages));
    // One line end means one message: the reason is given once, without a second error after it.
    QCOMPARE(r.messages.count(u'\n'), 1);
    if (change.startsWith(QLatin1String("no folder")))
        QVERIFY(!QFileInfo::exists(folder));
    else
        QCOMPARE(readFile(path), before);
}

// Three runs on one file: customer with a name, maker, then customer again. Each run must carry
// over what it was not asked to change.
void TestAccountsTool::keepsTheOtherAccount() {
    const QTemporaryDir home;
    QCOMPARE(
        runTool(home, {"--user", "set", "customer", "--password-stdin", "--name", "客户"}, "abc\n").exitCode,
        0);
    QCOMPARE(runTool(home, {"--user", "set", "maker", "--password-stdin"}, "wxyz\n").exitCode, 0);
    // A new password without --name keeps the name.
    QCOMPARE(runTool(home, {"--user", "set", "customer", "--password-stdin"}, "def\n").exitCode, 0);
    const AccountTable t = tableOf(userFile(home));
    QCOMPARE(QString::fromStdString(t.customer.name), QStringLiteral("客户"));
    QVERIFY(opens(userFile(home), Role::Customer, "def"));
    QVERIFY(opens(userFile(home), Role::Maker, "wxyz"));
}

// The damage is in the customer's entry while the maker's is being set. The tool must refuse the
// whole file rather than rewrite it and lose the entry it could not read.
void TestAccountsTool::refusesDamagedFile() {
    const QTemporaryDir home;
    QVERIFY(QDir().mkpath(QFileInfo(userFile(home)).path()));
    QFile f(userFile(home));
    // The hash has commas and no quotes, so in the INI format it is a list and not one string.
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
