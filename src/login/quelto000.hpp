// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/message.hpp"
#include "login/accounts.hpp"
#include "login/loginpolicy.hpp"
#include "widgets/messagebox.hpp"

#include <QPixmap>
#include <QWidget>

class QAccessibleInterface;
class QLineEdit;
class QPushButton;

namespace calvenor {

// The login window: account and password boxes, OK and Cancel. It asks the login policy what an attempt
// means and signals the result; the application opens and closes the windows.
class quelto000 : public QWidget {
    Q_OBJECT
public:
    static constexpr int widthPx = 470, heightPx = 264; // 7050 × 3960 twips

    // The policy outlives the window (it keeps failedLogins from one visit to the next); the accounts are
    // those read when the window is loaded. Messages go to `messages` when given, otherwise to modal
    // message boxes.
    quelto000(LoginPolicy& policy, AccountTable accounts, MessageSink* messages = nullptr);
    ~quelto000() override;

signals:
    void openQuadraticRequested(); // customer logged in
    void openBothRequested();      // maker logged in
    void endProgramRequested();    // Cancel, or the fourth failed attempt
    void closing();                // the window is going away

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // OK: ask the policy what the attempt means.
    void logIn();
    // The password box's description as the focus reaches it: after a failed attempt, what the box
    // still holds and how to replace it, and how many attempts are left.
    void describePassword();
    void cancel();

    LoginPolicy& m_policy;
    AccountTable m_accounts;
    ui::MessageBoxSink m_boxes;
    MessageSink& m_messages;

    QLineEdit* m_account = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_passwordDescription; // its own, before any attempt
    QPixmap m_background; // at the device pixel ratio it was drawn for
};

// The login window as a screen reader sees it; a factory for QAccessible::installFactory.
QAccessibleInterface* loginWindowAccessible(const QString& className, QObject* object);

} // namespace calvenor
