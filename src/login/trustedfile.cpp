// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/trustedfile.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>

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

// Reads and replaces files whose owner and mode, together with those of the folders above them,
// are acceptable under a Trust rule. Reading checks the folders by the given and the resolved
// path, opens the file, then judges owner and mode on the open descriptor before taking bytes from
// it. Writing needs a successful LockedFolder::lock first: it leaves the open, locked folder in
// m_dir, and replace works relative to that descriptor, renaming a finished file over the old one.
// Failures to read, lock or replace come back as a status or false, with one line of text for the
// caller.
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Works on the text alone: "/etc/app" gives "/etc", and "/etc" gives "/" because its only slash is
// at 0. "/" is its own parent, so loops that climb must stop there themselves.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString realPath(const QString& path) {
    char* real = ::realpath(native(path).constData(), nullptr);
    // An empty result means failure; callers that report it take the reason from errno.
    if (!real) return {};
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
}

// Owns one file descriptor and closes it on every way out of a function; -1 means it holds none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor number a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd) {
        // Nothing is closed when the object is empty, so errno from a failed open passed in as fd
        // is still intact afterwards; replace relies on that.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Who may own the file and its folders: root, and for a per-user file also the user.
QString ownerProblem(const QString& what, const struct stat& st, bool rootOnly) {
    const uid_t me = ::geteuid();
    // Root is accepted in both modes; the effective user only when rootOnly is false.
    if (st.st_uid != 0 && (rootOnly || st.st_uid != me))
        return QStringLiteral("%1 is owned by uid %2, not by root%3")
            .arg(what, QString::number(st.st_uid),
                 rootOnly || me == 0 ? QString() : QStringLiteral(" or uid %1").arg(me));
    // One of the two write bits is enough: mode 0775 has the group bit 0020 set and is refused,
    // while 0755 passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 is writable by group or others (mode %2)")
            .arg(what, QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0'));
    return {};
}

// Checks the folders from folder up to top (both included; up to "/" where folder is not under top), by
// the path given and by the real path where links lead elsewhere.
TrustedRead checkFolders(const QString& folder, const QString& top, bool rootOnly, QString& why) {
    // Climbs from f to stop, judging each folder before comparing it with stop, so stop itself is
    // checked too. stat follows links, so a linked folder is judged by its target.
    const auto walk = [&](QString f, const QString& stop) {
        for (;;) {
            struct stat st {};
            if (::stat(native(f).constData(), &st) != 0) {
                why = QStringLiteral("cannot look up %1: %2").arg(f, systemError(errno));
                return TrustedRead::Unreadable;
            }
            if (!S_ISDIR(st.st_mode)) {
                why = QStringLiteral("%1 is not a folder").arg(f);
                return TrustedRead::Unreadable;
            }
            why = ownerProblem(f, st, rootOnly);
            if (!why.isEmpty()) return TrustedRead::Untrusted;
            if (f == stop || f == QLatin1String("/")) return TrustedRead::Ok;
            f = parentOf(f);
        }
    };
    // A top that is not above the folder would never be met on the climb, so the walk then goes to
    // "/".
    const TrustedRead given = walk(folder, isUnder(folder, top) ? top : QStringLiteral("/"));
    if (given != TrustedRead::Ok) return given;
    const QString real = realPath(folder);
    if (real.isEmpty()) {
        why = QStringLiteral("cannot resolve %1: %2").arg(folder, systemError(errno));
        return TrustedRead::Unreadable;
    }
    // Without links both paths are the same, and a second walk would repeat the first.
    if (real == folder) return TrustedRead::Ok;
    // top may itself contain links, so it is resolved before being compared with the resolved
    // folder; if that fails, the walk goes to "/".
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
    // The last block can overshoot: with a limit of 10000, two full blocks give 16384 bytes, which
    // are cut to 10000. A longer file is shortened, not refused.
    if (bytes.size() > limit) bytes.truncate(limit);
    return true;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    // write may take only part of the bytes, so each round continues from done.
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

QByteArray temporaryName(const QByteArray& prefix) {
    // The array ends in a NUL, hence sizeof letters - 1: 62 characters, with indexes 0 to 61.
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
    return name;
}

// Temporary files are named ".accounts.conf.XXXXXX" (as are those of earlier versions, and QSettings'
// ".lock" files beside them). Called under the lock, so none of them belongs to a live writer; what
// cannot be removed now is tried again by the next writer.
void removeDebris(int dir, const QByteArray& prefix) {
    // closedir closes the descriptor it was given, so the listing gets its own. Opening "." anew
    // also keeps it apart from the open folder that carries the lock.
    const int copy = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) return;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return;
    }
    // Names are gathered first, because removing entries while readdir is still running may change
    // what it returns.
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.size() > prefix.size() && name.startsWith(prefix)) names << name;
    }
    ::closedir(listing);
    for (const QByteArray& name : names) {
        // Links are not followed: a link is removed itself and its target left alone. Folders with
        // a matching name stay.
        struct stat st {};
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(dir, name.constData(), 0);
    }
}

