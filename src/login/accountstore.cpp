// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountstore.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace calvenor {

namespace {

constexpr qint64 maxFileBytes = 64 * 1024;
constexpr int maxNameCharacters = 32;

QString group(Role r) {
    return r == Role::Customer ? QStringLiteral("customer") : QStringLiteral("maker");
}

// An Argon2id hash string as the tool writes it: printable ASCII with the Argon2id prefix. Whether it
// was made with the right limits is for the verifier to decide.
bool looksLikeHash(const QString& hash) {
    if (!hash.startsWith(QLatin1String("$argon2id$")) || hash.size() > 127) return false;
    for (const QChar ch : hash)
        if (ch.unicode() < 0x21 || ch.unicode() > 0x7E) return false;
    return true;
}

// Reads one account; false when an entry is there but damaged.
bool readAccount(const QSettings& settings, Role r, Account& account) {
    const QString nameKey = group(r) + QLatin1String("/name"), hashKey = group(r) + QLatin1String("/hash");
    const QVariant name = settings.value(nameKey), hash = settings.value(hashKey);
    if (settings.contains(nameKey)) {
        if (name.typeId() != QMetaType::QString || !accountNameProblem(name.toString()).isEmpty())
            return false;
        account.name = name.toString().toStdString();
    }
    if (settings.contains(hashKey)) {
        if (hash.typeId() != QMetaType::QString || !looksLikeHash(hash.toString())) return false;
        account.passwordHash = hash.toString().toStdString();
    }
    return true;
}

// UTF-8 text without NUL or other control characters than tab and line ends.
bool isText(const QByteArray& bytes) {
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool isUnder(const QString& path, const QString& folder) {
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + u'/');
}

QString realPath(const QString& path) {
    char* real = ::realpath(native(path).constData(), nullptr);
    if (!real) return {};
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Who may own the file and its folders: root, and for a per-user file also the user.
QString ownerProblem(const QString& what, const struct stat& st, bool rootOnly) {
    const uid_t me = ::geteuid();
    if (st.st_uid != 0 && (rootOnly || st.st_uid != me))
        return QStringLiteral("%1 is owned by uid %2, not by root%3")
            .arg(what, QString::number(st.st_uid),
                 rootOnly || me == 0 ? QString() : QStringLiteral(" or uid %1").arg(me));
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 is writable by group or others (mode %2)")
            .arg(what, QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
    return {};
}

using Status = AccountStore::Status;

// Checks the folders from folder up to top (both included; up to "/" where folder is not under top), by
// the path given and by the real path where links lead elsewhere.
Status checkFolders(const QString& folder, const QString& top, bool rootOnly, QString& why) {
    const auto walk = [&](QString f, const QString& stop) {
        for (;;) {
            struct stat st {};
            if (::stat(native(f).constData(), &st) != 0) {
                why = QStringLiteral("cannot look up %1: %2").arg(f, systemError(errno));
                return Status::Unreadable;
            }
            if (!S_ISDIR(st.st_mode)) {
                why = QStringLiteral("%1 is not a folder").arg(f);
                return Status::Unreadable;
            }
            why = ownerProblem(f, st, rootOnly);
            if (!why.isEmpty()) return Status::Untrusted;
            if (f == stop || f == QLatin1String("/")) return Status::Ok;
            f = parentOf(f);
        }
    };
    const Status given = walk(folder, isUnder(folder, top) ? top : QStringLiteral("/"));
    if (given != Status::Ok) return given;
    const QString real = realPath(folder);
    if (real.isEmpty()) {
        why = QStringLiteral("cannot resolve %1: %2").arg(folder, systemError(errno));
        return Status::Unreadable;
    }
    if (real == folder) return Status::Ok;
    const QString realTop = realPath(top);
    return walk(real, !realTop.isEmpty() && isUnder(real, realTop) ? realTop : QStringLiteral("/"));
}

bool readAll(int fd, QByteArray& bytes, qint64 limit) {
    bytes.clear();
    char buffer[8192];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buffer, n);
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Reads the file at path (absolute and clean) after checking that it and its folders can be trusted.
Status readFile(const QString& path, bool rootOnly, const QString& top, AccountTable& table, QString& why) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT && AccountStore::provablyAbsent(path, &why)) return Status::Missing;
        if (why.isEmpty()) why = QStringLiteral("cannot look up %1: %2").arg(path, systemError(error));
        return Status::Unreadable;
    }
    Status found = checkFolders(parentOf(path), top, rootOnly, why);
    if (found != Status::Ok) return found;
    // A link: what it leads to must be as trustworthy.
    const QString real = realPath(path);
    if (real.isEmpty()) {
        why = QStringLiteral("cannot resolve %1: %2").arg(path, systemError(errno));
        return Status::Unreadable;
    }
    if (real != path) {
        found = checkFolders(parentOf(real), top, rootOnly, why);
        if (found != Status::Ok) return found;
    }
    const Descriptor fd(
        ::open(native(real).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) {
        why = QStringLiteral("cannot open %1: %2").arg(real, systemError(errno));
        return Status::Unreadable;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QStringLiteral("%1 is not a regular file").arg(real);
        return Status::Unreadable;
    }
    why = ownerProblem(real, st, rootOnly);
    if (!why.isEmpty()) return Status::Untrusted;
    QByteArray bytes;
    if (!readAll(fd.get(), bytes, maxFileBytes + 1)) {
        why = QStringLiteral("cannot read %1: %2").arg(real, systemError(errno));
        return Status::Unreadable;
    }
    if (bytes.size() > maxFileBytes || !isText(bytes)) {
        why = QStringLiteral("%1 is damaged (not a text file of accounts)").arg(real);
        return Status::Damaged;
    }
    const QSettings settings(real, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        why = QStringLiteral("%1 is damaged (not an INI file)").arg(real);
        return settings.status() == QSettings::AccessError ? Status::Unreadable : Status::Damaged;
    }
    const bool customer = readAccount(settings, Role::Customer, table.customer);
    const bool maker = readAccount(settings, Role::Maker, table.maker);
    if (!customer || !maker) {
        why = QStringLiteral("%1 is damaged (an entry is not a valid name or password hash)").arg(real);
        return Status::Damaged;
    }
    // What was read by name is the file that was checked (only a trusted writer can swap it meanwhile).
    struct stat now {};
    if (::stat(native(real).constData(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        why = QStringLiteral("%1 was replaced while it was read").arg(real);
        return Status::Unreadable;
    }
    return Status::Ok;
}

// A value as QSettings reads it back unchanged: bare where that is unambiguous, else quoted.
QByteArray iniValue(const QString& value) {
    const QString text = value.startsWith(u'@') ? u'@' + value : value; // "@@" reads as "@"
    bool bare = !text.isEmpty();
    for (const QChar ch : text) {
        const bool ascii = ch.unicode() < 0x80;
        if (ascii ? !(ch.isLetterOrNumber() || ch == u'_' || ch == u'-' || ch == u'.')
                  : !ch.isLetterOrNumber())
            bare = false;
    }
    if (bare) return text.toUtf8();
    QByteArray out = "\"";
    for (const char ch : text.toUtf8()) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + '"';
}

QByteArray iniText(const AccountTable& table) {
    QByteArray out;
    for (const Role r : {Role::Customer, Role::Maker}) {
        if (!out.isEmpty()) out += '\n';
        out += '[' + group(r).toLatin1() + "]\n";
        out += "name=" + iniValue(QString::fromStdString(table[r].name)) + '\n';
        if (!table[r].passwordHash.empty())
            out += "hash=" + iniValue(QString::fromStdString(table[r].passwordHash)) + '\n';
    }
    return out;
}

QByteArray temporaryName(const QByteArray& prefix) {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
    return name;
}

// Temporary files are named ".accounts.conf.XXXXXX" (as are those of earlier versions, and QSettings'
// ".lock" files beside them). Called under the lock, so none of them belongs to a live writer.
void removeDebris(int dir, const QByteArray& prefix) {
    const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) return;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.size() > prefix.size() && name.startsWith(prefix)) names << name;
    }
    ::closedir(listing);
    for (const QByteArray& name : names) {
        struct stat st {};
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(dir, name.constData(), 0);
    }
}

