// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountstore.hpp"
#include "login/password.hpp"
#include "support/accountfiles.hpp"
#include "support/testaccounts.hpp"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace calvenor;
using namespace calvenor::test;

// Checks how AccountStore reads, writes and distrusts the accounts file, mostly on files in
// temporary folders. QSettings serves as the reference reader: readWithQSettings() applies the
// expected rules to its result, and differenceFromQSettings() compares that with what load()
// returns. Writing goes through writeTable(), which replaces both accounts in one update. The
// trust and lookup tests alter modes, owners and links, and expect no password from a file that
// others could have changed. The two enums are declared as metatypes because they are columns of
// test tables.
Q_DECLARE_METATYPE(calvenor::AccountStore::Status)
Q_DECLARE_METATYPE(calvenor::AccountStore::Kind)

namespace {

// A hash string of the right form; its cost parameters do not matter to the store.
std::string someHash(std::string_view password) {
    // The tests here compare these hashes as text and never verify a password against them, so the
    // cheapest limits will do.
    return *hashPassword(password, HashLimits::minimum());
}

// A per-user store in a test folder, trusted from that folder up.
AccountStore userStore(const QTemporaryDir& dir, const QString& file = QStringLiteral("accounts.conf")) {
    // Folders above dir are not checked, which matters because temporary folders usually lie in a
    // world-writable one.
    return AccountStore(dir.filePath(file), AccountStore::Kind::User, dir.path());
}

// Hidden and System are included so that dot files, dangling links and FIFOs are listed too; a
// leftover of a write would otherwise go unnoticed. The order is by name, so lists can be compared
// directly.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Replaces the accounts in the store's file with `table`.
bool writeTable(const AccountStore& store, const AccountTable& table, QString* error = nullptr) {
    return store.update(
        [&](AccountTable& t, QString*) {
            // Overwrites both accounts whole, so an account that has no password in table loses
            // the one it had in the file. Returning true lets update() go on to write.
            t = table;
            return true;
        },
        error);
}

// Names are left out on purpose: a table from a failed load still carries the built-in names, and
// an empty hash is what marks an account without a password.
bool noPasswords(const AccountTable& t) {
    return t.customer.passwordHash.empty() && t.maker.passwordHash.empty();
}

// What the store read before it parsed the file itself: the same checks of the bytes, then QSettings on
// the file, with the same messages.
struct QSettingsRead {
    AccountStore::Status status = AccountStore::Status::Ok;
    // Starts with the built-in names, so a file without a name key still gives customer and
    // quelto.
    AccountTable table;
    QString problem;
};

// The steps run from the raw bytes to the single entries, and the first that fails decides the
// message. The texts must match those of the store word for word, since differenceFromQSettings()
// compares them.
QSettingsRead readWithQSettings(const QString& path) {
    QSettingsRead r;
    // Puts back a fresh table, so entries already read are dropped: a damaged customer entry also
    // takes away a good maker hash.
    const auto damaged = [&](const char* why) {
        r.status = AccountStore::Status::Damaged;
        r.table = AccountTable();
        r.problem = QStringLiteral("%1 is damaged (%2)").arg(path, QLatin1String(why));
        return r;
    };
    const QByteArray bytes = readFile(path);
    // The limit is inclusive: 65536 bytes pass, 65537 do not.
    bool text = bytes.size() <= 64 * 1024;
    for (const char ch : bytes) {
        // Where char is signed, a UTF-8 byte such as 0xE5 would be negative, hence below 0x20, and
        // Chinese names would count as control characters.
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) text = false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError() below has a meaning only
    // after this line.
    const QString decoded = utf8.decode(bytes);
    if (!text || utf8.hasError()) return damaged("not a text file of accounts");
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return damaged("not an INI file");
    bool ok = true;
    for (const Role role : {Role::Customer, Role::Maker}) {
        const QString group = role == Role::Customer ? QStringLiteral("customer/") : QStringLiteral("maker/");
        // The values are kept as variants because their type matters: an unquoted comma makes
        // QSettings return a string list instead of a string.
        const QVariant name = settings.value(group + QLatin1String("name")),
                       hash = settings.value(group + QLatin1String("hash"));
        // A missing key is no error and leaves the default; a key that is present but empty is
        // checked and fails.
        if (settings.contains(group + QLatin1String("name"))) {
            ok = ok && name.typeId() == QMetaType::QString && accountNameProblem(name.toString()).isEmpty();
            r.table[role].name = name.toString().toStdString();
        }
        // The hash must be one string with the Argon2id prefix, at most 127 characters long, all
        // of them printable ASCII without spaces.
        if (settings.contains(group + QLatin1String("hash"))) {
            const QString h = hash.toString();
            ok = ok && hash.typeId() == QMetaType::QString && h.startsWith(QLatin1String("$argon2id$")) &&
                 h.size() <= 127 && std::all_of(h.begin(), h.end(), [](QChar c) {
                     return c.unicode() > 0x20 && c.unicode() < 0x7F;
                 });
            // Stored even when a check has failed; the call of damaged() after the loop clears the
            // table again.
            r.table[role].passwordHash = h.toStdString();
        }
    }
    if (!ok) return damaged("an entry is not a valid name or password hash");
    return r;
}

// Whether the store reads the file as QSettings did; says how it differs.
QString differenceFromQSettings(const AccountStore& store, QSettingsRead* read = nullptr) {
    // Both readers get the same file, and status, both accounts and the message are put into one
    // line of text each. An empty result means that they agree; otherwise the result is ready to
    // print as the failure message.
    const QSettingsRead expected = readWithQSettings(store.path());
    if (read) *read = expected;
    AccountStore::Status status;
    QString problem;
    const AccountTable t = store.load(&status, &problem);
    const auto account = [](const Account& a) {
        return QStringLiteral("%1 %2").arg(QString::fromStdString(a.name),
                                           QString::fromStdString(a.passwordHash));
    };
    // The status goes in first, then the texts in one call of arg(). Filled in one after another,
    // a name holding %61 could be taken for a place marker by the next call.
    const QString got = QStringLiteral("%1 | %2 | %3 | %4")
                            .arg(int(status))
                            .arg(account(t.customer), account(t.maker), problem);
    const QString want =
        QStringLiteral("%1 | %2 | %3 | %4")
            .arg(int(expected.status))
            .arg(account(expected.table.customer), account(expected.table.maker), expected.problem);
    if (got == want) return {};
    // Percent encoding turns line ends and control bytes into visible text, so the file fits on
    // one line. The characters that matter to the format, such as quotes and commas, stay
    // readable.
    return QStringLiteral("file %1\n  read: %2\n  QSettings: %3")
        .arg(QString::fromUtf8(readFile(store.path()).toPercentEncoding(" =[]\"\\,;@")), got, want);
}

// A variant as QSettings writes one: its data stream, as Latin-1.
QByteArray variantText(const QVariant& v) {
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // QSettings uses this stream version for its variants; with a newer one the bytes would not be
    // what it expects to read.
    stream.setVersion(QDataStream::Qt_4_0);
    stream << v;
    QByteArray out = "@Variant(";
    for (const char ch : data) {
        const auto b = static_cast<unsigned char>(ch);
        // Printable ASCII stays as it is. The backslash and the quote are written as hex as well,
        // because the callers put the result between quotes in an INI line.
        out += b >= 0x20 && b < 0x7F && ch != '\\' && ch != '"' ? QByteArray(1, ch)
                                                                : "\\x" + QByteArray::number(b, 16);
    }
    return out + ')';
}

} // namespace

