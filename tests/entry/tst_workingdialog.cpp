// SPDX-License-Identifier: GPL-3.0-or-later
// 解题过程: the context-menu item of the solver windows' fields and the dialog it opens.
#include "app/accessibility.hpp"
#include "cubic/form2.hpp"
#include "quadratic/form1.hpp"
#include "support/modalwatchdog.hpp"
#include "support/popups.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"
#include "widgets/look.hpp"
#include "widgets/textdialog.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace calvenor;
using calvenor::test::RecordingSink;

namespace {

// A solver window with `coefficients` typed and, unless `enter` is false, Enter pressed.
struct Window {
    RecordingSink sink;
    std::unique_ptr<SolverForm> form;
    SolverModel* model = nullptr;

    Window(bool cubic, const QStringList& coefficients, bool enter = true) {
        if (cubic) {
            auto* w = new Form2(&sink);
            model = &w->model();
            form.reset(w);
        } else {
            auto* w = new Form1(&sink);
            model = &w->model();
            form.reset(w);
        }
        form->show();
        for (int i = 0; i < coefficients.size(); ++i)
            test::type(model->editor(), i, coefficients[i].toStdString());
        if (enter) model->enter();
        form->mirror();
    }
    QLabel* field(const QString& name) const { return form->findChild<QLabel*>(name); }
};

// Runs `inspect` on the dialog once it is open (from a timer, as the dialog runs its own event loop).
void whenDialogOpens(std::function<void(ui::TextDialog*)> inspect) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        auto* dialog = qobject_cast<ui::TextDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        inspect(dialog);
    });
    poll->start(5);
}

} // namespace

class TestWorkingDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void menuItem_data();
    void menuItem();
    void dialog();
    void closeKeys_data();
    void closeKeys();
};

// The item is in every coefficient and result field's menu, offered only once an Enter has solved.
void TestWorkingDialog::menuItem_data() {
    QTest::addColumn<bool>("cubic");
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("items");
    const QStringList result{"复制", "复制精确值", "复制全部结果", "解题过程"};
    const QStringList quadratic{"1", "-3", "2"}, cubic{"1", "-6", "11", "-6"};
    QTest::newRow("quadratic, typing")
        << false << quadratic << false << "s2" << QStringList{"复制", "[解题过程]"};
    QTest::newRow("quadratic, a = 0")
        << false << QStringList{"", "1", "2"} << true << "s1" << QStringList{"复制", "[解题过程]"};
    QTest::newRow("quadratic, coefficient")
        << false << quadratic << true << "s3" << QStringList{"复制", "解题过程"};
    QTest::newRow("quadratic, result") << false << quadratic << true << "s5" << result;
    QTest::newRow("quadratic, 虚根") << false << QStringList{"1", "1", "1"} << true << "s4" << result;
    QTest::newRow("cubic, typing") << true << cubic << false << "s27"
                                   << QStringList{"复制", "[复制精确值]", "复制全部结果", "[解题过程]"};
    QTest::newRow("cubic, a = 0") << true << QStringList{"0", "1", "2", "3"} << true << "s24"
                                  << QStringList{"复制", "[解题过程]"};
    QTest::newRow("cubic, coefficient") << true << cubic << true << "s21" << QStringList{"复制", "解题过程"};
    QTest::newRow("cubic, result") << true << cubic << true << "s26" << result;
}

void TestWorkingDialog::menuItem() {
    QFETCH(bool, cubic);
    QFETCH(QStringList, coefficients);
    QFETCH(bool, enter);
    QFETCH(QString, field);
    QFETCH(QStringList, items);
    Window w(cubic, coefficients, enter);
    QCOMPARE(test::chooseFromContextMenu(w.field(field), QPoint(5, 5), QString()), items);
}

// The dialog: its title, the steps as read-only selectable text with the focus and the Text interface,
// centred over the window; 复制 copies the steps as they are shown; 确定 closes it, the focus back.
void TestWorkingDialog::dialog() {
    Window w(false, {"1", "-3", "1"});
    const QString steps = QString::fromStdString(w.model->working());
    QVERIFY(steps.startsWith("方程：X²-3X+1=0\n"));
    QVERIFY(steps.contains("\nX1=(3+√5)/2≈2.61803398874989\n"));
    w.form->activateWindow();
    QLabel* x1 = w.field("s4");
    x1->setFocus();
    QGuiApplication::clipboard()->setText("(unchanged)");
    test::ModalWatchdog watchdog;
    bool inspected = false;
    whenDialogOpens([&](ui::TextDialog* dialog) {
        inspected = true;
        QCOMPARE(dialog->windowTitle(), QString("Calvenor"));
        QVERIFY(dialog->isModal());
        QPlainTextEdit* view = dialog->view();
        QCOMPARE(view->toPlainText(), steps);
        QVERIFY(view->isReadOnly());
        QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByMouse);
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(view->font().family(), ui::songFont(12).family());
        QCOMPARE(dialog->palette(), w.form->palette());
        QCOMPARE(dialog->okButton()->text(), QString("确定"));
        QCOMPARE(dialog->copyButton()->text(), QString("复制"));
        // Centred to the pixel that halving an odd size leaves.
        QTRY_VERIFY((dialog->frameGeometry().center() - w.form->frameGeometry().center()).manhattanLength() <=
                    2);

        QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), QString("解题过程"));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(view);
        QVERIFY(text);
        QCOMPARE(text->role(), QAccessible::EditableText);
        QVERIFY(text->state().readOnly);
        QVERIFY(text->state().focused);
        QCOMPARE(text->text(QAccessible::Name), QString("解题过程"));
        QVERIFY(text->textInterface());
        QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()), steps);
        // Read line by line: the second line from the caret at its start.
        int start = 0, end = 0;
        const int second = static_cast<int>(steps.indexOf('\n')) + 1;
        QCOMPARE(
            text->textInterface()->textAtOffset(second, QAccessible::LineBoundary, &start, &end).trimmed(),
            QString("a=1，b=-3，c=1"));

        QTest::mouseClick(dialog->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), steps);
        // The copy is said to a screen reader on the control that has the focus.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Description).trimmed(),
                 QString("已复制解题过程"));
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QCOMPARE(test::chooseFromContextMenu(x1, QPoint(5, 5), "解题过程"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QVERIFY(inspected);
    QCOMPARE(watchdog.closed(), 0);
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY(x1->hasFocus());
}

void TestWorkingDialog::closeKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// Either key closes the dialog from the text, where the focus is; nothing else is done.
void TestWorkingDialog::closeKeys() {
    QFETCH(int, key);
    Window w(true, {"1", "0", "0", "-2"});
    QGuiApplication::clipboard()->setText("(unchanged)");
    test::ModalWatchdog watchdog;
    bool closed = false;
    whenDialogOpens([&](ui::TextDialog* dialog) {
        QTRY_VERIFY(dialog->view()->hasFocus());
        QTest::keyClick(dialog->view(), Qt::Key(key));
        closed = !dialog->isVisible();
    });
    test::chooseFromContextMenu(w.field("s25"), QPoint(5, 5), "解题过程");
    QVERIFY(closed);
    QCOMPARE(watchdog.closed(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("(unchanged)"));
}

QTEST_MAIN(TestWorkingDialog)
#include "tst_workingdialog.moc"
