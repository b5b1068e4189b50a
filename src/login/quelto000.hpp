#pragma once

#include "common/message.hpp"
#include "login/accounts.hpp"
#include "login/loginpolicy.hpp"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calvenor {

// The login window: account and password boxes, OK and Cancel. It asks the login policy what an attempt
// means and signals the result; the application opens and closes the windows.
class quelto000 : public QWidget {
    Q_OBJECT
public:
    static constexpr int widthPx = 470, heightPx = 264; // 7050 × 3960 twips

    // policy outlives the window (it keeps failedLogins across visits); accounts are read when the
    // window is loaded.
    quelto000(LoginPolicy& policy, AccountTable accounts, QWidget* parent = nullptr);
    ~quelto000() override;

    // Where failure messages go (message boxes by default).
    void setMessageSink(MessageSink& messages) { m_messages = &messages; }

signals:
    void openQuadraticRequested(); // customer logged in
    void openBothRequested();      // maker logged in
    void endProgramRequested();    // Cancel, or the fourth failed attempt

protected:
    void showEvent(QShowEvent* event) override;

private:
    void quelto06Click();
    void quelto07Click();

    LoginPolicy& m_policy;
    AccountTable m_accounts;
    std::unique_ptr<MessageSink> m_messageBoxes;
    MessageSink* m_messages;

    QLineEdit* m_quelto04 = nullptr;
    QLineEdit* m_quelto05 = nullptr;
    QPushButton* m_quelto06 = nullptr;
    QPushButton* m_quelto07 = nullptr;
    QLabel* m_label1 = nullptr;
};

} // namespace calvenor