// Writers hold the lock for milliseconds (the password is hashed before). Anyone who can open the folder
// can lock it too, so a lock held much longer is refused rather than waited for without end.
bool lockFolder(int dir, QString& why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (::flock(dir, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why = systemError(errno);
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            why = QStringLiteral("another program has held the lock for 10 s");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Makes the missing folders of folder with the given mode, whatever the umask; the nearest folder that
// exists must be trusted.
bool makeFolders(const QString& folder, const QString& top, bool rootOnly, mode_t mode, QString& why) {
    QStringList missing;
    QString f = folder;
    struct stat st {};
    while (::lstat(native(f).constData(), &st) != 0) {
        if (errno != ENOENT || f == QLatin1String("/")) {
            why = QStringLiteral("cannot look up %1: %2").arg(f, systemError(errno));
            return false;
        }
        missing.prepend(f);
        f = parentOf(f);
    }
    if (missing.isEmpty()) return true;
    if (checkFolders(f, isUnder(f, top) ? top : f, rootOnly, why) != Status::Ok) return false;
    for (const QString& m : missing) {
        if (::mkdir(native(m).constData(), mode) != 0 && errno != EEXIST) {
            why = QStringLiteral("cannot create the folder %1: %2").arg(m, systemError(errno));
            return false;
        }
        if (::chmod(native(m).constData(), mode) != 0) {
            why = QStringLiteral("cannot set the mode of %1: %2").arg(m, systemError(errno));
            return false;
        }
    }
    return true;
}

} // namespace

AccountStore::AccountStore(QString path, Kind kind, QString trustedFrom)
    : m_path(absoluteClean(path))
    , m_kind(kind) {
    if (!trustedFrom.isEmpty()) {
        m_trustedFrom = absoluteClean(trustedFrom);
    } else if (kind == Kind::User && isUnder(m_path, absoluteClean(QDir::homePath()))) {
        m_trustedFrom = absoluteClean(QDir::homePath());
    } else {
        m_trustedFrom = QStringLiteral("/");
    }
}

QString AccountStore::systemPath() {
    return QStringLiteral("/etc/xdg/calvenor/accounts.conf");
}

QString AccountStore::userPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/calvenor/accounts.conf");
}

bool AccountStore::provablyAbsent(const QString& path, QString* problem) {
    const auto blocked = [&](const QString& why) {
        if (problem) *problem = why;
        return false;
    };
    if (problem) problem->clear();
    const QStringList parts = absoluteClean(path).split(u'/', Qt::SkipEmptyParts);
    QString prefix;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        prefix += u'/' + parts[i];
        struct stat st {};
        if (::lstat(native(prefix).constData(), &st) != 0) {
            if (errno == ENOENT) return true;
            return blocked(QStringLiteral("cannot look up %1: %2").arg(prefix, systemError(errno)));
        }
        if (i == parts.size() - 1) return false; // it is there
        if (S_ISLNK(st.st_mode) && ::stat(native(prefix).constData(), &st) != 0)
            return blocked(QStringLiteral("cannot follow the link %1: %2").arg(prefix, systemError(errno)));
        if (!S_ISDIR(st.st_mode)) return blocked(QStringLiteral("%1 is not a folder").arg(prefix));
    }
    return false;
}

