// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.hpp"

#include "cubic/form2.hpp"
#include "login/accountstore.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace calvenor {

// Keeps one pointer per window kind and carries out every switch through these slots. Opening
// fills an empty slot through create, which connects the window's signals back to this object;
// closing only asks the window to close, and its closing signal then empties the slot. The quit
// function runs when the last slot empties, or directly from endProgram, and m_ending keeps the
// first path from running during teardown.
Application::Application(std::function<void()> quit, LoginSetup login)
    : m_quit(quit ? std::move(quit) : [] { QCoreApplication::exit(0); })
    , m_login(std::move(login))
    , m_loginPolicy(m_login.limits) {
    // create calls this without a check, and calling an empty std::function throws.
    if (!m_login.accounts) m_login.accounts = &AccountStore::loadForProgram;
}

Application::~Application() {
    m_ending = true;
    // The exchange empties the slot before the delete runs, so a closing signal sent meanwhile
    // finds null in unloaded and stops there.
    for (QWidget*& w : m_windows)
        delete std::exchange(w, nullptr);
}

// The cast holds because create puts only a Form1 in this slot; null stays null while it is not
// loaded.
Form1* Application::form1() const {
    return static_cast<Form1*>(slot(WindowKind::Quadratic));
}
Form2* Application::form2() const {
    return static_cast<Form2*>(slot(WindowKind::Cubic));
}
quelto000* Application::login() const {
    return static_cast<quelto000*>(slot(WindowKind::Login));
}

void Application::start() {
    open(WindowKind::Quadratic);
}

QWidget* Application::create(WindowKind kind) {
    switch (kind) {
    case WindowKind::Quadratic: {
        auto* w = new Form1;
        connect(w, &Form1::menuChosen, this, [this](MenuChoice c) { menuChosen(WindowKind::Quadratic, c); });
        connect(w, &Form1::closing, this, [this] { unloaded(WindowKind::Quadratic); });
        return w;
    }
    case WindowKind::Cubic: {
        auto* w = new Form2;
        connect(w, &Form2::menuChosen, this, [this](MenuChoice c) { menuChosen(WindowKind::Cubic, c); });
        connect(w, &Form2::closing, this, [this] { unloaded(WindowKind::Cubic); });
        return w;
    }
    case WindowKind::Login: {
        AccountStore::ProgramAccounts found = m_login.accounts();
        AccountTable& accounts = found.table;
        // The window is as always; whoever started the program from a terminal learns, in one line, why
        // logins fail: a file that was refused, or no password set.
        if (!found.problem.isEmpty())
            std::fprintf(stderr, "calvenor: every login fails: %s\n", qPrintable(found.problem));
        else if (accounts.customer.passwordHash.empty() && accounts.maker.passwordHash.empty())
            std::fputs("calvenor: no login account has a password, so every login fails; set them with "
                       "calvenor-accounts set customer|maker (as root; --user for yourself only)\n",
                       stderr);
        // Moves the table out, so the password checks above have to come first.
        auto* w = new quelto000(m_loginPolicy, std::move(accounts), m_login.messages);
        connect(w, &quelto000::openQuadraticRequested, this, [this] {
            // With login as the only window, closing it first would empty the last slot and quit.
            open(WindowKind::Quadratic);
            close(WindowKind::Login);
        });
        connect(w, &quelto000::openBothRequested, this, [this] {
            open(WindowKind::Quadratic);
            open(WindowKind::Cubic);
            close(WindowKind::Login);
        });
        connect(w, &quelto000::endProgramRequested, this, &Application::endProgram);
        connect(w, &quelto000::closing, this, [this] { unloaded(WindowKind::Login); });
        return w;
    }
    }
    return nullptr;
}

QWidget* Application::window(WindowKind kind) {
    // A reference, so the new window is stored in the slot itself.
    QWidget*& w = slot(kind);
    if (!w) w = create(kind);
    return w;
}

void Application::open(WindowKind kind) {
    QWidget* w = window(kind);
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void Application::close(WindowKind kind) {
    if (QWidget* w = slot(kind)) w->close(); // its closing signal unloads it
}

void Application::unloaded(WindowKind kind) {
    QWidget*& w = slot(kind);
    if (!w) return;
    w->hide();
    // The window is still emitting its closing signal here, so deletion waits for the event loop.
    w->deleteLater();
    w = nullptr;
    // With two windows loaded, the first to close leaves one non-null slot and the program runs
    // on; the second leaves none and quits.
    if (!m_ending && std::all_of(m_windows.begin(), m_windows.end(), [](QWidget* x) { return !x; })) m_quit();
}

void Application::endProgram() {
    m_ending = true;
    for (QWidget*& w : m_windows)
        if (w) {
            w->hide();
            // Deferred because the request can come from a signal of one of these windows.
            std::exchange(w, nullptr)->deleteLater();
        }
    m_quit();
}

void Application::menuChosen(WindowKind owner, MenuChoice choice) {
    // Every switch opens the target before it closes the window that owns the menu.
    switch (choice) {
    case MenuChoice::Login:
        open(WindowKind::Login);
        // If login is not loaded after opening, the owner stays, as closing it could end the
        // program.
        if (isLoaded(WindowKind::Login)) close(owner);
        break;
    case MenuChoice::Quadratic:
        open(WindowKind::Quadratic);
        close(owner);
        break;
    case MenuChoice::Cubic:
        open(WindowKind::Cubic);
        close(owner);
        break;
    case MenuChoice::Close:
        endProgram();
        break;
    }
}

} // namespace calvenor
