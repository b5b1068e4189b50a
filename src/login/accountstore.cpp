#include "login/accountstore.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

bool syncToDisk(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString AccountStore::systemPath() {
    return QStringLiteral("/etc/xdg/calvenor/accounts.conf");
}

QString AccountStore::userPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/calvenor/accounts.conf");
}

QString AccountStore::programPath(const QString& systemFile, const QString& userFile) {
    return QFileInfo::exists(systemFile) ? systemFile : userFile;
}

AccountTable AccountStore::load(Status* status) const {
    AccountTable table;
    Status found = Status::Ok;
    QFile file(m_path);
    if (!QFileInfo::exists(m_path)) {
        found = Status::Missing;
    } else if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly)) {
        found = Status::Unreadable;
    } else if (file.size() > maxFileBytes || !isText(file.read(maxFileBytes + 1))) {
        found = Status::Damaged;
    } else {
        file.close();
        const QSettings settings(m_path, QSettings::IniFormat);
        if (settings.status() == QSettings::AccessError) {
            found = Status::Unreadable;
        } else if (settings.status() != QSettings::NoError) {
            found = Status::Damaged;
        } else {
            const bool customer = readAccount(settings, Role::Customer, table.customer);
            const bool maker = readAccount(settings, Role::Maker, table.maker);
            if (!customer || !maker) found = Status::Damaged;
        }
    }
    if (found != Status::Ok) table = AccountTable();
    if (status) *status = found;
    return table;
}

bool AccountStore::save(const AccountTable& table, QFileDevice::Permissions permissions,
                        QString* error) const {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo target(m_path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create the folder %1").arg(folder));
        // The folder is as readable as the file.
        QFileDevice::Permissions folderPermissions =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (permissions & QFileDevice::ReadGroup)
            folderPermissions |= QFileDevice::ReadGroup | QFileDevice::ExeGroup;
        if (permissions & QFileDevice::ReadOther)
            folderPermissions |= QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(folder, folderPermissions);
    }

    // Write a temporary file next to the target, give it its mode, then rename it over the target.
    QTemporaryFile temporary(folder + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX"));
    if (!temporary.open())
        return fail(QStringLiteral("cannot write in %1: %2").arg(folder, temporary.errorString()));
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    {
        QSettings settings(temporaryPath, QSettings::IniFormat);
        settings.clear();
        for (const Role r : {Role::Customer, Role::Maker}) {
            settings.setValue(group(r) + QLatin1String("/name"), QString::fromStdString(table[r].name));
            if (!table[r].passwordHash.empty())
                settings.setValue(group(r) + QLatin1String("/hash"),
                                  QString::fromStdString(table[r].passwordHash));
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return fail(QStringLiteral("cannot write %1").arg(temporaryPath));
    }
    if (!QFile::setPermissions(temporaryPath, permissions))
        return fail(QStringLiteral("cannot set the permissions of %1").arg(temporaryPath));
    if (!syncToDisk(temporaryPath, O_RDONLY))
        return fail(QStringLiteral("cannot write %1: %2").arg(temporaryPath, systemError(errno)));
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(QStringLiteral("cannot replace %1: %2").arg(m_path, systemError(errno)));
    temporary.setAutoRemove(false);
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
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