AccountStore::ProgramAccounts AccountStore::programAccounts(const QString& systemFile,
                                                            const QString& systemTrustedFrom,
                                                            const QString& userFile) {
    ProgramAccounts found;
    QString blocked;
    if (!provablyAbsent(systemFile, &blocked)) {
        found.path = absoluteClean(systemFile);
        if (!blocked.isEmpty()) {
            found.status = Status::Unreadable;
            found.problem = blocked;
            return found;
        }
        found.table =
            AccountStore(systemFile, Kind::System, systemTrustedFrom).load(&found.status, &found.problem);
        if (found.status ==
            Status::Missing) { // gone since the lookup: the user's file is still not an option
            found.status = Status::Unreadable;
            found.problem = QStringLiteral("%1 vanished while it was read").arg(found.path);
        }
        return found;
    }
    const AccountStore user(userFile, Kind::User);
    found.path = user.path();
    found.table = user.load(&found.status, &found.problem);
    return found;
}

AccountStore::ProgramAccounts AccountStore::loadForProgram() {
    return programAccounts(systemPath(), QStringLiteral("/"), userPath());
}

AccountTable AccountStore::load(Status* status, QString* problem) const {
    AccountTable table;
    QString why;
    const Status found = readFile(m_path, m_kind == Kind::System, m_trustedFrom, table, why);
    if (found != Status::Ok) table = AccountTable();
    if (found == Status::Missing) why.clear();
    if (status) *status = found;
    if (problem) *problem = why;
    return table;
}

