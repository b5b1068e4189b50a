// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "cubic/form2.hpp"
#include "support/modalwatchdog.hpp"
#include "support/popups.hpp"
#include "support/recordingsink.hpp"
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

// Finds the control by object name at any depth below w and clicks its centre. The name must
// exist, as the lookup is not checked.
void click(QWidget* w, const QString& name) {
    QTest::mouseClick(w->findChild<QWidget*>(name), Qt::LeftButton);
}

// The number keys share one object name and are told apart by their "index" property. The index is
// not the digit: 0 types 1 and 4 types 5. An index that no key has clicks nothing, so the failure
// shows up in a later comparison.
void key(QWidget* w, int index) {
    for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("c221")))
        if (b->property("index").toInt() == index) QTest::mouseClick(b, Qt::LeftButton);
}

QString text(QWidget* w, const char* name) {
    return w->findChild<QLabel*>(name)->text();
}

} // namespace

// Each slot builds its own Form2, so no input carries over between tests, while the look and the
// accessibility hooks are installed once, before the first form exists. The slots work through
// object names and real clicks, then read the labels, tooltips, descriptions and clipboard.
class TestForm2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void geometry_data();
    void geometry();
    void solveThroughClicks();
    void delMessage();
    void exactForms();

private:
    test::ModalWatchdog m_watchdog; // a box left open fails the test instead of hanging it
};

// Positions are relative to the parent widget, not to the screen. A child's geometry is not cut
// off by its parent, so a control that sticks out still reports its full width.
void TestForm2::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("title") << "Label6" << QRect(120, 0, 185, 25);
    QTest::newRow("a") << "s21" << QRect(8, 32, 65, 33);
    QTest::newRow("d") << "s24" << QRect(312, 32, 65, 33);
    QTest::newRow("equals reaches past the edge") << "Label4" << QRect(376, 32, 65, 33);
    QTest::newRow("X3") << "s27" << QRect(336, 88, 81, 33);
    QTest::newRow("input line") << "s28" << QRect(96, 144, 289, 33);
    // The caption spans x from 24 to 105 and so overlaps the input line, which starts at 96. Both
    // rectangles are intended values here.
    QTest::newRow("input caption") << "Label14" << QRect(24, 152, 81, 25);
    QTest::newRow("Enter") << "CE2" << QRect(312, 192, 73, 185);
    QTest::newRow("DEL") << "CDel2" << QRect(40, 240, 65, 41);
}

void TestForm2::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Form2 w;
    QWidget* control = w.client()->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), rect);
}

void TestForm2::solveThroughClicks() {
    RecordingSink sink;
    Form2 w(&sink);
    w.show();
    // The size check and the clicks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.client()->size(), QSize(Form2::clientWidth, Form2::clientHeight));
    key(&w, 0); // a = 1
    click(&w, "CRight2");
    click(&w, "C222");
    key(&w, 10); // b = -0.
    QCOMPARE(text(&w, "s22"), "-0.");
    // AC must also move the selection back to a: the next key is meant for a, and s21 is not
    // clicked first.
    click(&w, "CAC2");
    key(&w, 0); // a = 1
    click(&w, "s24");
    click(&w, "C222");
    key(&w, 0); // d = -1
    // b and c are left empty and count as zero, so this solves X³-1=0, with one real root and a
    // complex pair.
    click(&w, "CE2");
    QCOMPARE(text(&w, "s25"), "1");
    QCOMPARE(text(&w, "s26"), "虚根");
    QCOMPARE(text(&w, "s27"), "虚根");
    // Selecting a result copies its text into the input line.
    click(&w, "s26");
    QCOMPARE(text(&w, "s28"), "虚根");
}

void TestForm2::delMessage() {
    Form2 w;
    w.show();
    QString body;
    // Has to be queued before DEL is clicked. The box blocks that click in an event loop of its
    // own, and this runs inside it. Pressing Ok lets the click return, after which body can be
    // compared.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), "Calvenor");
        body = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    key(&w, 4);
    click(&w, "CDel2");
    QCOMPARE(body, "未开启,敬请期待!");
    // DEL shows its message and deletes nothing, so the 5 stays.
    QCOMPARE(text(&w, "s21"), "5");
}

