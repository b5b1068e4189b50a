// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/panelimage.hpp"
#include "quadratic/graph.hpp"
#include "support/plotreference.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace calvenor;
using namespace calvenor::test;

namespace {

// The curve as written at ratio 1, one painter's drawPoint for each point.
QImage painted(double a, double b, double c, int k) {
    QImage img = blackPanel(1);
    QPainter p(&img);
    preparePanelPainter(p);
    const double kd = k;
    for (double x = -100; x <= 100; x += 0.0005) {
        const double t = (x * x * (kd * kd * a) + x * (kd * b) + c) / kd;
        if (!(std::fabs(t) <= 3e38)) continue; // beyond single precision: far outside, and not convertible
        const float y = static_cast<float>(t);
        p.drawPoint(QPointF(x, y));
    }
    return img;
}

struct CurveRow {
    const char* name;
    double a, b, c;
    bool lit = true;
};

const CurveRow curveRows[] = {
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

void addCurveColumns() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<bool>("lit");
}

} // namespace

class TestGraphPixels : public QObject {
    Q_OBJECT

private slots:
    void transformMatchesPainter();
    void roundingMatchesPainter_data();
    void roundingMatchesPainter();
    void pointIsOneLogicalPixel_data();
    void pointIsOneLogicalPixel();
    void perPointMatchesPainter_data();
    void perPointMatchesPainter();
    void sameAsPerPoint_data();
    void sameAsPerPoint();
};

void TestGraphPixels::transformMatchesPainter() {
    for (double dpr : {1.0, 2.0, 1.5, 1.25, 3.0, 1.1, 1.3, 2.4}) { // also ratios without a short binary form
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

// A point at device coordinate d (both axes) lights the pixel devicePixel(d), or none outside, and the
// reference's lightPoint lights the same.
void TestGraphPixels::roundingMatchesPainter() {
    QFETCH(double, d);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    QImage lit = img.copy();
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
    lightPoint(lit, QPointF(d, d), 0);
    QCOMPARE(differingPixels(lit, img), 0L);
}

void TestGraphPixels::pointIsOneLogicalPixel_data() {
    QTest::addColumn<double>("dpr");
    for (double dpr : {1.0, 1.5, 2.0, 3.0})
        QTest::addRow("%g", dpr) << dpr;
}

// A point at device coordinate d lights the columns (and rows) whose pixel, centred on its integer
// coordinate as the painter counts them, lies within one device-independent pixel around d:
// d − ratio/2 < column ≤ d + ratio/2. That is ratio pixels for a whole ratio, 1 or 2 for 1.5.
void TestGraphPixels::pointIsOneLogicalPixel() {
    QFETCH(double, dpr);
    const double reach = PanelMapping::forViewport(panelSide, panelSide, dpr).reach;
    const auto within = [dpr](double d, int pixel) { return d - dpr / 2 < pixel && pixel <= d + dpr / 2; };
    long columns = 0, points = 0;
    for (double d = 2.0; d < 6.0; d += 1.0 / 64, ++points) {
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::black);
        const double y = 4.2;
        lightPoint(img, QPointF(d, y), reach);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                QVERIFY2((img.pixel(c, r) == curveArgb) == (within(d, c) && within(y, r)),
                         qPrintable(QStringLiteral("point at %1: pixel %2,%3").arg(d).arg(c).arg(r)));
        for (int c = 0; c < 10; ++c)
            columns += within(d, c);
    }
    // On average a point is ratio device pixels wide: one device-independent pixel.
    QCOMPARE(double(columns) / points, dpr);
}

void TestGraphPixels::perPointMatchesPainter_data() {
    addCurveColumns();
    for (const CurveRow& r : curveRows)
        QTest::addRow("%s", r.name) << r.a << r.b << r.c << 1.0 << r.lit;
}

// At ratio 1 the oracle lights what a painter's drawPoint for each point lights.
void TestGraphPixels::perPointMatchesPainter() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(bool, lit);
    const ScaleSearch s = searchScale(a, b, c);
    QVERIFY(!s.tooLarge);
    const QImage expected = painted(a, b, c, s.scaleFactor);
    QCOMPARE(redPixels(expected) > 0, lit);
    QCOMPARE(differingPixels(expected, perPointPlot(a, b, c, s.scaleFactor, 1)), 0L);
}

void TestGraphPixels::sameAsPerPoint_data() {
    addCurveColumns();
    for (double dpr : {1.0, 1.5, 2.0, 3.0})
        for (const CurveRow& r : curveRows)
            QTest::addRow("%s at %g", r.name, dpr) << r.a << r.b << r.c << dpr << r.lit;
}

// Not one pixel may differ from plotting every point on its own.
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