bool AccountStore::update(const std::function<bool(AccountTable&, QString*)>& change, QString* error) const {
    QString why;
    const auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const bool rootOnly = m_kind == Kind::System;
    const mode_t fileMode = m_kind == Kind::System ? 0644 : 0600;
    const mode_t folderMode = m_kind == Kind::System ? 0755 : 0700;
    const QString folder = parentOf(m_path);
    const QByteArray fileName = native(m_path.mid(m_path.lastIndexOf(u'/') + 1));
    const QByteArray temporaryPrefix = '.' + fileName + '.';

    if (!makeFolders(folder, m_trustedFrom, rootOnly, folderMode, why)) return fail(why);
    if (checkFolders(folder, m_trustedFrom, rootOnly, why) != Status::Ok) return fail(why);

    // Writers take turns on a lock on the folder itself: the file is replaced by a rename, so a lock on
    // it would not hold, and the folder needs no lock file.
    const Descriptor dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return fail(QStringLiteral("cannot open the folder %1: %2").arg(folder, systemError(errno)));
    if (!lockFolder(dir.get(), why)) return fail(QStringLiteral("cannot lock %1: %2").arg(folder, why));
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0)
        return fail(QStringLiteral("cannot look up %1: %2").arg(folder, systemError(errno)));
    why = ownerProblem(folder, st, rootOnly);
    if (!why.isEmpty()) return fail(why);
    removeDebris(dir.get(), temporaryPrefix);

    Status status;
    AccountTable table = load(&status, &why);
    if (status != Status::Ok && status != Status::Missing) return fail(why);
    if (!change(table, &why)) return fail(why);
    const QByteArray text = iniText(table);

    // The new file is written without a name where the file system allows (it cannot outlive the
    // process) and named only just before the rename; otherwise under a temporary name that the next
    // writer removes should this one be killed.
    QByteArray name;
    bool named = false;
    const auto fill = [&](int fd) {
        return ::fchmod(fd, fileMode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    };
    const auto cannotWrite = [&](int e) {
        if (named) ::unlinkat(dir.get(), name.constData(), 0);
        return fail(QStringLiteral("cannot write in %1: %2").arg(folder, systemError(e)));
    };
    Descriptor temporary;
#ifdef O_TMPFILE
    temporary.reset(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (temporary.get() >= 0) {
        if (!fill(temporary.get())) return cannotWrite(errno);
        // linkat by descriptor needs CAP_DAC_READ_SEARCH; through /proc it needs none.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temporary.get());
        for (int attempt = 0; attempt < 100 && !named; ++attempt) {
            name = temporaryName(temporaryPrefix);
            named = ::linkat(temporary.get(), "", dir.get(), name.constData(), AT_EMPTY_PATH) == 0 ||
                    (errno != EEXIST && ::linkat(AT_FDCWD, self.constData(), dir.get(), name.constData(),
                                                 AT_SYMLINK_FOLLOW) == 0);
            if (!named && errno != EEXIST) break;
        }
    }
#endif
    if (!named) {
        temporary.reset(-1);
        for (int attempt = 0; attempt < 100 && temporary.get() < 0; ++attempt) {
            name = temporaryName(temporaryPrefix);
            temporary.reset(::openat(dir.get(), name.constData(),
                                     O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (temporary.get() < 0 && errno != EEXIST) break;
        }
        if (temporary.get() < 0) return cannotWrite(errno);
        named = true;
        if (!fill(temporary.get())) return cannotWrite(errno);
    }
    if (::renameat(dir.get(), name.constData(), dir.get(), fileName.constData()) != 0) {
        const int e = errno;
        ::unlinkat(dir.get(), name.constData(), 0);
        return fail(QStringLiteral("cannot replace %1: %2").arg(m_path, systemError(e)));
    }
    ::fsync(dir.get());
    return true;
}

QString accountNameProblem(const QString& name) {
    const QList<uint> characters = name.toUcs4();
    if (characters.isEmpty()) return QStringLiteral("the name is empty");
    if (characters.size() > maxNameCharacters)
        return QStringLiteral("the name is longer than %1 characters").arg(maxNameCharacters);
    for (const uint ch : characters) {
        const QChar::Category c = QChar::category(ch);
        if (c == QChar::Other_Control || c == QChar::Other_Format || c == QChar::Other_Surrogate ||
            c == QChar::Other_NotAssigned || c == QChar::Other_PrivateUse ||
            ch == QChar::ReplacementCharacter)
            return QStringLiteral("the name contains a control or invalid character");
    }
    if (QChar::isSpace(characters.front()) || QChar::isSpace(characters.back()))
        return QStringLiteral("the name begins or ends with a space");
    return {};
}

} // namespace calvenor
