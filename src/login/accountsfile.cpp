// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/accountsfile.hpp"

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QVariant>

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

// --- Reading, step for step as QSettings reads INI files ---

bool isIniSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The next line from pos: it starts at the first byte that is not a space and ends at a line end or
// ';' outside quotes; a backslash carries the byte after it (and a CR LF or LF CR pair); a ';' at the
// start makes the rest of the physical line a comment. equals: the first '=' outside quotes, or -1.
bool nextLine(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < size && isIniSpace(data[start]))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && equals == -1) equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char next = data[i++];
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isIniSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    return length > 0;
}

// A group or key name: UTF-8 with %XX and %UXXXX escapes, '\' for '/'.
QString unescapedKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1), digits = wide ? 4 : 2;
        bool ok = first + digits <= size;
        const ushort code = ok ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

void chopTrailingSpaces(QString& text, qsizetype limit) {
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

int octalDigit(char ch) {
    return ch >= '0' && ch <= '7' ? ch - '0' : -1;
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A value: spaces around it dropped, quoted parts kept as they are, C escapes, and ',' outside quotes
// making it a list. Returns the text, or nothing for a list.
std::optional<QString> unescapedValue(QByteArrayView value) {
    static constexpr char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype size = value.size();
    QString text;
    bool list = false, inQuotes = false, quoted = false;
    bool chop = true; // trailing spaces go, except after an escape that the value ends in
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    // A numeric escape's digits (at most as many as there are): the value is kept in 16 bits.
    const auto numeric = [&](char16_t code, int (*digit)(char), int shift) {
        for (int d; i < size && (d = digit(value[i])) != -1; ++i)
            code = char16_t((code << shift) + d);
        text += QChar(code);
    };
    QStringDecoder utf8(QStringDecoder::Utf8);
    skipSpaces();
    qsizetype chopLimit = 0;
    while (i < size) {
        const char ch = value[i];
        if (ch == '\\') {
            if (++i >= size) {
                chop = false;
                break;
            }
            const char e = value[i++];
            bool simple = false;
            for (const auto& pair : escapes)
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            if (simple) {
            } else if (e == 'x' && i >= size) {
                chop = false;
                break;
            } else if (e == 'x' && hexDigit(value[i]) != -1) {
                numeric(0, hexDigit, 4);
            } else if (octalDigit(e) != -1) {
                numeric(char16_t(octalDigit(e)), octalDigit, 3);
            } else if ((e == '\n' || e == '\r') && i < size && (value[i] == '\n' || value[i] == '\r') &&
                       value[i] != e) {
                ++i; // a continued line
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // One more item of a list: what it is does not matter, only that it is a list.
            list = true;
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < size && value[j] != '\\' && value[j] != '"' && value[j] != ',')
                ++j;
            text += utf8(value.sliced(i, j - i));
            i = j;
        }
    }
    if (list) return std::nullopt;
    if (chop && !quoted) chopTrailingSpaces(text, chopLimit);
    return text;
}

// The string a value stands for, or nothing where QSettings reads another type: byte arrays, variants
// that hold no string, rectangles, sizes, points, @Invalid(). "@@" stands for "@", @String(x) for x.
std::optional<QString> stringOf(const QString& s) {
    if (!s.startsWith(u'@')) return s;
    if (s.endsWith(u')')) {
        // The fields QSettings finds between the parentheses: one at each space and at each ')'.
        const auto fields = [&](qsizetype open) {
            return s.sliced(open + 1).count(u' ') + s.sliced(open + 1).count(u')');
        };
        if (s.startsWith(QLatin1String("@ByteArray("))) return std::nullopt;
        if (s.startsWith(QLatin1String("@String("))) return s.sliced(8).chopped(1);
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = s.at(1) == u'D';
            QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant v;
            stream >> v;
            if (v.typeId() == QMetaType::QString) return v.toString();
            return std::nullopt;
        }
        if ((s.startsWith(QLatin1String("@Rect(")) && fields(5) == 4) ||
            (s.startsWith(QLatin1String("@Size(")) && fields(5) == 2) ||
            (s.startsWith(QLatin1String("@Point(")) && fields(6) == 2) || s == QLatin1String("@Invalid()"))
            return std::nullopt;
    }
    if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
    return s;
}

// The entries of one group as QSettings reads the group's lines: key=value, the last of a key counting.
struct Entries {
    std::optional<QString> name, hash;
    bool nameThere = false, hashThere = false;
};

void readGroup(QByteArrayView data, Entries& entries) {
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    while (nextLine(data, pos, start, length, equals)) {
        if (equals == -1) continue; // a comment, or a line QSettings skips
        const QString key = unescapedKey(data.sliced(start, equals - start).trimmed());
        const bool name = key == QLatin1String("name"), hash = key == QLatin1String("hash");
        if (!name && !hash) continue;
        const QByteArrayView raw = data.sliced(equals + 1, start + length - equals - 1);
        std::optional<QString> text = unescapedValue(raw);
        if (text) text = stringOf(*text);
        (name ? entries.name : entries.hash) = text;
        (name ? entries.nameThere : entries.hashThere) = true;
    }
}

// The lines of each of the two groups (a group that comes twice is read as one), as QSettings splits
// the file; false where a group header lacks its ']'.
bool splitGroups(QByteArrayView data, QByteArray& customer, QByteArray& maker) {
    if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);
    bool ok = true;
    QByteArray* current = nullptr; // the group being read, when it is one of the two
    qsizetype groupStart = 0, pos = 0, start = 0, length = 0, equals = -1;
    const auto flush = [&](qsizetype end) {
        if (!current) return;
        if (!current->isEmpty()) current->append('\n');
        current->append(data.sliced(groupStart, end - groupStart));
    };
    while (nextLine(data, pos, start, length, equals)) {
        const QByteArrayView line = data.sliced(start, length);
        if (!line.startsWith('[')) continue;
        flush(start);
        qsizetype close = line.indexOf(']');
        if (close < 0) {
            ok = false;
            close = length;
        }
        const QByteArrayView header = line.first(close).sliced(1).trimmed();
        const bool general = header.compare("general", Qt::CaseInsensitive) == 0 ||
                             header.compare("%general", Qt::CaseInsensitive) == 0;
        const QString name = general ? QString() : unescapedKey(header);
        current = name == group(Role::Customer) ? &customer : name == group(Role::Maker) ? &maker : nullptr;
        groupStart = pos;
    }
    flush(start);
    return ok;
}

bool readAccount(const Entries& entries, Account& account) {
    if (entries.nameThere) {
        if (!entries.name || !accountNameProblem(*entries.name).isEmpty()) return false;
        account.name = entries.name->toStdString();
    }
    if (entries.hashThere) {
        if (!entries.hash || !looksLikeHash(*entries.hash)) return false;
        account.passwordHash = entries.hash->toStdString();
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
    QByteArray customerLines, makerLines;
    if (!splitGroups(bytes, customerLines, makerLines)) return AccountsText::NotIni;
    Entries customer, maker;
    readGroup(customerLines, customer);
    readGroup(makerLines, maker);
    const bool customerOk = readAccount(customer, table.customer);
    const bool makerOk = readAccount(maker, table.maker);
    return customerOk && makerOk ? AccountsText::Ok : AccountsText::BadEntry;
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
