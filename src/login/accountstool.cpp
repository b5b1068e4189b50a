// SPDX-License-Identifier: GPL-3.0-or-later
// calvenor-accounts: sets the password (and optionally the name) of a login account.
//
//   calvenor-accounts [--user] [--file PATH] set customer|maker [--name NAME] [--password-stdin]
//
// Without --user it writes the system file (as root, mode 0644: the program runs as the user who logs in
// and must read it; it holds only Argon2id hashes, and only root may change it); with --user the per-user
// file (mode 0600). Folders it makes get 0755 or 0700, whatever the umask. --file PATH writes PATH
// instead, with the mode --user selects; it is meant for tests and for staging a file before installing
// it (without --user, PATH and its folder must be root's, as the system file's are).
//
// A file, or a folder above it, that someone else could change (not owned by root, or by the user for the
// per-user file; or writable by group or others) is refused, as the program refuses it. Writers take turns
// on a lock on the file's folder and replace the file atomically. The password is read from the terminal
// without echo, twice, or with --password-stdin as one line of standard input (at most 4096 bytes); never
// from the command line.

#include "login/accounts.hpp"
#include "login/accountstore.hpp"
#include "login/password.hpp"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

using namespace calvenor;

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
// The longest password line read (the passwords themselves have 3 or 4 letters).
constexpr std::size_t maxLineBytes = 4096;

void say(const QString& text) {
    std::fprintf(stderr, "calvenor-accounts: %s\n", qPrintable(text));
}

int usageError(const QString& text) {
    say(text);
    say(QStringLiteral(
        "usage: calvenor-accounts [--user] set customer|maker [--name NAME] [--password-stdin]"));
    return exitUsage;
}

// A line typed or piped in, wiped when it goes.
class Secret {
public:
    Secret() = default;
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { sodium_memzero(m_bytes.data(), m_bytes.size()); }

    std::string_view view() const { return {m_bytes.data(), m_size}; }

    enum class Read { Line, Empty, TooLong, Error };
    // One line from fd without its line end; reads byte by byte so that nothing is left in a buffer.
    // Stops at the first byte past the limit, so endless input without a line end is refused at once.
    Read readLine(int fd) {
        m_size = 0;
        bool any = false;
        for (;;) {
            char ch;
            const ssize_t n = ::read(fd, &ch, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Read::Error;
            if (n == 0 || ch == '\n') break;
            any = true;
            if (m_size == m_bytes.size()) return Read::TooLong;
            m_bytes[m_size++] = ch;
            ch = 0;
        }
        if (m_size > 0 && m_bytes[m_size - 1] == '\r') m_bytes[--m_size] = 0;
        return any || m_size > 0 ? Read::Line : Read::Empty;
    }

private:
    std::array<char, maxLineBytes> m_bytes{};
    std::size_t m_size = 0;
};

// Terminal echo off while a password is typed; restored on the way out, also after Ctrl-C.
termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

void restoreTerminal() {
    if (g_echoOff) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
        g_echoOff = 0;
    }
}

