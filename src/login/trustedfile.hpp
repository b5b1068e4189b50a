// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace calvenor {

// Files trusted as OpenSSH trusts its key files: the file and every folder above it, up to top, are owned
// by root (or, unless rootOnly, by the user) and are not writable by group or others.
struct Trust {
    bool rootOnly = true;
    QString top = QStringLiteral("/"); // the highest folder checked; "/" where the file is not under it
};

enum class TrustedRead {
    Ok,
    Missing,    // provably no such file
    Unreadable, // there, but cannot be read or looked up, or is not a regular file
    Untrusted,  // the file or a folder above it has the wrong owner or is writable by group or others
};

struct TrustedBytes {
    TrustedRead status = TrustedRead::Missing;
    QByteArray bytes;
    QString path;    // the file read, links resolved
    QString problem; // one line; empty for Ok and Missing
};
// Reads at most limit bytes of the file at path (absolute and clean) through the descriptor whose owner
// and mode were checked, after checking its folders (and, for a link, those of what it leads to).
TrustedBytes readTrusted(const QString& path, const Trust& trust, qint64 limit);

// Whether nothing exists at path: every folder on the way was searched and the last lookup found
// nothing. False with problem set when the lookup was blocked (no permission, a loop, a dangling link,
// a file where a folder should be).
bool provablyAbsent(const QString& path, QString* problem = nullptr);

QString absoluteClean(const QString& path);
bool isUnder(const QString& path, const QString& folder);

// The folder of a file, created where missing, checked and locked: every writer of the file takes the
// lock, so they take turns. The lock goes with the object.
class LockedFolder {
public:
    LockedFolder() = default;
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // Creates the missing folders of file's folder with folderMode (the nearest one that exists must be
    // trusted), checks the folders, locks the folder and removes what killed writers left in it.
    bool lock(const QString& file, const Trust& trust, mode_t folderMode, QString& why);

    enum class Replaced { Yes, No, NotSynced };
    // Replaces the file with bytes (mode fileMode) by a rename, after syncing them. NotSynced: the new
    // file is in place, but the folder could not be synced, so it might not outlive a crash.
    Replaced replace(const QByteArray& bytes, mode_t fileMode, QString& why);

private:
    int m_dir = -1;
    QString m_folder;
    QString m_file;
    QByteArray m_name; // the file's name in the folder
};

} // namespace calvenor
