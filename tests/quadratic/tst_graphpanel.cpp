// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "graphtesting.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/panelimage.hpp"
#include "support/popups.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace calvenor;
using calvenor::test::hover;
using calvenor::test::RecordingSink;
using calvenor::test::redPixels;
using calvenor::test::solve;

namespace {

// The window model and its panel, widened so that the panel shows; a click on the panel draws.
struct Fixture {
    RecordingSink sink;
    QuadraticModel window{sink};
    GraphPanel panel{window};

    Fixture() {
        QObject::connect(&panel, &GraphPanel::clicked, &panel, &GraphPanel::draw);
        window.graph().toggle();
        panel.mirror();
    }
    void click() { QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 60)); }
    // The colour shown at a point in panel units, in device pixels.
    QRgb shown(double x, double y) {
        const PanelMapping m = PanelMapping::forViewport(393, 393, panel.devicePixelRatio());
        return panel.grab().toImage().pixel(static_cast<int>(devicePixel(m.deviceX(x))),
                                            static_cast<int>(devicePixel(m.deviceY(y))));
    }
};

// A point of the curve of 1, −3, 2 clear of the labels and axes.
constexpr double curveX = 5, curveY = 12;

} // namespace

class TestGraphPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installAccessibility(); }
    void layout();
    void nothingBeforeSolve();
    void drawThenAllClear();
    void scaledLabels();
    void tooLarge();
    void hidingErases();
    void readout();
    void copyImage();
    void rightClick();
    void inForm1();
};