// The slots that touch files work in a temporary folder of their own, so they do not depend on the
// order in which they run. Those that change the umask or the environment put it back.
class TestAccountStore : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void namesReadBack_data();
    void namesReadBack();
    void readsAsQSettings_data();
    void readsAsQSettings();
    void readsRandomTextAsQSettings();
    void saveKeepsNothingElse();
    void saveRemovesDebris();
    void missingFile();
    void partialFile();
    void damagedFile_data();
    void damagedFile();
    void pathThatIsAFolder();
    void saveFailsWithReason();
    void trust_data();
    void trust();
    void programLookup_data();
    void programLookup();
    void userPathFollowsXdgConfigHome();
    void accountName_data();
    void accountName();
};

// Each kind runs with two umasks, since an open one must not widen the modes and a strict one must
// not narrow them.
void TestAccountStore::roundTrip_data() {
    QTest::addColumn<AccountStore::Kind>("kind");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::newRow("per-user, umask 000") << AccountStore::Kind::User << 0 << 0600 << 0700;
    QTest::newRow("per-user, umask 022") << AccountStore::Kind::User << 022 << 0600 << 0700;
    QTest::newRow("system, umask 000") << AccountStore::Kind::System << 0 << 0644 << 0755;
    QTest::newRow("system, umask 077") << AccountStore::Kind::System << 077 << 0644 << 0755;
}

// Covers the whole way of a table: into folders that have to be made, through the file, and back,
// with modes and leftovers checked afterwards.
void TestAccountStore::roundTrip() {
    QFETCH(AccountStore::Kind, kind);
    QFETCH(int, umask);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    const QTemporaryDir dir;
    // Two folders that do not exist yet.
    const AccountStore store(dir.filePath(QStringLiteral("xdg/calvenor/accounts.conf")), kind, dir.path());
    AccountTable table;
    table.customer = {"客户", someHash("abc")};
    table.maker = {"quelto", someHash("wxyz")};
    QString error;
    // The umask belongs to the whole process. It is restored before the result is checked, because
    // a failing check returns at once.
    const mode_t saved = ::umask(mode_t(umask));
    const bool saveOk = writeTable(store, table, &error);
    ::umask(saved);
    QVERIFY2(saveOk, qPrintable(error));

    AccountStore::Status status;
    const AccountTable back = store.load(&status);
    QCOMPARE(status, AccountStore::Status::Ok);
    QCOMPARE(back.customer.name, table.customer.name);
    QCOMPARE(back.customer.passwordHash, table.customer.passwordHash);
    QCOMPARE(back.maker.name, table.maker.name);
    QCOMPARE(back.maker.passwordHash, table.maker.passwordHash);
    QCOMPARE(modeOf(store.path()), fileMode);
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("xdg/calvenor"))), folderMode);
    // The outer folder is checked as well: each folder made on the way gets the mode, not just the
    // last one.
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("xdg"))), folderMode);
    // Nothing but the file is left in the folder.
    QCOMPARE(entries(QFileInfo(store.path()).path()), QStringList{QStringLiteral("accounts.conf")});
}

void TestAccountStore::namesReadBack_data() {
    // The file is written by hand: QSettings must read every name back as it was.
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "customer";
    QTest::newRow("Chinese") << "客户";
    // The first character needs two UTF-16 units and four bytes in UTF-8, so a writer that handled
    // single units would break it.
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"𠀋x");
    QTest::newRow("inner space") << "li wei";
    // Written bare, the comma would split the name into a list of two.
    QTest::newRow("list separator") << "a, b";
    QTest::newRow("equals and semicolon") << "a=b;c";
    QTest::newRow("quote and backslash") << "a\"b\\c";
    // The name itself contains the backslashes. It must come back as these characters and not as
    // the letter A and a line feed.
    QTest::newRow("escape-like") << "\\x41\\n";
    // A leading @ introduces typed values in this format, so it has to be doubled in the file: @x
    // is stored as @@x.
    QTest::newRow("leading @") << "@x";
    QTest::newRow("variant-like") << "@Variant(x)";
    // Characters that begin a comment or a group elsewhere in the file must stay plain text inside
    // a value.
    QTest::newRow("comment and group-like") << "#[maker]";
    // The letter and its accent are two code points and must stay two; merging them into one would
    // change the stored name.
    QTest::newRow("combining mark") << "e\u0301";
}

