#include "panelimage.hpp"
#include "quadratic/graph.hpp"
#include "support/plotreference.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace calvenor;
using namespace calvenor::test;

class TestGraphPixels : public QObject {
    Q_OBJECT

private slots:
    void transformMatchesPainter();
    void roundingMatchesPainter_data();
    void roundingMatchesPainter();
    void sameAsPerPoint_data();
    void sameAsPerPoint();
};

void TestGraphPixels::transformMatchesPainter() {
    for (double dpr : {1.0, 2.0, 1.5, 1.25, 1.1, 1.3, 2.4}) { // also ratios without a short binary form
        QImage img = blackPanel(dpr);
        QPainter p(&img);
        preparePanelPainter(p);
        const QTransform t = p.combinedTransform();
        const PanelMapping m = PanelMapping::forViewport(panelSide, panelSide, dpr);
        QCOMPARE(m.m11, t.m11());
        QCOMPARE(m.m22, t.m22());
        QCOMPARE(m.dx, t.dx());
        QCOMPARE(m.dy, t.dy());
    }
}

void TestGraphPixels::roundingMatchesPainter_data() {
    QTest::addColumn<double>("d");
    QTest::newRow("half") << 0.5;
    QTest::newRow("below half") << 0.49999999999999994;
    QTest::newRow("one and a half") << 1.5;
    QTest::newRow("minus half") << -0.5;
    QTest::newRow("just above minus half") << -0.49999999999999994;
    QTest::newRow("minus 0.49") << -0.49;
    QTest::newRow("last column") << 9.4999;
    QTest::newRow("past last column") << 9.5;
}

// A point at device coordinate d (both axes) lights the pixel devicePixel(d), or none outside.
void TestGraphPixels::roundingMatchesPainter() {
    QFETCH(double, d);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        QPen pen(Qt::red);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawPoint(QPointF(d, d));
    }
    const double r = devicePixel(d);
    const bool inside = r >= 0 && r < 10;
    QCOMPARE(redPixels(img), inside ? 1L : 0L);
    if (inside) QCOMPARE(img.pixel(static_cast<int>(r), static_cast<int>(r)), 0xFFFF0000u);
}

void TestGraphPixels::sameAsPerPoint_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<bool>("lit");
    struct Row {
        const char* name;
        double a, b, c;
        bool lit = true;
    };
    const Row rows[] = {
        {"x squared", 1, 0, 0},
        {"two roots", 1, -3, 2},
        {"scale 167", 1, -200, 0},
        {"no real roots", 1, 0, 1},
        {"opening down", -1, 0, 50},
        {"steep", 10000, 0, 0},
        {"steep off centre", 10000, -3, 2},
        {"steep opening down", -10000, 1, 0.5},
        {"steep at the edge", 5000, -500000, 12500000},
        {"far vertex at k 1000", 0.00001, -1.2, 0},
        {"flat", 0.0001, 0, -50},
        {"flat on a pixel edge", 1e-9, 0, 0},
        {"underflowing", 1e-300, 0, 0},
        {"overflowing, nothing near enough to show", 1e300, 0, 0, false},
        {"odd", 3.7, -12.9, 4.1},
        {"gentle", 0.37, 11, -20},
        {"wide down", -2.5, 70, 30},
    };
    for (double dpr : {1.0, 2.0, 1.5}) {
        for (const Row& r : rows)
            QTest::addRow("%s at %g", r.name, dpr) << r.a << r.b << r.c << dpr << r.lit;
    }
}

// Not one pixel may differ from plotting every point with drawPoint.
void TestGraphPixels::sameAsPerPoint() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, dpr);
    QFETCH(bool, lit);
    const ScaleSearch s = searchScale(a, b, c);
    QVERIFY(!s.tooLarge);
    const QImage expected = perPointPlot(a, b, c, s.scaleFactor, dpr);
    QCOMPARE(redPixels(expected) > 0, lit);
    QCOMPARE(differingPixels(expected, fastPlot(a, b, c, s.scaleFactor, dpr)), 0L);
}

QTEST_MAIN(TestGraphPixels)
#include "tst_graphpixels.moc"
