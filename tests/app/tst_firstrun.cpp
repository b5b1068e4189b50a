// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "login/password.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "support/recordingsink.hpp"
#include "support/settle.hpp"
#include "widgets/look.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace calvenor;
using calvenor::test::RecordingSink;
using calvenor::test::settle;

namespace {

// Standard error goes to a temporary file while it lives.
class CapturedStderr {
public:
    // Redirects at descriptor level, so output that bypasses the C stream is caught too. The flush
    // comes first, so that text still buffered goes to the real standard error and not into the
    // file. If the file cannot be opened, QVERIFY returns early with m_saved still -1, and
    // restore() then has nothing to undo.
    CapturedStderr() {
        QVERIFY(m_file.open());
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    // Ends the capture before reading: restore() flushes what is still buffered into the file. The
    // seek is needed because the writes left the file position at the end. Anything printed after
    // this call goes to the real standard error.
    QString text() {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    // Runs from text() and again from the destructor; setting m_saved to -1 makes the second call
    // do nothing. The flush has to come before dup2, or buffered text would miss the file.
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// What someone who starts the program before setting the accounts is told, and that the window is unchanged.
class TestFirstRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void loginWindowSaysHowToSetAccounts_data();
    void loginWindowSaysHowToSetAccounts();
};

void TestFirstRun::loginWindowSaysHowToSetAccounts_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("refused"); // why the accounts file was refused, if it was
    QTest::addColumn<QString>("told");    // what stands in the one line on standard error
    const QString howTo = QStringLiteral("calvenor-accounts set customer|maker");
    // clang-format off
    QTest::newRow("no account") << QString() << QString() << QString() << howTo;
    QTest::newRow("customer only") << QStringLiteral("abc") << QString() << QString() << QString();
    QTest::newRow("maker only") << QString() << QStringLiteral("wxyz") << QString() << QString();
    QTest::newRow("both") << QStringLiteral("abc") << QStringLiteral("wxyz") << QString() << QString();
    // A refused file is told as such, once; setting passwords would not help until it is put right.
    const QString problem = QStringLiteral("/etc/xdg/calvenor/accounts.conf is writable by others");
    QTest::newRow("refused file") << QString() << QString() << problem << QStringLiteral("every login fails: ") + problem;
    // clang-format on
}

void TestFirstRun::loginWindowSaysHowToSetAccounts() {
    QFETCH(QString, customer);
    QFETCH(QString, maker);
    QFETCH(QString, refused);
    QFETCH(QString, told);
    AccountTable table;
    // An empty column leaves that account without a hash. The minimum limits match those given to
    // LoginSetup below.
    if (!customer.isEmpty())
        table.customer.passwordHash = *hashPassword(customer.toStdString(), HashLimits::minimum());
    if (!maker.isEmpty())
        table.maker.passwordHash = *hashPassword(maker.toStdString(), HashLimits::minimum());
    int quits = 0;
    RecordingSink sink;
    AccountStore::ProgramAccounts file;
    file.table = table;
    file.problem = refused;
    // The lambda copies `file`, so the table and the problem must be filled in before this line.
    // The sink is passed by address and is declared earlier, so it outlives the application.
    Application app([&] { ++quits; }, LoginSetup{[file] { return file; }, HashLimits::minimum(), &sink});
    app.start();

    // Capturing begins after start(), so the text holds what opening the login window prints and
    // nothing from start-up.
    CapturedStderr captured;
    app.window(WindowKind::Quadratic)->findChild<QAction*>(QStringLiteral("quelto111"))->trigger();
    settle();
    const QString said = captured.text();
    QVERIFY(app.login() && app.login()->isVisible());
    if (!told.isEmpty()) {
        // One newline in total, together with the prefix and the newline at the end, means exactly
        // one complete line.
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.startsWith(QLatin1String("calvenor: ")) && said.endsWith(QLatin1Char('\n')),
                 qPrintable(said));
        QVERIFY2(said.contains(told), qPrintable(said));
        if (!refused.isEmpty())
            QVERIFY2(!said.contains(QLatin1String("calvenor-accounts")), qPrintable(said));
    } else {
        QCOMPARE(said, QString());
    }

    // The window works as ever: a wrong password is the first failure of the run.
    app.login()->findChild<QLineEdit*>(QStringLiteral("quelto04"))->setText(QStringLiteral("customer"));
    // "xyz" is neither "abc" nor "wxyz", so the login fails in each row, with or without accounts.
    app.login()->findChild<QLineEdit*>(QStringLiteral("quelto05"))->setText(QStringLiteral("xyz"));
    QTest::mouseClick(app.login()->findChild<QPushButton*>(QStringLiteral("quelto06")), Qt::LeftButton);
    QCOMPARE(sink.shown, std::vector<Message>{Message::LoginFailed});
    QVERIFY(app.login()->isVisible());
    QCOMPARE(quits, 0);
}

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
