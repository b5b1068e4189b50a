// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "quadratic/form1.hpp"
#include "support/modalwatchdog.hpp"
#include "support/popups.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"
#include "support/typing.hpp"
#include "widgets/look.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace calvenor;
using calvenor::test::RecordingSink;

namespace {

// The keypad buttons share the object name Command1 and are told apart by their dynamic property
// index, so the search goes through all of them. Returns null when no button carries the index.
QPushButton* key(QWidget* w, int index) {
    for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("Command1")))
        if (b->property("index").toInt() == index) return b;
    return nullptr;
}

// Presses at the widget's centre, where Qt Test clicks when no position is given. The name must
// belong to a child of w, as the search result is used unchecked.
void click(QWidget* w, const char* name) {
    QTest::mouseClick(w->findChild<QWidget*>(name), Qt::LeftButton);
}

QString text(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(name)->text();
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once for each row of the slot with the
// same name and _data. Each call builds its own Form1, so no field text, selection or width
// carries over. A Form1 given a RecordingSink has its messages collected in sink.shown; messageBox
// builds one without a sink to get the real box.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so each Form1 below is built with the look and the
    // accessibility support already installed.
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void geometry_data();
    void geometry();
    void clientSize();
    void keypadArray();
    void typeAndSolve();
    void messageBox();
    void toggle();
    void selectionColours();
    void exactForms();
    void copyMenus_data();
    void copyMenus();

private:
    test::ModalWatchdog m_watchdog; // a box left open fails the test instead of hanging it
};

// Each row pairs an object name with a rectangle as left, top, width and height. The edges line
// up: Enter ends at 192 + 185 = 377, as do the right arrow and minus at 336 + 41.
void TestForm1::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("title") << "Label6" << QRect(120, 0, 185, 25);
    QTest::newRow("a") << "s1" << QRect(24, 32, 73, 33);
    QTest::newRow("b") << "s2" << QRect(144, 32, 73, 33);
    QTest::newRow("c") << "s3" << QRect(264, 32, 73, 33);
    QTest::newRow("X1") << "s4" << QRect(80, 88, 105, 33);
    QTest::newRow("X2") << "s5" << QRect(272, 88, 113, 33);
    QTest::newRow("input line") << "s6" << QRect(96, 144, 289, 33);
    QTest::newRow("input caption") << "Label8" << QRect(24, 152, 81, 25);
    QTest::newRow("AC") << "CAC" << QRect(40, 192, 65, 41);
    QTest::newRow("right arrow") << "CRight" << QRect(40, 336, 65, 41);
    QTest::newRow("minus") << "C2" << QRect(248, 336, 49, 41);
    QTest::newRow("Enter") << "CEnter" << QRect(312, 192, 73, 185);
    QTest::newRow("toggle") << "c11" << QRect(400, 56, 25, 273);
    QTest::newRow("maker") << "Label3" << QRect(296, 392, 137, 25);
}

// The form is never shown here, so the positions must be right as soon as the constructor returns.
void TestForm1::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Form1 w;
    QWidget* control = w.client()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void TestForm1::clientSize() {
    Form1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The narrow client area ends where its outermost controls do: the toggle at 400 + 25 = 425
    // across and the bottom label at 392 + 25 = 417 down.
    QCOMPARE(w.client()->size(), QSize(425, 417));
    QCOMPARE(w.windowTitle(), "Calvenor");
    QVERIFY(w.client()->findChild<QLabel*>("Label6")->font().bold());
    QCOMPARE(w.client()->findChild<QLabel*>("Label6")->text(), "解一元二次方程");
}

void TestForm1::keypadArray() {
    Form1 w;
    // The position in this string is the button's index, so digit 0 has index 9 and the decimal
    // point index 10.
    const QString captions = "1234567890.";
    for (int i = 0; i < 11; ++i) {
        QPushButton* b = key(&w, i);
        QVERIFY(b);
        QCOMPARE(b->text(), QString(captions[i]));
    }
    QCOMPARE(key(&w, 0)->geometry().topLeft(), QPoint(120, 192));
    QCOMPARE(key(&w, 10)->geometry().topLeft(), QPoint(184, 336));
}

// Solves x² - 3x + 2 = 0 with mouse clicks alone; the larger root, 2, belongs in X1.
void TestForm1::typeAndSolve() {
    RecordingSink sink;
    Form1 w(&sink);
    // No field is clicked first, because a is selected in a new form.
    QTest::mouseClick(key(&w, 0), Qt::LeftButton); // a = 1
    click(&w, "s2");
    click(&w, "C2");
    QTest::mouseClick(key(&w, 2), Qt::LeftButton); // b = -3
    click(&w, "CRight");
    QTest::mouseClick(key(&w, 1), Qt::LeftButton); // c = 2
    // The input line repeats the selected field, which is c after the arrow moved on from b.
    QCOMPARE(text(&w, "s6"), "2");
    click(&w, "CEnter");
    QCOMPARE(text(&w, "s4"), "2");
    QCOMPARE(text(&w, "s5"), "1");
    click(&w, "CRight");
    QCOMPARE(text(&w, "s6"), "2"); // X1 selected, its text in the input line
    click(&w, "CAC");
    QCOMPARE(text(&w, "s1"), "");
    QCOMPARE(text(&w, "s4"), "");
    QVERIFY(sink.shown.empty());
}