// Works in both directions: QSettings reads what the store wrote, and the store reads what
// QSettings wrote.
void TestAccountStore::namesReadBack() {
    QFETCH(QString, name);
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
    AccountTable table;
    table.customer.name = name.toStdString();
    table.maker.passwordHash = someHash("wxyz");
    QVERIFY(writeTable(store, table));
    const QSettings settings(store.path(), QSettings::IniFormat);
    // Compared as a variant and not as text, so a value that came back as a list fails.
    QCOMPARE(settings.value(QStringLiteral("customer/name")), QVariant(name));
    QCOMPARE(settings.value(QStringLiteral("maker/hash")),
             QVariant(QString::fromStdString(table.maker.passwordHash)));
    // Two groups and no more: no part of a name may have been read as a group header.
    QCOMPARE(settings.childGroups(), (QStringList{QStringLiteral("customer"), QStringLiteral("maker")}));
    AccountStore::Status status;
    QCOMPARE(QString::fromStdString(store.load(&status).customer.name), name);
    QCOMPARE(status, AccountStore::Status::Ok);

    // A file QSettings wrote reads the same.
    const AccountStore written = userStore(dir, QStringLiteral("qsettings.conf"));
    {
        // As the accounts tool wrote it through QSettings in its first versions.
        QSettings settings(written.path(), QSettings::IniFormat);
        settings.clear();
        settings.setValue(QStringLiteral("customer/name"), name);
        settings.setValue(QStringLiteral("maker/name"), QString::fromStdString(table.maker.name));
        settings.setValue(QStringLiteral("maker/hash"), QString::fromStdString(table.maker.passwordHash));
        // sync() writes the file now, so the status checked next covers the write as well.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    // The store refuses a file that group or others can write, so the mode must not depend on how
    // QSettings created it.
    QVERIFY(setMode(written.path(), 0600));
    const AccountTable back = written.load(&status);
    QCOMPARE(status, AccountStore::Status::Ok);
    QCOMPARE(QString::fromStdString(back.customer.name), name);
    QCOMPARE(back.maker.passwordHash, table.maker.passwordHash);
    // The checks above look at single fields; this one also covers the maker's name, the status
    // and the message, for both files.
    for (const AccountStore* s : {&store, &written}) {
        const QString difference = differenceFromQSettings(*s);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestAccountStore::readsAsQSettings_data() {
    // Files written by hand: the store reads those the writers write as QSettings does (entries, status and
    // message), and refuses every other one, even where QSettings would read it.
    QTest::addColumn<QByteArray>("contents");
    // True where the store must read the file and agree with QSettings, false where it must call
    // the file damaged.
    QTest::addColumn<bool>("taken");
    const auto taken = [](const char* name, const QByteArray& contents) {
        QTest::newRow(name) << contents << true;
    };
    const auto refused = [](const char* name, const QByteArray& contents) {
        QTest::newRow(name) << contents << false;
    };
    // The quotes are part of the text: the hash contains commas and would otherwise be a list.
    const QByteArray h = "\"$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA\"";
    // clang-format off
    taken("empty", QByteArray());
    taken("both accounts", "[customer]\nname=a\nhash=" + h + "\n[maker]\nname=b\nhash=" + h + "\n");
    // QSettings sorts the keys, so hash comes before name, and it puts an empty line between
    // groups. The store has to take this order and its own.
    taken("as QSettings writes it", "[customer]\nhash=" + h + "\nname=a\n\n[maker]\nhash=" + h + "\nname=b\n");
    taken("quoted comma", "[maker]\nname=\"a,b\"\n");
    taken("quoted escapes", "[maker]\nname=\"a \\\"b\\\\ c=d\"\n");
    taken("bare escapes", "[maker]\nname=a \\\"b\\\\\n");
    // The doubled @ stands for one, so the name read is @a.
    taken("@@", "[maker]\nname=@@a\n");
    taken("quoted @@", "[maker]\nname=\"@@a b\"\n");
    // The last line has to end with a line feed even when its entry is complete.
    refused("no line feed at the end", "[maker]\nname=a");
    refused("CR LF, BOM, spaces", "\xef\xbb\xbf [maker] \r\n  name = li wei  \r\n\r\nhash = " + h + " \r\n");
    refused("comments", "; x\n[maker] ; y\nname=a ; z\n;name=b\n#c\nhash=" + h + ";w\n");
    // QSettings would settle on one of the repeated values; the store refuses to choose.
    refused("group twice, key twice", "[maker]\nname=a\n[customer]\nname=c\n[maker]\nname=b\nname=d\n");
    refused("key twice", "[maker]\nname=a\nname=b\n");
    refused("group name in another case", "[Maker]\nname=a\n[maker]\nName=b\n");
    // In group and key names %61 and %U0061 both stand for the letter a, so QSettings sees maker
    // and name here. The store takes the names only when spelled out.
    refused("escaped group and key", "[m%61ker]\nn%U0061me=a\n[%63ustomer]\n%6eame=b\n");
    // QSettings files entries of [General], and those before the first group, at the top level,
    // where maker/name=b means the same as name=b under [maker].
    refused("keys outside the groups", "customer/name=a\n[General]\nmaker/name=b\n[maker]\n");
    refused("other groups", "[makers]\nname=a\n[customer x]\nname=b\n[%General]\nname=c\n");
    refused("another group and key", "[other]\nkey=value\n[maker]\nhash=" + h + "\n");
    refused("another key", "[maker]\nname=a\nsalt=b\n");
    refused("group without ]", "[maker\nname=a\n");
    refused("] on a later line", "[maker\"\n\"]\nname=a\n");
    refused("line without =", "[maker]\nname\nname=a\n");
    refused("quoted line ends", "[maker]\nname=\"a\nb\"\n");
    // A backslash at the end of a line joins the next line to the value.
    refused("continued line", "[maker]\nname=a\\\nb\n");
    refused("escapes", "[maker]\nname=\\x41\\102\\u\\x\\?c\\\n");
    refused("escape at the end after spaces", "[maker]\nname=a  \\");
    refused("long escapes", "[maker]\nname=\\x1234567\\7777777x\n");
    refused("quoted and bare parts", "[maker]\nname= \"a \"b  \"c\"  \n");
    refused("quote inside", "[maker]\nname=\"a\"b\"\n");
    // Without quotes the comma makes two values, and a name must be one string.
    refused("list", "[maker]\nname=a,b\n");
    refused("@ alone", "[maker]\nname=@a\n");
    refused("@String", "[maker]\nname=@String(ab)\n");
    refused("@Invalid", "[maker]\nname=@Invalid()\n");
    refused("@Rect", "[maker]\nname=@Rect(1 2 3 4)\n");
    refused("@Rect of too few", "[maker]\nname=\"@Rect(1 2)\"\n");
    refused("@Size", "[maker]\nname=@Size(1 2)\n");
    refused("@Point with a ) inside", "[maker]\nname=@Point(1)2)\n");
    refused("@ByteArray", "[maker]\nname=@ByteArray(a)\n");
    // Such a variant can hold a perfectly good string, but the store does not unpack variants at
    // all.
    refused("@Variant holding a string", "[maker]\nname=\"" + variantText(QStringLiteral("ab")) + "\"\n");
    refused("@Variant holding a number", "[maker]\nname=\"" + variantText(7) + "\"\n");
    refused("@Variant damaged", QByteArray("[maker]\nname=@Variant(\\0\\0)\n"));
    refused("@DateTime", "[maker]\nname=@DateTime(x)\n");
    // clang-format on
}

// The two kinds of row are judged differently: files that are taken are compared with QSettings in
// full, while refused ones are checked against the store's own rules and QSettings is not asked.
void TestAccountStore::readsAsQSettings() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, taken);
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
    QVERIFY(writeFile(store.path(), contents));
    if (taken) {
        const QString difference = differenceFromQSettings(store);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        AccountStore::Status status;
        QString problem;
        // Reporting damage is not enough; the table returned with it must not hold a password
        // either.
        QVERIFY(noPasswords(store.load(&status, &problem)));
        QCOMPARE(status, AccountStore::Status::Damaged);
        QVERIFY2(problem.contains(QStringLiteral("damaged")), qPrintable(problem));
    }
}

void TestAccountStore::readsRandomTextAsQSettings() {
    // Random files from the pieces of the format: the store reads each as QSettings does, or refuses it
    // (no passwords, so every login fails). Not made: a group
    // named like "[maker/x]", which QSettings files before "maker/name" and which then hides that
    // group's entries from it.
    static const char* const headers[] = {"[customer]", "[maker]",   "[Maker]",   "[general]", "[maker",
                                          "[x]",        " [maker] ", "[maker];c", "[m%61ker]"};
    // Besides the two real keys there are spellings QSettings treats as equal or nearly so:
    // escaped, padded with spaces, in another case, and empty.
    static const char* const keys[] = {"name", "hash", "n%61me", " name ", "Name", "x", ""};
    static const char* const pieces[] = {" ",
                                         "\t",
                                         "\"",
                                         "\\",
                                         ",",
                                         ";",
                                         "=",
                                         "@",
                                         "@@",
                                         "@Invalid()",
                                         "@ByteArray(",
                                         "@Rect(1 2 3 4)",
                                         "@String(",
                                         ")",
                                         "li wei",
                                         "客户",
                                         "\\x41",
                                         "\\101",
                                         "\\n",
                                         "\\\n",
                                         "#",
                                         "a",
                                         "b",
                                         "[maker]",
                                         "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA",
                                         "$argon2id$v=19$x"};
    // The plain line feed is listed twice, so it comes up in two of five picks. The empty end
    // joins a line to the next one.
    static const char* const ends[] = {"\n", "\n", "\r\n", "\r", ""};
    // Finds [customer or [maker followed by a slash, a backslash or a percent sign, whatever the
    // case. The percent sign counts because an escape such as %2F can spell the slash.
    const QRegularExpression hiding(QStringLiteral(R"(\[\s*(customer|maker)\s*[\\/%])"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QTemporaryDir dir;
    // The seed is fixed, so each run makes the same files and a failure can be repeated.
    QRandomGenerator random(20261225);
    // bounded() leaves out its upper limit, so the index runs from 0 to one less than the size of
    // the list.
    const auto pick = [&](const auto& list) { return list[random.bounded(int(std::size(list)))]; };
    int checked = 0, named = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray contents;
        const bool laidOut = round % 2 == 1;
        if (laidOut) {
            // Every other file is laid out as the writers lay it out, so that its values decide: a name
            // from the pieces, bare or quoted, and a good hash or none, in either order.
            for (const char* header : {"[customer]\n", "[maker]\n"}) {
                // In one of four cases the account is left out altogether, which must give its
                // defaults.
                if (random.bounded(4) == 0) continue;
                QByteArray name = "name=", hash = "hash=\"$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA\"\n";
                const bool quoted = random.bounded(2);
                if (quoted) name += '"';
                // Counts down from 0, 1 or 2 to zero, which gives one to three pieces.
                for (int n = int(random.bounded(3)); n >= 0; --n)
                    name += pick(pieces);
                name += quoted ? "\"\n" : "\n";
                if (random.bounded(2)) hash.clear();
                // Puts name and hash in either order and ends the group with an empty line, as the
                // two writers differ in this.
                contents += header + (random.bounded(2) ? name + hash : hash + name) + "\n";
            }
        }
        // A laid-out file is complete and gets no further lines; the others get one to eight.
        for (int line = laidOut ? 0 : int(random.bounded(1, 9)); line > 0; --line) {
            // Of eight values, two give a group header, five an entry and one a stray piece, so
            // most lines are entries.
            const int kind = int(random.bounded(8));
            if (kind < 2) {
                contents += pick(headers);
            } else if (kind < 7) {
                contents += pick(keys);
                contents += random.bounded(2) ? "=" : " = ";
                // Adds one to four parts. Half of them are key names, so text like n%61me also
                // ends up inside values.
                for (int n = int(random.bounded(4)); n >= 0; --n)
                    contents += random.bounded(2) ? pick(pieces) : pick(keys);
            } else {
                contents += pick(pieces);
            }
            contents += pick(ends);
        }
        if (hiding.match(QString::fromUtf8(contents)).hasMatch()) continue;
        // A file name of its own each time: QSettings keeps what it read of a file.
        const AccountStore store = userStore(dir, QStringLiteral("%1.conf").arg(round));
        QVERIFY(writeFile(store.path(), contents));
        AccountStore::Status status;
        const AccountTable t = store.load(&status);
        // An accepted file must agree with QSettings in full. A refused one only has to be free of
        // passwords, even if QSettings can read it.
        if (status == AccountStore::Status::Ok) {
            QSettingsRead read;
            const QString difference = differenceFromQSettings(store, &read);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            // Counts the files whose maker name came from the file rather than from the default.
            named += int(t.maker.name != "quelto");
        } else {
            // No other status may occur here: the file exists, can be read and lies in a trusted
            // folder.
            QCOMPARE(status, AccountStore::Status::Damaged);
            QVERIFY(noPasswords(t));
            refused += int(readWithQSettings(store.path()).status == AccountStore::Status::Ok);
        }
        ++checked;
    }
    qInfo("%d files: %d read with another maker name, %d refused that QSettings reads", checked, named,
          refused);
    // Both outcomes often enough that the pieces reach the reader's rules.
    QVERIFY(checked > 2500 && named > 100 && refused > 100);
}

void TestAccountStore::saveKeepsNothingElse() {
    // Writing replaces the file: an account without password has no hash line (a file with stray keys
    // is refused, see readsAsQSettings).
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
    // The old file has a password for the maker alone and the new table one for the customer
    // alone, so a merge of the two would leave two hash lines.
    const std::string file = "[maker]\nhash=\"" + someHash("wxyz") + "\"\n";
    QVERIFY(writeFile(store.path(), QByteArray::fromStdString(file)));
    AccountTable table;
    table.customer.passwordHash = someHash("abc");
    QVERIFY(writeTable(store, table));
    const QByteArray text = readFile(store.path());
    QCOMPARE(text.count("hash="), 1);
    // The maker keeps a name entry, with the built-in name, although it has no password.
    QVERIFY(text.contains("name=quelto"));
}

void TestAccountStore::saveRemovesDebris() {
    // What a writer killed mid-way leaves (temporary files, QSettings lock files of earlier versions)
    // goes with the next write; other files stay.
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
    // These share the beginning .accounts.conf. with its final dot, whatever follows it.
    const QStringList debris{".accounts.conf.AbC123", ".accounts.conf.AbC123.lock", ".accounts.conf.x"};
    // Near misses: no dot after conf, no dot in front, or another name altogether. Removing by a
    // looser pattern would delete files that belong to someone else.
    const QStringList others{".accounts.conf", ".accounts.confx", "accounts.conf.bak", "other"};
    for (const QString& name : debris + others)
        QVERIFY(writeFile(dir.filePath(name), "[customer]\n"));
    QVERIFY(writeTable(store, AccountTable()));
    QStringList expected = others + QStringList{QStringLiteral("accounts.conf")};
    // entries() lists by name, so the expected list has to be in order too.
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
}

void TestAccountStore::missingFile() {
    const QTemporaryDir dir;
    AccountStore::Status status;
    // Starts with text, so the check below proves that load() clears the message and does not just
    // leave it alone.
    QString problem = QStringLiteral("x");
    const AccountTable t = userStore(dir, QStringLiteral("none.conf")).load(&status, &problem);
    // A missing file is a state of its own without a message, unlike a damaged or unreadable one;
    // the table then has the built-in names and no passwords.
    QCOMPARE(status, AccountStore::Status::Missing);
    QVERIFY(problem.isEmpty());
    QVERIFY(noPasswords(t));
    QCOMPARE(t.customer.name, "customer");
    QCOMPARE(t.maker.name, "quelto");
}

// One group may be absent: the status is still Ok, and the absent account has an empty hash.
void TestAccountStore::partialFile() {
    // Only the maker's password set: the customer account stays without one.
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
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
    // Each row starts with this valid maker entry, so the test shows that a good hash is dropped
    // when something else in the file is wrong.
    const QByteArray good = "[maker]\nhash=\"" + QByteArray::fromStdString(someHash("wxyz")) + "\"\n";
    // The commas between the cost parameters split the unquoted hash into a list.
    QTest::newRow("hash unquoted, read as a list") << good + "[customer]\nhash=" + h + "\n";
    QTest::newRow("hash not Argon2id") << good + "[customer]\nhash=$2y$10$abcdefghijklmnopqrstuu\n";
    QTest::newRow("hash with a space") << good + "[customer]\nhash=\"$argon2id$v=19 x\"\n";
    QTest::newRow("hash as bytes") << good + "[customer]\nhash=@ByteArray(" + h + ")\n";
    QTest::newRow("hash as a variant") << good + "[customer]\nhash=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n";
    QTest::newRow("empty name") << good + "[customer]\nname=\nhash=\"" + h + "\"\n";
    // The file holds the escape \t, which is plain text in the raw bytes. The tab appears only
    // once the value is unescaped, so the check of names has to catch it.
    QTest::newRow("name with a tab") << good + "[customer]\nname=\"a\\tb\"\nhash=\"" + h + "\"\n";
    QTest::newRow("name as a list") << good + "[customer]\nname=a, b\nhash=\"" + h + "\"\n";
    // The length is given because the bytes begin with a zero, where a plain C string would
    // already end.
    QTest::newRow("binary") << good + QByteArray("\x00\xff\xfe[\x01=\x02\n\x80\x81", 10);
    // 70 KiB of filler exceeds the 64 KiB limit, although both entries before it are valid.
    QTest::newRow("too large") << good + "[customer]\nhash=\"" + h + "\"\n" + QByteArray(70 * 1024, 'x');
}

void TestAccountStore::damagedFile() {
    // Whatever is wrong, neither account keeps a password, and nothing crashes.
    QFETCH(QByteArray, contents);
    const QTemporaryDir dir;
    const AccountStore store = userStore(dir);
    QVERIFY(writeFile(store.path(), contents));
    AccountStore::Status status;
    QString problem;
    const AccountTable t = store.load(&status, &problem);
    QCOMPARE(status, AccountStore::Status::Damaged);
    QVERIFY(problem.contains(QStringLiteral("damaged")));
    QVERIFY(noPasswords(t));
}

// Something is there but cannot be read as a file, so the status must be neither Missing nor
// Damaged.
void TestAccountStore::pathThatIsAFolder() {
    const QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("accounts.conf")));
    AccountStore::Status status;
    QVERIFY(noPasswords(userStore(dir).load(&status)));
    QCOMPARE(status, AccountStore::Status::Unreadable);
}

