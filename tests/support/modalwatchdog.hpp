// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace calvenor::test {

// Keeps a modal dialog from hanging a test. A test answers a message box from a timer callback; when an
// assertion fails there before the box is closed, or a box opens that no callback answers, exec() would
// wait for ever. While the watchdog lives it looks at the active modal widget every 20 ms and closes one
// that is still open once the running test has failed, or after `patienceMs`; the second case fails the
// test with the dialog's title and text.
class ModalWatchdog : public QObject {
public:
    using Report = std::function<void(const QString& why)>;

    explicit ModalWatchdog(int patienceMs = 2000, Report report = failTest)
        : m_patienceMs(patienceMs)
        , m_report(std::move(report)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::check);
        m_timer.start(20);
    }

    // Dialogs closed so far.
    int closed() const { return m_closed; }

private:
    static void failTest(const QString& why) {
        if (!QTest::currentTestFailed()) QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }

    static QString describe(QWidget* dialog) {
        QString text =
            QStringLiteral("a modal %1 \"%2\"")
                .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text += QStringLiteral(": ") + box->text();
        return text;
    }

    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            m_seen = nullptr;
            return;
        }
        if (modal != m_seen) {
            m_seen = modal;
            m_open.start();
        }
        const bool failed = QTest::currentTestFailed();
        if (!failed && m_open.elapsed() < m_patienceMs) return;
        if (!failed)
            m_report(describe(modal) + QStringLiteral(" was left open for %1 ms").arg(m_open.elapsed()));
        ++m_closed;
        m_seen = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_open;
    int m_patienceMs;
    Report m_report;
    int m_closed = 0;
};

} // namespace calvenor::test