// Writers hold the lock for milliseconds (the password is hashed before). Anyone who can open the folder
// can lock it too, so a lock held much longer is refused rather than waited for without end.
bool lockFolder(int dir, QString& why) {
    // A steady clock keeps the 10 s right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (::flock(dir, LOCK_EX | LOCK_NB) == 0) return true;
        // EWOULDBLOCK means another holder and EINTR a signal; both lead to another try after 5
        // ms. Other errors would not go away by waiting.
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
    // Climbs to the nearest existing entry. With only /home/u present, /home/u/a/b leaves f at
    // /home/u and missing as /home/u/a, /home/u/a/b; prepending puts the outer folder first, as
    // mkdir needs. lstat makes a dangling link count as existing.
    while (::lstat(native(f).constData(), &st) != 0) {
        if (errno != ENOENT || f == QLatin1String("/")) {
            why = QStringLiteral("cannot look up %1: %2").arg(f, systemError(errno));
            return false;
        }
        missing.prepend(f);
        f = parentOf(f);
    }
    // Nothing is checked in this case; lock runs checkFolders on the whole path right afterwards.
    if (missing.isEmpty()) return true;
    // When f lies above top, because top itself is missing, f serves as its own stop and is the
    // only folder judged here.
    if (checkFolders(f, isUnder(f, top) ? top : f, rootOnly, why) != TrustedRead::Ok) return false;
    for (const QString& m : missing) {
        // EEXIST is accepted because another writer may have made the folder since the lookup.
        if (::mkdir(native(m).constData(), mode) != 0 && errno != EEXIST) {
            why = QStringLiteral("cannot create the folder %1: %2").arg(m, systemError(errno));
            return false;
        }
        // mkdir applies the umask: 0755 under umask 077 would give 0700. chmod sets the full mode.
        if (::chmod(native(m).constData(), mode) != 0) {
            why = QStringLiteral("cannot set the mode of %1: %2").arg(m, systemError(errno));
            return false;
        }
    }
    return true;
}

} // namespace

// Resolves "." and ".." in the text without looking at links: "/a/./b/../c" becomes "/a/c".
QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isUnder(const QString& path, const QString& folder) {
    // The added slash keeps "/home/ab" from counting as under "/home/a". A folder counts as under
    // itself.
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + u'/');
}

bool provablyAbsent(const QString& path, QString* problem) {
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
            // Each earlier part was found to be a folder, so ENOENT here concerns this part alone
            // and proves absence.
            if (errno == ENOENT) return true;
            return blocked(QStringLiteral("cannot look up %1: %2").arg(prefix, systemError(errno)));
        }
        if (i == parts.size() - 1) return false; // it is there
        // stat overwrites st, so the folder test below judges what the link leads to.
        if (S_ISLNK(st.st_mode) && ::stat(native(prefix).constData(), &st) != 0)
            return blocked(QStringLiteral("cannot follow the link %1: %2").arg(prefix, systemError(errno)));
        if (!S_ISDIR(st.st_mode)) return blocked(QStringLiteral("%1 is not a folder").arg(prefix));
    }
    // Reached only for "/", which has no parts and exists.
    return false;
}