// The error has to name the path that is in the way, not merely say that saving failed.
void TestAccountStore::saveFailsWithReason() {
    // The folder cannot be made: a file stands where it should be.
    const QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("calvenor")), "x"));
    QString error;
    QVERIFY(!writeTable(userStore(dir, QStringLiteral("calvenor/accounts.conf")), AccountTable(), &error));
    QVERIFY2(error.contains(QStringLiteral("calvenor is not a folder")), qPrintable(error));
}

void TestAccountStore::trust_data() {
    // A file in <top>/calvenor/, trusted from <top>; each row changes one thing.
    QTest::addColumn<AccountStore::Kind>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<AccountStore::Status>("expected");
    const auto ok = AccountStore::Status::Ok, untrusted = AccountStore::Status::Untrusted;
    // Both kinds get the same rows and the same outcomes; the kinds differ in the modes they
    // write, not in what these rows distrust.
    for (const AccountStore::Kind kind : {AccountStore::Kind::System, AccountStore::Kind::User}) {
        const QString k =
            kind == AccountStore::Kind::System ? QStringLiteral("system ") : QStringLiteral("per-user ");
        // The text of a row is also its instruction: trust() picks its action by it. A text that
        // matches no branch there changes nothing and acts like "as written".
        const auto row = [&](const QString& change, AccountStore::Status expected) {
            QTest::newRow(qPrintable(k + change)) << kind << change << expected;
        };
        row(QStringLiteral("as written"), ok);
        // The owner's own write permission is not required; what counts is that nobody else has
        // it.
        row(QStringLiteral("file 0400"), ok);
        row(QStringLiteral("file 0666"), untrusted);
        row(QStringLiteral("file 0620"), untrusted);
        row(QStringLiteral("folder 0777"), untrusted);
        // The sticky bit does not help: it limits deleting the files of others but still lets
        // anyone add one.
        row(QStringLiteral("folder 1777"), untrusted);
        row(QStringLiteral("folder 0775"), untrusted);
        // The top folder itself is part of the check; only what lies above it is left out.
        row(QStringLiteral("top 0757"), untrusted);
        row(QStringLiteral("above top 0777"), ok); // not checked: the tests' stand-in for "/"
        row(QStringLiteral("file of another user"), untrusted);
        row(QStringLiteral("folder of another user"), untrusted);
        row(QStringLiteral("link to a trusted file"), ok);
        row(QStringLiteral("link into a world-writable folder"), untrusted);
        row(QStringLiteral("link out of the trusted folders"), untrusted);
        row(QStringLiteral("folder a link into a world-writable folder"), untrusted);
    }
}

