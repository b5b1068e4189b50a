// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/startup.hpp"
#include "common/message.hpp"
#include "widgets/look.hpp"
#include "widgets/messagebox.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace calvenor;

// Qt's own texts come in Chinese like the windows' whatever the locale.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ui::installLook();
        installAccessibility();
        QVERIFY2(installQtTranslation(), "Qt's zh_CN translation was not found");
    }

    void messageBoxButtonReadsOk();
    void textBoxMenuIsChinese();
};

void StartupTest::messageBoxButtonReadsOk() {
    QString button;
    int boxes = 0;
    // Reads and dismisses whatever message box is up; the message shows a modal box and waits for it.
    QTimer dismiss;
    dismiss.setInterval(10);
    connect(&dismiss, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            const QList<QAbstractButton*> buttons = box->buttons();
            button = buttons.size() == 1 ? buttons.front()->text() : QStringLiteral("%1 buttons").arg(buttons.size());
            box->accept();
        }
    });
    dismiss.start();
    ui::MessageBoxSink(nullptr, "message").show(Message::QuadraticLeadingZero);
    QCOMPARE(boxes, 1);
    QCOMPARE(button, QStringLiteral("确定"));
}

// The login boxes' context menu: undo (Qt's translation writes 撤消), redo, cut, copy, paste, delete and select
// all, without access keys and shortcuts.
void StartupTest::textBoxMenuIsChinese() {
    QLineEdit box;
    box.setText(QStringLiteral("quelto"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\t.*$")));
    QCOMPARE(texts, (QStringList{QStringLiteral("撤消"), QStringLiteral("重做"), QStringLiteral("剪切"),
                                 QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("删除"),
                                 QStringLiteral("全选")}));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