// A rational root with a surd pair; one irrational real root and a complex pair in cube roots; a cubic
// without forms; a rational root and a complex surd pair.
void TestForm2::exactForms() {
    RecordingSink sink;
    Form2 w(&sink);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Types the coefficients into fields 0 upwards through the editor, then clicks Enter. It
    // clears nothing itself, hence the AC click before each later call.
    const auto solve = [&](std::initializer_list<const char*> coefficients) {
        int i = 0;
        for (const char* c : coefficients)
            test::type(w.model().editor(), i++, c);
        click(&w, "CE2");
    };
    auto* x1 = w.findChild<QLabel*>("s25");
    auto* x2 = w.findChild<QLabel*>("s26");
    auto* x3 = w.findChild<QLabel*>("s27");
    const QPoint inside(10, 10);
    solve({"1", "-2", "-2", "4"}); // (X − 2)(X² − 2)
    QCOMPARE(test::hover(x1, inside), QString("-√2 ≈ -1.41421356237309504880168872421"));
    QCOMPARE(test::hover(x2, inside), QString("2"));
    QCOMPARE(test::hover(x3, inside), QString("√2 ≈ 1.41421356237309504880168872421"));
    // Tooltips carry 30 digits, the description 15: 1.414213562373095 rounds to 1.41421356237310,
    // and the trailing zero is dropped. The root sign is spelled out in words.
    QCOMPARE(x3->accessibleDescription(), QString("结果 X3 1.4142135623731 精确值 根号2"));
    // The helper's result is compared with the full list of menu entries, so this pins the menu as
    // well as the copied text.
    QCOMPARE(test::chooseFromContextMenu(x3, inside, "复制精确值"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("√2"));

    click(&w, "CAC2");
    solve({"1", "0", "0", "-2"});
    QCOMPARE(test::hover(x1, inside), QString("∛2 ≈ 1.25992104989487316476721060728"));
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1 1.25992104989487 精确值 立方根2"));
    QCOMPARE(text(&w, "s26"), "虚根");
    // A tooltip line of more than 64 characters is broken before the imaginary part.
    QCOMPARE(test::hover(x2, inside),
             QString("-∛2/2+√3∛2/2i ≈ -0.629960524947436582383605303639\n+1.09112363597172140356007261419i"));
    QCOMPARE(x3->accessibleDescription(),
             QString("结果 X3 虚根 精确值 负 立方根2 除以 2 减 根号3 立方根2 除以 2 i 值 负0.629960524947437 减 1.09112363597172 i"));
    QCOMPARE(test::chooseFromContextMenu(x2, inside, "复制全部结果"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    // Copying all results takes what the fields show, so the complex roots appear as 虚根 without
    // their values.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("X1=1.25992104989487;X2=虚根;X3=虚根"));
    QCOMPARE(test::chooseFromContextMenu(x3, inside, "复制精确值"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("-∛2/2-√3∛2/2i"));

    // No form (√Δ not proven square-free): 复制精确值 copies the 30-digit value, real or complex.
    click(&w, "CAC2");
    // The real root is close to -1/100000000. With b=0 the three roots add up to zero, so the real
    // part of the pair is half of it with the sign turned, about 5E-09.
    solve({"1", "0", "100000000", "1"});
    QCOMPARE(x1->accessibleDescription(), QString("结果 X1"));
    QCOMPARE(test::chooseFromContextMenu(x1, inside, "复制精确值"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("-9.99999999999999999999999E-09"));
    QCOMPARE(test::chooseFromContextMenu(x3, inside, "复制精确值"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("4.999999999999999999999995E-09-10000.00000000000000000000375i"));

    click(&w, "CAC2");
    solve({"1", "0", "0", "-1"});
    // A rational root is its own exact form, so its tooltip has no "≈" part.
    QCOMPARE(test::hover(x1, inside), QString("1"));
    QCOMPARE(test::hover(x2, inside), QString("(-1+√3i)/2 ≈ -0.5+0.866025403784438646763723170753i"));
    QCOMPARE(test::chooseFromContextMenu(x3, inside, "复制精确值"),
             (QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("(-1-√3i)/2"));
}

// Widgets, tooltips and the clipboard need a full QApplication, hence not the guiless main.
QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