void TestAccountStore::trust() {
    // Program and tool refuse what others could have changed: loading fails closed, writing is refused and
    // leaves the file as it was.
    QFETCH(AccountStore::Kind, kind);
    QFETCH(QString, change);
    QFETCH(AccountStore::Status, expected);
    if (change.contains(QLatin1String("another user")) && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QTemporaryDir above;
    // The folder above top stays outside the trusted range, so one row can open it to everybody
    // and still expect Ok.
    const QString top = above.filePath(QStringLiteral("top"));
    const QString folder = top + QStringLiteral("/calvenor");
    const AccountStore store(folder + QStringLiteral("/accounts.conf"), kind, top);
    AccountTable table;
    table.maker.passwordHash = someHash("wxyz");
    // Each row starts from a file that the store wrote and accepts, so the one change below
    // decides the outcome.
    QVERIFY(writeTable(store, table));

    // A link out of the trusted tree is checked up to "/", and the tests' temporary folder lies in /tmp.
    const QString elsewhere = change.contains(QLatin1String("out of"))
                                  ? above.filePath(QStringLiteral("elsewhere"))
                                  : top + QStringLiteral("/elsewhere");
    // Made in every row, also where it is not used. The mode is set by hand so that the umask
    // cannot make it writable for the group.
    QVERIFY(QDir().mkpath(elsewhere) && setMode(elsewhere, 0755));
    if (change.startsWith(QLatin1String("file 0")))
        QVERIFY(setMode(store.path(), change.mid(5).toInt(nullptr, 8)));
    else if (change.startsWith(QLatin1String("folder 0")) || change.startsWith(QLatin1String("folder 1")))
        QVERIFY(setMode(folder, change.mid(7).toInt(nullptr, 8)));
    else if (change == QLatin1String("top 0757"))
        QVERIFY(setMode(top, 0757));
    else if (change == QLatin1String("above top 0777"))
        QVERIFY(setMode(above.path(), 0777));
    else if (change == QLatin1String("file of another user"))
        QVERIFY(setOwner(store.path(), stranger));
    else if (change == QLatin1String("folder of another user"))
        QVERIFY(setOwner(folder, stranger));
    else if (change.startsWith(QLatin1String("link"))) {
        // Opens the target folder for this row alone; the other two link rows keep it at 0755.
        if (change.endsWith(QLatin1String("world-writable folder"))) QVERIFY(setMode(elsewhere, 0777));
        const QString target = elsewhere + QStringLiteral("/accounts.conf");
        // The file is moved and not copied, so it keeps its owner and mode. What changes is the
        // way to it, and the folders at the target have to be checked as well as those of the
        // link.
        QVERIFY(QFile::rename(store.path(), target));
        QVERIFY(QFile::link(target, store.path()));
    } else if (change == QLatin1String("folder a link into a world-writable folder")) {
        QVERIFY(setMode(elsewhere, 0777));
        QVERIFY(QFile::rename(store.path(), elsewhere + QStringLiteral("/accounts.conf")));
        // The folder must be gone before a link can take its name.
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(elsewhere, folder));
    }

    AccountStore::Status status;
    QString problem;
    const AccountTable loaded = store.load(&status, &problem);
    QCOMPARE(status, expected);
    // The hash is empty exactly when the status is not Ok: an untrusted file must not give out its
    // password.
    QCOMPARE(loaded.maker.passwordHash.empty(), expected != AccountStore::Status::Ok);
    if (expected == AccountStore::Status::Untrusted) {
        QVERIFY2(problem.contains(QLatin1String("writable by group or others")) ||
                     problem.contains(QLatin1String("owned by uid 12345, not by root")),
                 qPrintable(problem));
        const QByteArray before = readFile(store.path());
        QString error;
        QVERIFY(!writeTable(store, AccountTable(), &error));
        // Reading and writing refuse with the same text, so both apply the same check.
        QCOMPARE(error, problem);
        QCOMPARE(readFile(store.path()), before);
    } else {
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // A trusted file can also be replaced, even one of mode 0400 or one reached through a
        // link.
        QVERIFY(writeTable(store, table));
    }
}