TrustedBytes readTrusted(const QString& path, const Trust& trust, qint64 limit) {
    TrustedBytes found;
    QString& why = found.problem;
    // Every return goes through here, so bytes from a failed read never reach the caller.
    const auto done = [&](TrustedRead status) {
        found.status = status;
        if (status != TrustedRead::Ok) found.bytes.clear();
        return found;
    };
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) {
        // Saved because provablyAbsent makes lookups of its own, which change errno.
        const int error = errno;
        // ENOENT alone is not proof: if /etc/app is a dangling link, looking up /etc/app/x gives
        // it too. provablyAbsent then reports the link, and the result is Unreadable, not Missing.
        if (error == ENOENT && provablyAbsent(path, &why)) return done(TrustedRead::Missing);
        if (why.isEmpty()) why = QStringLiteral("cannot look up %1: %2").arg(path, systemError(error));
        return done(TrustedRead::Unreadable);
    }
    if (const TrustedRead folders = checkFolders(parentOf(path), trust.top, trust.rootOnly, why);
        folders != TrustedRead::Ok)
        return done(folders);
    // A link: what it leads to must be as trustworthy.
    const QString real = realPath(path);
    if (real.isEmpty()) {
        why = QStringLiteral("cannot resolve %1: %2").arg(path, systemError(errno));
        return done(TrustedRead::Unreadable);
    }
    found.path = real;
    if (real != path) {
        if (const TrustedRead folders = checkFolders(parentOf(real), trust.top, trust.rootOnly, why);
            folders != TrustedRead::Ok)
            return done(folders);
    }
    // O_NONBLOCK keeps a FIFO from stalling the open until a writer appears; O_NOFOLLOW fails if
    // the last part has become a link since it was resolved.
    const Descriptor fd(
        ::open(native(real).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) {
        why = QStringLiteral("cannot open %1: %2").arg(real, systemError(errno));
        return done(TrustedRead::Unreadable);
    }
    // Asked of the descriptor, so the answer holds for the file being read even if the path now
    // names another.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QStringLiteral("%1 is not a regular file").arg(real);
        return done(TrustedRead::Unreadable);
    }
    why = ownerProblem(real, st, trust.rootOnly);
    if (!why.isEmpty()) return done(TrustedRead::Untrusted);
    if (!readAll(fd.get(), found.bytes, limit)) {
        why = QStringLiteral("cannot read %1: %2").arg(real, systemError(errno));
        return done(TrustedRead::Unreadable);
    }
    return done(TrustedRead::Ok);
}

LockedFolder::~LockedFolder() {
    if (m_dir >= 0) ::close(m_dir); // and with it the lock
}