void TestForm1::messageBox() {
    Form1 w;
    w.show();
    QString title, body;
    // The timer must be set before the click, because the click does not return while the modal
    // box is open. It fires in the box's own event loop, reads the box and presses OK, which lets
    // the click finish. A failed check here leaves only the lambda.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        body = box->text();
        QCOMPARE(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    click(&w, "CEnter"); // a empty
    QCOMPARE(title, "Calvenor");
    QCOMPARE(body, "二次项系数不能为0");
    QCOMPARE(text(&w, "s1"), "");
}

void TestForm1::toggle() {
    Form1 w;
    w.show();
    QWidget* c11 = w.client()->findChild<QWidget*>("c11");
    // The caption is broken into lines to fit the narrow button, so the line breaks are removed
    // before comparing.
    const auto caption = [c11] { return static_cast<QPushButton*>(c11)->text().remove(QLatin1Char('\n')); };
    QCOMPARE(caption(), "函数图象→");
    QTest::mouseClick(c11, Qt::LeftButton);
    // The wide client area takes in the graph panel, which starts at 432 and is 393 wide, ending
    // at 825.
    QCOMPARE(w.client()->width(), 830);
    QCOMPARE(caption(), "函数图象←");
    QTest::mouseClick(c11, Qt::LeftButton);
    QCOMPARE(w.client()->width(), 425);
    QCOMPARE(caption(), "函数图象→");
    // Screen readers hear no arrow: the expanded state says it.
    QCOMPARE(c11->accessibleName(), "函数图象");
}

void TestForm1::selectionColours() {
    Form1 w;
    // Labels are painted with the Window role of their own palette, so that role tells the
    // selected field, yellow, from the others.
    const auto back = [&](const char* name) {
        return w.client()->findChild<QLabel*>(name)->palette().color(QPalette::Window);
    };
    QCOMPARE(back("s1"), QColor(255, 255, 0));
    // Before any click s2 is compared with the palette's Light role; once the selection has moved,
    // s1 and s2 are both compared with plain white.
    QCOMPARE(back("s2"), w.palette().color(QPalette::Light));
    QCOMPARE(back("s3"), QColor(Qt::white));
    QCOMPARE(back("s4"), w.palette().color(QPalette::Button));
    click(&w, "s3");
    QCOMPARE(back("s3"), QColor(255, 255, 0));
    QCOMPARE(back("s1"), QColor(Qt::white));
    QCOMPARE(back("s2"), QColor(Qt::white));
}

// A result field's tooltip and accessible description carry its exact form, from Enter until AC.
void TestForm1::exactForms() {
    RecordingSink sink;
    Form1 w(&sink);
    auto* x1 = w.findChild<QLabel*>("s4");
    auto* x2 = w.findChild<QLabel*>("s5");
    const QPoint inside(10, 10);
    QCOMPARE(test::hover(x1, inside), QString());
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1"));
    // The discriminant is 9 - 4 = 5, giving the roots (3±√5)/2. The field shows 15 significant
    // digits and the tooltip 30.
    test::run(w.model().editor(), "@a 1 @b - 3 @c 1");
    click(&w, "CEnter");
    QCOMPARE(text(&w, "s4"), "2.61803398874989"); // the fields show what they showed before
    QCOMPARE(test::hover(x1, inside), QString("(3+√5)/2 ≈ 2.61803398874989484820458683437"));
    QCOMPARE(test::hover(x2, inside), QString("(3-√5)/2 ≈ 0.381966011250105151795413165634"));
    // The description spells the brackets, signs and root in words and keeps the field's 15
    // digits.
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1 2.61803398874989 精确值 左括号 3 加 根号5 右括号 除以 2"));
    QCOMPARE(x2->accessibleDescription(), QString("结果 X2 0.381966011250105 精确值 左括号 3 减 根号5 右括号 除以 2"));
    QCOMPARE(test::hover(w.findChild<QLabel*>("s1"), inside), QString()); // coefficients have none

    click(&w, "CAC");
    QCOMPARE(test::hover(x1, inside), QString());
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1"));

    // The discriminant is 1 - 4 = -3, so the roots are (-1±√3i)/2, X1 taking the plus sign.
    test::run(w.model().editor(), "@a 1 @b 1 @c 1");
    w.model().enter(); // 虚根: the field still shows it; the complex root is in the tooltip and description
    // Calling enter() on the model bypasses the form's button, so the form has to be told to copy
    // the new state into its labels.
    w.mirror();
    QCOMPARE(text(&w, "s4"), "虚根");
    QCOMPARE(test::hover(x1, inside), QString("(-1+√3i)/2 ≈ -0.5+0.866025403784438646763723170753i"));
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1 虚根 精确值 左括号 负1 加 根号3 i 右括号 除以 2 值 负0.5 加 0.866025403784439 i"));
    QCOMPARE(x2->accessibleDescription(), QString("结果 X2 虚根 精确值 左括号 负1 减 根号3 i 右括号 除以 2 值 负0.5 减 0.866025403784439 i"));

    click(&w, "CAC");
    test::run(w.model().editor(), "@a 1 @b 0 @c 1");
    w.model().enter();
    w.mirror();
    // For x² + 1 = 0 the form is already the value, so no approximation follows it.
    QCOMPARE(test::hover(x2, inside), QString("-i"));
    QCOMPARE(x2->accessibleDescription(), QString("结果 X2 虚根 精确值 负 i"));
    click(&w, "CAC");
    QCOMPARE(test::hover(x1, inside), QString());
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1"));
}

void TestForm1::copyMenus_data() {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("copied");

    // The coefficients of x² - 3x + 1, whose roots are irrational, so that the field's text and
    // the exact form differ.
    const QStringList golden{"1", "-3", "1"};
    // The whole menu of a result field, in order; the test compares the complete list, not just
    // the chosen item.
    const QStringList resultItems{"复制", "复制精确值", "复制全部结果", "解题过程"};
    // clang-format off
    QTest::newRow("copy") << golden << "s4" << "复制" << resultItems << "2.61803398874989";
    QTest::newRow("copy exact") << golden << "s5" << "复制精确值" << resultItems << "(3-√5)/2";
    QTest::newRow("copy all") << golden << "s5" << "复制全部结果" << resultItems << "X1=2.61803398874989;X2=0.381966011250105";
    // The discriminant is 25 + 56 = 81, so the roots are (-5 ± 9)/4, and X2 = -14/4 is reduced to
    // -7/2.
    QTest::newRow("copy a fraction") << QStringList{"2", "5", "-7"} << "s5" << "复制精确值" << resultItems << "-7/2";
    QTest::newRow("complex: field") << QStringList{"1", "1", "1"} << "s5" << "复制" << resultItems << "虚根";
    QTest::newRow("complex: exact value") << QStringList{"1", "1", "1"} << "s5" << "复制精确值" << resultItems << "(-1-√3i)/2";
    // Without a form, 复制精确值 copies the value to 30 digits.
    QTest::newRow("complex: the value without a form")
        << QStringList{"1", "0", "1000000000160000000004719"} << "s4"
        << "复制精确值" << resultItems << "1000000000079.9999999991595i";
    // The constant is (10¹² + 80)² - 1681 in size, so the root falls short of 10¹² + 80 by about
    // 1681/(2·10¹²) = 0.0000000008405. The digits after that are zeros up to the thirtieth and are
    // not written.
    QTest::newRow("the value without a form")
        << QStringList{"1", "0", "-1000000000160000000004719"} << "s5"
        << "复制精确值" << resultItems << "-1000000000079.9999999991595";
    // Copying all results takes the text the fields show, even where an exact complex value
    // exists.
    QTest::newRow("complex: all") << QStringList{"1", "0", "1"} << "s5" << "复制全部结果" << resultItems << "X1=虚根;X2=虚根";
    // A coefficient's menu lacks the exact and all-results items, and the input line's menu has
    // only the plain copy.
    QTest::newRow("coefficient") << golden << "s2" << "复制" << QStringList{"复制", "解题过程"} << "-3";
    QTest::newRow("input line") << golden << "s6" << "复制" << QStringList{"复制"} << "1";
    // clang-format on
}

void TestForm1::copyMenus() {
    QFETCH(QStringList, coefficients);
    QFETCH(QString, field);
    QFETCH(QString, choice);
    QFETCH(QStringList, items);
    QFETCH(QString, copied);
    RecordingSink sink;
    Form1 w(&sink);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < 3; ++i)
        test::type(w.model().editor(), i, coefficients[i].toStdString());
    w.model().enter();
    w.mirror();
    // A known text goes on the clipboard first, so a value left by an earlier row cannot pass for
    // a fresh copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("(unchanged)"));
    auto* label = w.findChild<QLabel*>(field);
    // The helper returns the texts of the menu it opened, so one call checks the items and makes
    // the choice.
    QCOMPARE(test::chooseFromContextMenu(label, QPoint(10, 10), choice), items);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

// Widgets need a QApplication, which this macro creates before running the tests. The moc output
// is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
