#include "panelimage.hpp"
#include "quadratic/graph.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace calvenor;
using calvenor::test::redPixels;

namespace {

constexpr int side = 393; // the panel in device-independent pixels

QImage blackImage(double dpr) {
    const int n = static_cast<int>(std::ceil(side * dpr));
    QImage img(n, n, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    return img;
}

void preparePainter(QPainter& p) {
    p.setViewport(0, 0, side, side);
    p.setWindow(QRect(-100, 100, 200, -200));
    QPen pen(Qt::red);
    pen.setCosmetic(true);
    p.setPen(pen);
}

// The curve as written: x starts at −100 and each step adds 0.0005 while x ≤ 100; y in double precision
// rounded to single precision; one drawPoint each.
QImage painted(double a, double b, double c, int k, double dpr) {
    QImage img = blackImage(dpr);
    QPainter p(&img);
    preparePainter(p);
    const double kd = k;
    for (double x = -100; x <= 100; x += 0.0005) {
        const double t = (x * x * (kd * kd * a) + x * (kd * b) + c) / kd;
        if (!(std::fabs(t) <= 3e38)) continue; // beyond single precision: far outside, and not convertible
        const float y = static_cast<float>(t);
        p.drawPoint(QPointF(x, y));
    }
    return img;
}

QImage plotted(double a, double b, double c, int k, double dpr) {
    QImage img = blackImage(dpr);
    PixelBuffer px{reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
                   static_cast<int>(img.bytesPerLine() / 4)};
    plotParabola(a, b, c, k, PanelMapping::forViewport(side, side, dpr), px);
    return img;
}

} // namespace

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
    for (double dpr : {1.0, 2.0, 1.5, 1.25}) {
        QImage img = blackImage(dpr);
        QPainter p(&img);
        preparePainter(p);
        const QTransform t = p.combinedTransform();
        const PanelMapping m = PanelMapping::forViewport(side, side, dpr);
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
    const QImage expected = painted(a, b, c, s.scaleFactor, dpr);
    const QImage actual = plotted(a, b, c, s.scaleFactor, dpr);
    QCOMPARE(redPixels(expected) > 0, lit);
    long differ = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differ += expected.pixel(x, y) != actual.pixel(x, y);
    QCOMPARE(differ, 0L);
}

QTEST_MAIN(TestGraphPixels)
#include "tst_graphpixels.moc"
