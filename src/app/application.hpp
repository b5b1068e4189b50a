// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/solvermenu.hpp"
#include "login/accountstore.hpp"
#include "login/loginpolicy.hpp"

#include <QObject>

#include <array>
#include <functional>

class QWidget;

namespace calvenor {

class Form1;
class Form2;
class quelto000;

enum class WindowKind { Quadratic, Cubic, Login };

// What the login window works with besides the failure count; tests make checks cheap and record messages.
struct LoginSetup {
    // Read each time the window is loaded; default: the accounts file.
    std::function<AccountStore::ProgramAccounts()> accounts;
    HashLimits limits = HashLimits::interactive();
    MessageSink* messages = nullptr; // default: message boxes
};

// Owns the program's windows, at most one of each kind: creates them on first use, carries out every
// switch between them, and ends the program when the last one is closed.
class Application : public QObject {
    Q_OBJECT
public:
    // `quit` ends the program; by default it leaves the event loop.
    explicit Application(std::function<void()> quit = {}, LoginSetup login = {});
    ~Application() override;

    // Opens the quadratic window.
    void start();

    // The window of a kind, created and loaded on first use.
    QWidget* window(WindowKind kind);
    bool isLoaded(WindowKind kind) const { return slot(kind) != nullptr; }
    Form1* form1() const;
    Form2* form2() const;
    quelto000* login() const;

    // Makes a window visible, loading it if needed.
    void open(WindowKind kind);
    // Unloads a window; when none is left the program ends.
    void close(WindowKind kind);
    // Every window goes at once and the program ends.
    void endProgram();

private:
    QWidget* slot(WindowKind kind) const { return m_windows[static_cast<std::size_t>(kind)]; }
    QWidget*& slot(WindowKind kind) { return m_windows[static_cast<std::size_t>(kind)]; }
    QWidget* create(WindowKind kind);
    void menuChosen(WindowKind owner, MenuChoice choice);
    // A window has gone: forget it, and end the program when it was the last.
    void unloaded(WindowKind kind);

    std::function<void()> m_quit;
    LoginSetup m_login;
    LoginPolicy m_loginPolicy; // failedLogins lasts as long as the program
    std::array<QWidget*, 3> m_windows{};
    bool m_ending = false;
};

} // namespace calvenor