void TestGraphPanel::layout() {
    RecordingSink sink;
    QuadraticModel window(sink);
    GraphPanel panel(window);
    QCOMPARE(panel.objectName(), QString("Pr11"));
    QCOMPARE(panel.geometry(), QRect(432, 8, 393, 393));
    QVERIFY(panel.isHidden());
    QLabel* top = panel.label(14);
    QCOMPARE(top->objectName(), QString("Label14"));
    QCOMPARE(top->text(), QString("100"));
    QCOMPARE(top->geometry(), QRect(32, 0, 161, 17));
    QVERIFY(top->alignment() & Qt::AlignRight);
    QVERIFY(top->font().bold());
    QCOMPARE(top->font().pointSizeF(), 12.0);
    QCOMPARE(top->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(top->accessibleDescription(), QString("y 轴上端值"));
    QCOMPARE(QAccessible::queryAccessibleInterface(top)->text(QAccessible::Name), QString("100"));
    QCOMPARE(panel.label(16)->text(), QString("-100"));
    QVERIFY(panel.label(16)->alignment() & Qt::AlignLeft);
    QCOMPARE(panel.label(10)->geometry(), QRect(-8, 184, 25, 25));
    QLabel* vertex = panel.label(19);
    QVERIFY(vertex->isHidden());
    QCOMPARE(vertex->geometry(), QRect(196, 197, 129, 33));
    QCOMPARE(vertex->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(vertex->accessibleDescription(), QString("顶点坐标"));
    QVERIFY(panel.image().isNull()); // a hidden panel holds no drawing
}

void TestGraphPanel::nothingBeforeSolve() {
    Fixture f;
    QVERIFY(f.panel.isVisible());
    QSignalSpy clicks(&f.panel, &GraphPanel::clicked);
    f.click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(redPixels(f.panel.image()), 0L);
    QCOMPARE(redPixels(f.panel.grab().toImage()), 0L);
    QVERIFY(f.panel.label(19)->isHidden());
    QVERIFY(f.sink.shown.empty());
}

void TestGraphPanel::drawThenAllClear() {
    Fixture f;
    solve(f.window, "1", "-3", "2");
    f.click();
    QVERIFY(redPixels(f.panel.image()) > 100);
    QCOMPARE(f.shown(curveX, curveY), qRgb(255, 0, 0));
    QCOMPARE(f.shown(0, 2), qRgb(0, 0, 255)); // the y axis lies above the curve's point at x = 0
    QLabel* vertex = f.panel.label(19);
    QVERIFY(vertex->isVisible());
    QCOMPARE(vertex->text(), QString("(1.5,-0.25)"));
    QCOMPARE(vertex->pos(), QPoint(199, 197)); // (1.5, −0.25) in panel units

    f.window.allClear();
    f.panel.mirror();
    QVERIFY(f.panel.isVisible());
    QCOMPARE(redPixels(f.panel.image()), 0L);
    QCOMPARE(f.shown(curveX, curveY), qRgb(0, 0, 0));
    QVERIFY(vertex->isHidden());
}

void TestGraphPanel::scaledLabels() {
    Fixture f;
    solve(f.window, "1", "-200", "0");
    f.click();
    f.click();
    QCOMPARE(f.panel.label(14)->text(), QString("16700"));
    QCOMPARE(f.panel.label(15)->text(), QString("16700"));
    QCOMPARE(f.panel.label(16)->text(), QString("-16700"));
    QCOMPARE(f.panel.label(17)->text(), QString("-16700"));
    QCOMPARE(f.panel.label(19)->text(), QString("(100,-10000)"));
    QCOMPARE(f.panel.label(19)->pos(), QPoint(198, 314)); // (100/167, −10000/167)

    f.window.allClear();
    f.panel.mirror();
    QCOMPARE(f.panel.label(14)->text(), QString("16700")); // AC keeps the axis values
}

void TestGraphPanel::tooLarge() {
    Fixture f;
    solve(f.window, "1", "0", "100000");
    f.sink.shown.clear();
    f.click();
    QCOMPARE(f.sink.shown, std::vector<Message>{Message::GraphTooLarge});
    QCOMPARE(redPixels(f.panel.image()), 0L);
    QVERIFY(f.panel.isVisible());
    QVERIFY(f.panel.label(19)->isHidden());
    QCOMPARE(f.panel.label(14)->text(), QString("100"));
}

void TestGraphPanel::hidingErases() {
    Fixture f;
    f.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    solve(f.window, "1", "-3", "2");
    f.click();
    QCOMPARE(f.panel.image().size(), QSize(393, 393) * f.panel.devicePixelRatio());
    QVERIFY(redPixels(f.panel.image()) > 0);
    f.panel.update();
    QCOMPARE(f.shown(curveX, curveY), qRgb(255, 0, 0)); // repainting keeps the drawing
    f.panel.hide();
    QVERIFY(f.panel.image().isNull());
    f.panel.show();
    QCOMPARE(redPixels(f.panel.image()), 0L);
    QCOMPARE(f.shown(curveX, curveY), qRgb(0, 0, 0));
}

// Hovering reads the drawn curve off: the abscissa in tenths (a pixel is 0.51 units at k = 1) with the
// curve's ordinate there, naming the vertex and a root within a few pixels; nothing before a draw, and
// hovering draws nothing.
void TestGraphPanel::readout() {
    Fixture f;
    f.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    const QPoint vertex(216, 267), root(228, 197), far(20, 20); // (10, −36), (16, 0), (−89.8, 89.8)
    QCOMPARE(hover(&f.panel, vertex), QString());
    solve(f.window, "1", "-20", "64");
    QCOMPARE(hover(&f.panel, vertex), QString()); // solved, not drawn
    QCOMPARE(redPixels(f.panel.image()), 0L);
    f.click();
    const long drawn = redPixels(f.panel.image());
    QCOMPARE(hover(&f.panel, vertex), QString("x=9.9, y=-35.99\n顶点 (10,-36)"));
    QCOMPARE(hover(&f.panel, root), QString("x=16, y=0\n根 X1=16"));
    QCOMPARE(hover(&f.panel, far), QString("x=-89.8, y=9924.04"));
    QCOMPARE(redPixels(f.panel.image()), drawn);
    QCOMPARE(f.window.graph().scaleFactor(), 1);

    f.window.allClear();
    f.panel.mirror();
    QCOMPARE(hover(&f.panel, vertex), QString());
}

// "复制图像" puts the panel as shown on the clipboard: device pixels, the curve, the axes and labels.
void TestGraphPanel::copyImage() {
    Fixture f;
    f.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    solve(f.window, "1", "-3", "2");
    f.click();
    QGuiApplication::clipboard()->clear();
    QCOMPARE(test::chooseFromContextMenu(&f.panel, QPoint(100, 100), QStringLiteral("复制图像")),
             QStringList{"复制图像"});
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(393, 393) * f.panel.devicePixelRatio());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             f.panel.grab().toImage().convertToFormat(QImage::Format_RGB32));
    QVERIFY(redPixels(copied) > 100);
    const PanelMapping m = PanelMapping::forViewport(393, 393, f.panel.devicePixelRatio());
    QCOMPARE(copied.pixel(static_cast<int>(devicePixel(m.deviceX(0))),
                          static_cast<int>(devicePixel(m.deviceY(50)))),
             qRgb(0, 0, 255)); // the y axis
    // The vertex label's red text is in the copy, below and right of the vertex.
    long labelRed = 0;
    for (int y = 199; y < 225; ++y)
        for (int x = 202; x < 320; ++x)
            labelRed += copied.pixel(x, y) == qRgb(255, 0, 0);
    QVERIFY(labelRed > 10);
}