extern "C" void onSignal(int sig) {
    restoreTerminal();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

class EchoOff {
public:
    EchoOff() {
        if (::tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0) return;
        for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            ::signal(sig, onSignal);
        termios quiet = g_savedTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        g_echoOff = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() { restoreTerminal(); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
};

QString formProblem(Role role, std::string_view password) {
    const QString need =
        QStringLiteral("the %1 password must be exactly %2 lower-case ASCII letters (a-z)")
            .arg(role == Role::Customer ? QStringLiteral("customer") : QStringLiteral("maker"))
            .arg(passwordLength(role));
    switch (checkPasswordForm(role, password)) {
    case PasswordForm::Valid:
        return {};
    case PasswordForm::Empty:
        return need + QStringLiteral("; the password is empty");
    case PasswordForm::WrongLength:
        return need + QStringLiteral("; the one given has %1").arg(password.size());
    case PasswordForm::UpperCase:
        return need + QStringLiteral("; the one given has an upper-case letter");
    case PasswordForm::NotLetter:
        return need + QStringLiteral("; the one given has a character that is not a letter a-z");
    }
    return need;
}

// Reads the password into secret; says why and returns false when there is none to use.
bool readPassword(Role role, bool fromStdin, Secret& secret) {
    if (fromStdin) {
        switch (secret.readLine(STDIN_FILENO)) {
        case Secret::Read::Line:
            break;
        case Secret::Read::Empty:
            say(QStringLiteral("no password on standard input"));
            return false;
        case Secret::Read::TooLong:
            say(QStringLiteral("the password line is longer than %1 bytes; nothing was changed")
                    .arg(maxLineBytes));
            return false;
        case Secret::Read::Error:
            say(QStringLiteral("cannot read standard input"));
            return false;
        }
        const QString problem = formProblem(role, secret.view());
        if (!problem.isEmpty()) say(problem);
        return problem.isEmpty();
    }

    if (!::isatty(STDIN_FILENO)) {
        say(QStringLiteral("standard input is not a terminal; give the password on standard input with "
                           "--password-stdin"));
        return false;
    }
    const QByteArray role8 = role == Role::Customer ? "customer" : "maker";
    EchoOff quiet;
    std::fprintf(stderr, "Password of the %s account (%zu lower-case letters): ", role8.constData(),
                 passwordLength(role));
    std::fflush(stderr);
    if (secret.readLine(STDIN_FILENO) != Secret::Read::Line) {
        say(QStringLiteral("no password typed"));
        return false;
    }
    const QString problem = formProblem(role, secret.view());
    if (!problem.isEmpty()) {
        say(problem);
        return false;
    }
    std::fprintf(stderr, "Type it again: ");
    std::fflush(stderr);
    Secret again;
    if (again.readLine(STDIN_FILENO) != Secret::Read::Line || again.view() != secret.view()) {
        say(QStringLiteral("the two passwords differ; nothing was changed"));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("calvenor-accounts"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sets the password of a Calvenor login account: customer (3 lower-case letters) or maker (4).\n"
        "The password is read from the terminal, or with --password-stdin from standard input."));
    const QCommandLineOption userOption(
        QStringLiteral("user"), QStringLiteral("Write the per-user file instead of the system file."));
    const QCommandLineOption fileOption(QStringLiteral("file"),
                                        QStringLiteral("Write this file instead (for tests and staging)."),
                                        QStringLiteral("PATH"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Set the account's name too."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption stdinOption(QStringLiteral("password-stdin"),
                                         QStringLiteral("Read the password as one line of standard input."));
    parser.addOptions({userOption, fileOption, nameOption, stdinOption});
    const QCommandLineOption helpOption = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("set"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("account"), QStringLiteral("customer or maker."));

    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() > 2)
        return usageError(
            QStringLiteral("too many arguments (a password is never taken from the command line)"));
    if (args.size() < 2 || args[0] != QLatin1String("set"))
        return usageError(QStringLiteral("expected: set customer|maker"));
    std::optional<Role> role;
    if (args[1] == QLatin1String("customer"))
        role = Role::Customer;
    else if (args[1] == QLatin1String("maker"))
        role = Role::Maker;
    else
        return usageError(QStringLiteral("unknown account '%1'; it is customer or maker").arg(args[1]));

    const bool user = parser.isSet(userOption);
    const bool staged = parser.isSet(fileOption);
    const QString path = staged ? QFileInfo(parser.value(fileOption)).absoluteFilePath()
                                : (user ? AccountStore::userPath() : AccountStore::systemPath());
    // A staged file: only its own folder is checked, the one the file is replaced in.
    const AccountStore store(path, user ? AccountStore::Kind::User : AccountStore::Kind::System,
                             staged ? QFileInfo(path).absolutePath() : QString());

    if (parser.isSet(nameOption)) {
        const QString problem = accountNameProblem(parser.value(nameOption));
        if (!problem.isEmpty()) {
            say(QStringLiteral("cannot use that name: %1").arg(problem));
            return exitFailure;
        }
    }
    const Role other = *role == Role::Customer ? Role::Maker : Role::Customer;
    const auto nameTaken = [&](const AccountTable& table) {
        if (!parser.isSet(nameOption) || parser.value(nameOption).toStdString() != table[other].name)
            return QString();
        return QStringLiteral("the %1 account is already named \"%2\"; the two accounts need different names")
            .arg(other == Role::Customer ? QStringLiteral("customer") : QStringLiteral("maker"),
                 parser.value(nameOption));
    };
    const QString asRoot = user || staged ? QString() : QStringLiteral(" (run as root, or use --user)");

    // Checked before the password is asked for, and again under the lock when the file is written.
    AccountStore::Status status;
    QString problem;
    const AccountTable before = store.load(&status, &problem);
    switch (status) {
    case AccountStore::Status::Ok:
    case AccountStore::Status::Missing:
        break;
    case AccountStore::Status::Unreadable:
        say(problem + asRoot);
        return exitFailure;
    case AccountStore::Status::Untrusted:
        say(problem + QStringLiteral("; refusing to use it, nothing was changed"));
        return exitFailure;
    case AccountStore::Status::Damaged:
        say(problem + QStringLiteral("; remove it and set both passwords again"));
        return exitFailure;
    }
    if (const QString taken = nameTaken(before); !taken.isEmpty()) {
        say(taken);
        return exitFailure;
    }

    Secret password;
    if (!readPassword(*role, parser.isSet(stdinOption), password)) return exitFailure;
    const std::optional<std::string> hash = hashPassword(password.view());
    if (!hash) {
        say(QStringLiteral("cannot hash the password (out of memory?)"));
        return exitFailure;
    }

    std::string name;
    QString error;
    bool replaced = false;
    const bool written = store.update(
        [&](AccountTable& table, QString* why) {
            if (const QString taken = nameTaken(table); !taken.isEmpty()) {
                *why = taken;
                return false;
            }
            Account& account = table[*role];
            account.passwordHash = *hash;
            if (parser.isSet(nameOption)) account.name = parser.value(nameOption).toStdString();
            name = account.name;
            return true;
        },
        &error, &replaced);
    if (!written) {
        say(error + (replaced ? QString() : QStringLiteral("; nothing was changed") + asRoot));
        return exitFailure;
    }
    say(QStringLiteral("set the password of the %1 account \"%2\" in %3")
            .arg(args[1], QString::fromStdString(name), store.path()));
    if (user && !staged && !AccountStore::provablyAbsent(AccountStore::systemPath()))
        say(QStringLiteral("note: %1 exists, so the program reads that file and not this one")
                .arg(AccountStore::systemPath()));
    return 0;
}