void TestAccountStore::programLookup_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reads"); // "system", "user", or "" when every login fails
    // clang-format off
    QTest::newRow("system file") << "as written" << "system";
    QTest::newRow("no system folder") << "no system folder" << "user";
    QTest::newRow("no system file") << "no system file" << "user";
    // The file exists but the ordinary user cannot look into the folder, so its absence is not
    // proven and the per-user file must stay unread.
    QTest::newRow("system folder 0700") << "system folder 0700" << "";
    QTest::newRow("system folder 0000") << "system folder 0000" << "";
    QTest::newRow("folder above 0700") << "folder above 0700" << "";
    QTest::newRow("dangling link") << "dangling link" << "";
    QTest::newRow("link loop") << "link loop" << "";
    QTest::newRow("link into a root-only folder") << "link into a root-only folder" << "";
    QTest::newRow("system folder a dangling link") << "system folder a dangling link" << "";
    QTest::newRow("a file where the folder is") << "a file where the folder is" << "";
    QTest::newRow("system file 0600") << "system file 0600" << "";
    QTest::newRow("system file 0666") << "system file 0666" << "";
    QTest::newRow("system file of the user") << "system file of the user" << "";
    QTest::newRow("system folder 0777") << "system folder 0777" << "";
    QTest::newRow("system file a folder") << "system file a folder" << "";
    // Opening a FIFO to read normally waits for a writer. The lookup has to notice the type and
    // finish instead of hanging.
    QTest::newRow("system file a FIFO") << "system file a FIFO" << "";
    QTest::newRow("system file damaged") << "system file damaged" << "";
    QTest::newRow("user file 0644") << "user file 0644" << "user";
    // A per-user file may belong to root as well as to the user.
    QTest::newRow("user file of root") << "user file of root" << "user";
    QTest::newRow("user file 0666") << "user file 0666" << "";
    QTest::newRow("user folder 0777") << "user folder 0777" << "";
    QTest::newRow("user file of another user") << "user file of another user" << "";
    // The home is where trust begins for the per-user file, and its own mode is checked too.
    QTest::newRow("home 0775") << "home 0775" << "";
    // clang-format on
}