bool LockedFolder::lock(const QString& file, const Trust& trust, mode_t folderMode, QString& why) {
    m_file = file;
    m_folder = parentOf(file);
    // For "/etc/app/a.conf" the folder is "/etc/app" and the name "a.conf"; the later calls
    // combine this name with m_dir.
    m_name = native(file.mid(file.lastIndexOf(u'/') + 1));
    if (!makeFolders(m_folder, trust.top, trust.rootOnly, folderMode, why)) return false;
    // makeFolders looked at the nearest existing folder at most; this covers the path up to top,
    // new folders included.
    if (checkFolders(m_folder, trust.top, trust.rootOnly, why) != TrustedRead::Ok) return false;

    // Writers take turns on a lock on the folder itself: the file is replaced by a rename, so a lock on
    // it would not hold, and the folder needs no lock file.
    m_dir = ::open(native(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dir < 0) {
        why = QStringLiteral("cannot open the folder %1: %2").arg(m_folder, systemError(errno));
        return false;
    }
    QString lockProblem;
    if (!lockFolder(m_dir, lockProblem)) {
        why = QStringLiteral("cannot lock %1: %2").arg(m_folder, lockProblem);
        return false;
    }
    // The path was checked before the open and the wait for the lock, so owner and mode are judged
    // again on the folder actually held.
    struct stat st {};
    if (::fstat(m_dir, &st) != 0) {
        why = QStringLiteral("cannot look up %1: %2").arg(m_folder, systemError(errno));
        return false;
    }
    why = ownerProblem(m_folder, st, trust.rootOnly);
    if (!why.isEmpty()) return false;
    removeDebris(m_dir, '.' + m_name + '.');
    return true;
}

LockedFolder::Replaced LockedFolder::replace(const QByteArray& bytes, mode_t fileMode, QString& why) {
    const QByteArray temporaryPrefix = '.' + m_name + '.';
    // The new file is written without a name where the file system allows (it cannot outlive the
    // process) and named only just before the rename; otherwise under a temporary name that the next
    // writer removes should this one be killed.
    QByteArray name;
    // True while the temporary file has an entry in the folder that a failure must remove.
    bool named = false;
    // Stops at the first failure and leaves its errno for the message. Syncing before the rename
    // keeps a crash from leaving the final name on incomplete data.
    const auto fill = [&](int fd) {
        return ::fchmod(fd, fileMode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    };
    // The error is passed by value because unlinkat may overwrite errno.
    const auto cannotWrite = [&](int e) {
        if (named) ::unlinkat(m_dir, name.constData(), 0); // else the next writer removes it
        why = QStringLiteral("cannot write in %1: %2").arg(m_folder, systemError(e));
        return Replaced::No;
    };
    Descriptor temporary;
#ifdef O_TMPFILE
    // If this open fails, for instance where the file system lacks O_TMPFILE, the named way below
    // is taken.
    temporary.reset(::openat(m_dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (temporary.get() >= 0) {
        // A failed write ends the attempt without trying the named way; the unnamed file vanishes
        // when its descriptor closes.
        if (!fill(temporary.get())) return cannotWrite(errno);
        // linkat by descriptor needs CAP_DAC_READ_SEARCH; through /proc it needs none.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(temporary.get());
        // linkat does not overwrite an existing entry, so the file first gets a spare name and the
        // rename does the replacing. Only EEXIST is worth another random name; other errors leave
        // the loop for the named way.
        for (int attempt = 0; attempt < 100 && !named; ++attempt) {
            name = temporaryName(temporaryPrefix);
            named = ::linkat(temporary.get(), "", m_dir, name.constData(), AT_EMPTY_PATH) == 0 ||
                    (errno != EEXIST &&
                     ::linkat(AT_FDCWD, self.constData(), m_dir, name.constData(), AT_SYMLINK_FOLLOW) == 0);
            if (!named && errno != EEXIST) break;
        }
    }
#endif
    if (!named) {
        // Drops the unnamed file, if there was one; its content is written afresh below.
        temporary.reset(-1);
        for (int attempt = 0; attempt < 100 && temporary.get() < 0; ++attempt) {
            name = temporaryName(temporaryPrefix);
            // O_EXCL ensures that the file is new and not an entry someone else placed under this
            // name.
            temporary.reset(::openat(m_dir, name.constData(),
                                     O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (temporary.get() < 0 && errno != EEXIST) break;
        }
        if (temporary.get() < 0) return cannotWrite(errno);
        // Set before filling, so that a failed write removes the entry.
        named = true;
        if (!fill(temporary.get())) return cannotWrite(errno);
    }
    // Both names are in the same folder, so the rename is atomic: a reader opens either the whole
    // old file or the whole new one.
    if (::renameat(m_dir, name.constData(), m_dir, m_name.constData()) != 0) {
        const int e = errno;
        ::unlinkat(m_dir, name.constData(), 0); // else the next writer removes it
        why = QStringLiteral("cannot replace %1: %2").arg(m_file, systemError(e));
        return Replaced::No;
    }
    // The rename is durable once the folder is synced.
    if (::fsync(m_dir) != 0) {
        why = QStringLiteral("replaced %1, but cannot sync the folder %2, so the change might not outlive a "
                             "crash: %3")
                  .arg(m_file, m_folder, systemError(errno));
        // The old content is already gone at this point, so a caller must not treat this like No.
        return Replaced::NotSynced;
    }
    return Replaced::Yes;
}

} // namespace calvenor
