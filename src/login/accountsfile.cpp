// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountsfile.hpp"

#include <QList>
#include <QStringDecoder>

#include <optional>

namespace calvenor {

namespace {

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

// UTF-8 text without NUL or other control characters than tab and line ends.
bool isText(QByteArrayView bytes) {
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

// --- Reading ---

// A value as the writers write it, unescaped: "..." with \" and \\ inside (this program and QSettings
// for a value with ',', ';' or '='), or bare with the same two escapes (QSettings otherwise); a leading
// "@" is doubled by both. Nothing for anything else: another escape, a list, a value QSettings reads as
// another type.
std::optional<QString> valueOf(QByteArrayView v) {
    const bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    if (quoted) v = v.sliced(1, v.size() - 2);
    QByteArray text;
    for (qsizetype i = 0; i < v.size(); ++i) {
        char ch = v[i];
        if (ch == '\\') {
            if (++i == v.size() || (v[i] != '"' && v[i] != '\\')) return std::nullopt;
            ch = v[i];
        } else if (ch == '"' || (!quoted && (ch == ',' || ch == ';' || ch == '='))) {
            return std::nullopt;
        }
        text += ch;
    }
    if (text.startsWith('@')) {
        if (!text.startsWith("@@")) return std::nullopt;
        text.remove(0, 1);
    }
    return QString::fromUtf8(text);
}

// The lines of one group's entries.
struct Entries {
    std::optional<QByteArrayView> name, hash;
};

// Splits the file into the two groups' entries: lines ending in LF, each empty, "[customer]",
// "[maker]", or name=... or hash=... inside a group; no group or entry twice. False for anything else.
bool splitGroups(QByteArrayView data, Entries& customer, Entries& maker) {
    if (!data.isEmpty() && !data.endsWith('\n')) return false;
    Entries* current = nullptr;
    bool customerSeen = false, makerSeen = false;
    for (qsizetype pos = 0; pos < data.size();) {
        const qsizetype end = data.indexOf('\n', pos);
        const QByteArrayView line = data.sliced(pos, end - pos);
        pos = end + 1;
        if (line.isEmpty()) continue;
        if (line == "[customer]" || line == "[maker]") {
            bool& seen = line == "[maker]" ? makerSeen : customerSeen;
            if (seen) return false;
            seen = true;
            current = line == "[maker]" ? &maker : &customer;
            continue;
        }
        const bool name = line.startsWith("name="), hash = line.startsWith("hash=");
        if (!current || !(name || hash)) return false;
        std::optional<QByteArrayView>& entry = name ? current->name : current->hash;
        if (entry) return false;
        entry = line.sliced(5);
    }
    return true;
}

bool readAccount(const Entries& entries, Account& account) {
    if (entries.name) {
        const std::optional<QString> name = valueOf(*entries.name);
        if (!name || !accountNameProblem(*name).isEmpty()) return false;
        account.name = name->toStdString();
    }
    if (entries.hash) {
        const std::optional<QString> hash = valueOf(*entries.hash);
        if (!hash || !looksLikeHash(*hash)) return false;
        account.passwordHash = hash->toStdString();
    }
    return true;
}

// --- Writing ---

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

} // namespace

AccountsText readAccountsText(QByteArrayView bytes, AccountTable& table) {
    if (bytes.size() > maxAccountsFileBytes || !isText(bytes)) return AccountsText::NotText;
    Entries customer, maker;
    if (!splitGroups(bytes, customer, maker)) return AccountsText::OtherLine;
    AccountTable read = table;
    if (!readAccount(customer, read.customer) || !readAccount(maker, read.maker))
        return AccountsText::BadEntry;
    table = read;
    return AccountsText::Ok;
}

QByteArray writeAccountsText(const AccountTable& table) {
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