void TestAccountStore::programLookup() {
    // The lookup as an ordinary user makes it: only a system path that provably does not exist lets the
    // per-user file (which that user can write) be read; anything else fails every login, with a reason.
    QFETCH(QString, change);
    QFETCH(QString, reads);
    // Root is needed twice: to create files with different owners, and to start the lookup under
    // another uid.
    if (::geteuid() != 0) QSKIP("needs root: root-owned files, and the lookup run as another user");
    const QTemporaryDir base;
    // QTemporaryDir makes a folder for its owner alone; without this the other user could not get
    // to anything below it.
    QVERIFY(setMode(base.path(), 0755));
    const QString etc = base.filePath(QStringLiteral("etc")), folder = etc + QStringLiteral("/calvenor"),
                  system = folder + QStringLiteral("/accounts.conf"),
                  home = base.filePath(QStringLiteral("home")),
                  userFolder = home + QStringLiteral("/.config/calvenor"),
                  user = userFolder + QStringLiteral("/accounts.conf");
    const AccountTable systemTable = testAccounts();
    // The two files hold different hashes, so the output shows which of them was read.
    AccountTable userTable;
    userTable.customer.passwordHash = someHash("aaa");
    userTable.maker.passwordHash = someHash("aaaa");
    QVERIFY(writeTable(AccountStore(system, AccountStore::Kind::System, base.path()), systemTable));
    QVERIFY(writeTable(AccountStore(user, AccountStore::Kind::User, home), userTable));
    // The store wrote these as root. They are handed over one by one, so the file looks as if the
    // user had made it.
    for (const QString& p : {home, home + QStringLiteral("/.config"), userFolder, user})
        QVERIFY(setOwner(p, nobody));

    // remove() fails on a folder, and then the folder is removed with its contents, so the place
    // is free whatever stood there.
    const auto replace = [](const QString& path) {
        return QFile::remove(path) || QDir(path).removeRecursively();
    };
    const QString nowhere = base.filePath(QStringLiteral("nowhere"));
    // The per-user file is reached only when there is no system file, so the rows about it and
    // about the home remove the system folder first.
    if (change == QLatin1String("no system folder") || change.startsWith(QLatin1String("user")) ||
        change.startsWith(QLatin1String("home")))
        QVERIFY(QDir(folder).removeRecursively());
    if (change == QLatin1String("no system file")) QVERIFY(QFile::remove(system));
    // "system folder 0700" without its first 14 characters is 0700, read as octal.
    if (change.startsWith(QLatin1String("system folder 0")))
        QVERIFY(setMode(folder, change.mid(14).toInt(nullptr, 8)));
    if (change == QLatin1String("folder above 0700")) QVERIFY(setMode(etc, 0700));
    if (change == QLatin1String("dangling link")) QVERIFY(replace(system) && QFile::link(nowhere, system));
    // Two links that point at each other: accounts.conf to accounts.conf.b and back, so following
    // them never ends at a file.
    if (change == QLatin1String("link loop"))
        QVERIFY(replace(system) && QFile::link(system + QStringLiteral(".b"), system) &&
                QFile::link(system, system + QStringLiteral(".b")));
    // The link itself can be read but its target lies behind a folder of mode 0700, so the user
    // cannot tell whether the file exists.
    if (change == QLatin1String("link into a root-only folder")) {
        const QString secret = base.filePath(QStringLiteral("secret"));
        QVERIFY(QDir().mkdir(secret) && setMode(secret, 0700));
        QVERIFY(QFile::rename(system, secret + QStringLiteral("/accounts.conf")));
        QVERIFY(QFile::link(secret + QStringLiteral("/accounts.conf"), system));
    }
    if (change == QLatin1String("system folder a dangling link"))
        QVERIFY(replace(folder) && QFile::link(nowhere, folder));
    if (change == QLatin1String("a file where the folder is"))
        QVERIFY(replace(folder) && writeFile(folder, "x"));
    if (change.startsWith(QLatin1String("system file 0")))
        QVERIFY(setMode(system, change.mid(12).toInt(nullptr, 8)));
    if (change == QLatin1String("system file of the user")) QVERIFY(setOwner(system, nobody));
    if (change == QLatin1String("system file a folder")) QVERIFY(replace(system) && QDir().mkdir(system));
    if (change == QLatin1String("system file a FIFO"))
        QVERIFY(replace(system) && ::mkfifo(QFile::encodeName(system).constData(), 0644) == 0);
    if (change == QLatin1String("system file damaged")) QVERIFY(writeFile(system, "[maker]\nhash=x\n"));
    if (change.startsWith(QLatin1String("user file 0")))
        QVERIFY(setMode(user, change.mid(10).toInt(nullptr, 8)));
    if (change == QLatin1String("user file of root")) QVERIFY(setOwner(user, 0) && setMode(user, 0644));
    if (change == QLatin1String("user file of another user"))
        QVERIFY(setOwner(user, stranger) && setMode(user, 0644));
    if (change == QLatin1String("user folder 0777")) QVERIFY(setMode(userFolder, 0777));
    if (change == QLatin1String("home 0775")) QVERIFY(setMode(home, 0775));

    QProcess lookup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // With the variable gone, the per-user path falls back to .config in the home, which is where
    // user was written. A value from the test run's own environment would lead elsewhere.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    lookup.setProcessEnvironment(env);
    startAsNobody(lookup, QStringLiteral(CALVENOR_ACCOUNT_LOOKUP), {system, base.path()});
    QVERIFY(lookup.waitForFinished(30000));
    QCOMPARE(lookup.exitCode(), 0);
    const QStringList out = QString::fromUtf8(lookup.readAllStandardOutput()).split(u'\n');
    const QString messages = QString::fromUtf8(lookup.readAllStandardError());
    // The lookup prints three lines with a line end each, so the split gives three texts and an
    // empty fourth.
    QCOMPARE(out.size(), 4);
    const AccountTable& expected = reads == QLatin1String("system") ? systemTable : userTable;
    // Both hashes must be empty, and one line must say why: a login that fails without a reason
    // would be hard to trace.
    if (reads.isEmpty()) {
        QCOMPARE(out[0], QString());
        QCOMPARE(out[1], QString());
        QVERIFY2(messages.startsWith(QLatin1String("calvenor: every login fails: ")) &&
                     messages.count(u'\n') == 1,
                 qPrintable(messages));
        qInfo("%s", qPrintable(messages.trimmed()));
    } else {
        QCOMPARE(out[0].toStdString(), expected.customer.passwordHash);
        QCOMPARE(out[1].toStdString(), expected.maker.passwordHash);
        // The path is compared too, so the right hashes from the wrong file would still fail.
        QCOMPARE(out[2], reads == QLatin1String("system") ? system : user);
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }
}

void TestAccountStore::userPathFollowsXdgConfigHome() {
    // Kept apart from the value, because an unset variable and one set to nothing both read as
    // empty and have to be restored differently.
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
    // Unset, the path must come from the home folder and its .config.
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
    // 32 and 33 characters test both sides of the limit.
    QTest::newRow("32 characters") << QString(32, u'a') << true;
    QTest::newRow("33 characters") << QString(33, u'a') << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading space") << " a" << false;
    // U+3000 is a full-width space, so the rule about spaces at the ends goes beyond the ASCII
    // one.
    QTest::newRow("trailing ideographic space") << "a\u3000" << false;
    QTest::newRow("tab") << "a\tb" << false;
    // The character cannot be seen, so two names that look the same could differ by it.
    QTest::newRow("zero-width space") << "a\u200bb" << false;
    // Decoders put this character in place of bytes they cannot read, so a name holding it is
    // probably already broken.
    QTest::newRow("replacement character") << "a\ufffd" << false;
}

void TestAccountStore::accountName() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // An empty answer means the name is fine; otherwise the text is the reason.
    QCOMPARE(accountNameProblem(name).isEmpty(), accepted);
}

QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