// A right-click neither draws nor rescales: before a draw, and after one with another k pending.
void TestGraphPanel::rightClick() {
    Fixture f;
    solve(f.window, "1", "-3", "2");
    QTest::mouseClick(&f.panel, Qt::RightButton, {}, QPoint(300, 60));
    QCOMPARE(redPixels(f.panel.image()), 0L);
    QVERIFY(f.panel.label(19)->isHidden());
    QCOMPARE(test::chooseFromContextMenu(&f.panel, QPoint(300, 60), QString()), QStringList{"复制图像"});
    QCOMPARE(redPixels(f.panel.image()), 0L);

    f.window.allClear();
    f.panel.mirror();
    solve(f.window, "1", "-200", "0");
    f.click(); // k = 167
    QCOMPARE(f.window.graph().scaleFactor(), 167);
    const QImage before = f.panel.image();
    QVERIFY(redPixels(before) > 0);
    QTest::mouseClick(&f.panel, Qt::RightButton, {}, QPoint(300, 60));
    test::chooseFromContextMenu(&f.panel, QPoint(300, 60), QStringLiteral("复制图像"));
    QCOMPARE(f.window.graph().scaleFactor(), 167);
    QCOMPARE(f.panel.image(), before);
    QCOMPARE(f.panel.label(14)->text(), QString("16700"));
}

// The panel in its window: hidden until the toggle widens the window, drawn by a click after Enter,
// erased by the AC button, and still shown (outside the client area) once the window is narrowed.
void TestGraphPanel::inForm1() {
    RecordingSink sink;
    Form1 w(&sink);
    w.show();
    GraphPanel* panel = w.graphPanel();
    QCOMPARE(panel->parentWidget(), w.client());
    QVERIFY(panel->isHidden());
    QTest::mouseClick(w.client()->findChild<QWidget*>("c11"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QVERIFY(w.client()->rect().contains(panel->geometry()));

    test::run(w.model().editor(), "@a 1 @b - 3 @c 2");
    QTest::mouseClick(w.client()->findChild<QWidget*>("CEnter"), Qt::LeftButton);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(300, 60));
    QVERIFY(redPixels(panel->image()) > 100);
    QCOMPARE(panel->label(19)->text(), QString("(1.5,-0.25)"));

    QTest::mouseClick(w.client()->findChild<QWidget*>("CAC"), Qt::LeftButton);
    QCOMPARE(redPixels(panel->image()), 0L);
    QVERIFY(panel->label(19)->isHidden());

    QTest::mouseClick(w.client()->findChild<QWidget*>("c11"), Qt::LeftButton);
    QVERIFY(!panel->isHidden());
    QVERIFY(!w.client()->rect().intersects(panel->geometry()));
    QVERIFY(sink.shown.empty());
}

QTEST_MAIN(TestGraphPanel)
#include "tst_graphpanel.moc"
