// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphtesting.hpp"
#include "quadratic/graph.hpp"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace calvenor;
using calvenor::test::RecordingSink;
using calvenor::test::solve;

namespace {

// The width and height of the graph panel, so one image pixel stands for one unit of it.
constexpr int side = 393;

// A panel image at one pixel per unit of the screen, black.
struct Image {
    std::vector<std::uint32_t> data = std::vector<std::uint32_t>(side * side, 0xFF000000);
    // The buffer refers to data rather than holding pixels of its own: drawing through it changes
    // this image, which must outlive it.
    PixelBuffer buffer() { return {data.data(), side, side, side}; }
    // Counts exact matches with the curve's colour, so the black background adds nothing.
    long lit() const { return std::count(data.begin(), data.end(), curveArgb); }
};

const PanelMapping panel = PanelMapping::forViewport(side, side);

} // namespace

// Tests the graph without any widget: searchScale, the stored abscissae and the mapping on their
// own, then QuadraticModel::drawGraph into an Image. The scale factor k divides both coordinates,
// so that a distant vertex comes within 60 units of the origin; k above 1000 counts as too large.
class TestGraph : public QObject {
    Q_OBJECT

private slots:
    void scaleSearch_data();
    void scaleSearch();
    void abscissae();
    void mapping();
    void nothingBeforeSolve();
    void draw_data();
    void draw();
    void sameScaleOnEveryClick();
    void tooLarge();
    void allClear();
};

// v and w are the scaled vertex, -b/(2ak) and (4ac - b²)/(4ak). The search raises k from 1 until v
// is within 60, then goes on from that k until w is too.
void TestGraph::scaleSearch_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("w");
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    QTest::newRow("x squared") << 1.0 << 0.0 << 0.0 << 1 << false << 0.0 << 0.0;
    QTest::newRow("two roots") << 1.0 << -3.0 << 2.0 << 1 << false << 1.5 << -0.25;
    QTest::newRow("no real roots") << 1.0 << 0.0 << 1.0 << 1 << false << 0.0 << 1.0;
    // v reaches 50 at k = 2; w goes on to k = 167, v stays as the abscissa search left it.
    QTest::newRow("ordinate continues") << 1.0 << -200.0 << 0.0 << 167 << false << 50.0 << -10000.0 / 167;
    // Unscaled, the vertex is (-500, -250). k = 8 leaves v at -62.5, k = 9 brings it to about
    // -55.6, and w is then within bounds already.
    QTest::newRow("abscissa alone") << 0.001 << 1.0 << 0.0 << 9 << false << -1.0 / (2 * 0.001 * 9) << -1.0 / (4 * 0.001 * 9);
    QTest::newRow("60 is within") << 1.0 << -120.0 << 3600.0 << 1 << false << 60.0 << 0.0;
    // 60000/1000 is exactly 60, which still counts as within. With c = 60000.5 the quotient at k =
    // 1000 is 60.0005, so the search ends at 1001.
    QTest::newRow("k 1000 is shown") << 1.0 << 0.0 << 60000.0 << 1000 << false << 0.0 << 60.0;
    QTest::newRow("k 1001 is not") << 1.0 << 0.0 << 60000.5 << 1001 << true << 0.0 << 0.0;
    QTest::newRow("c 100000") << 1.0 << 0.0 << 100000.0 << 1001 << true << 0.0 << 0.0;
    // v is 120000/k and still 120 at k = 1000, so the search gives up before it reaches the
    // ordinate.
    QTest::newRow("abscissa too far") << 1.0 << -240000.0 << 0.0 << 1001 << true << 120000.0 / 1000 << 0.0;
    // Coefficients beyond the double range or a vertex that is not finite never come within bounds.
    QTest::newRow("a underflowed") << 0.0 << 0.0 << 0.0 << 1001 << true << std::nan("") << 0.0;
    QTest::newRow("b infinite") << 1.0 << -inf << 0.0 << 1001 << true << inf << 0.0;
    // b² and 4ac both overflow to infinity, and their difference is NaN, for which no comparison
    // with a bound is true.
    QTest::newRow("b squared overflows") << 1e300 << 1e300 << 1e300 << 1001 << true << -0.5 << std::nan("");
    QTest::newRow("4a overflows") << 1e308 << 0.0 << 0.0 << 1001 << true << 0.0 << std::nan("");
    // clang-format on
}

void TestGraph::scaleSearch() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(int, k);
    QFETCH(bool, tooLarge);
    QFETCH(double, v);
    QFETCH(double, w);
    const ScaleSearch s = searchScale(a, b, c);
    QCOMPARE(s.scaleFactor, k);
    QCOMPARE(s.tooLarge, tooLarge);
    // A search that gave up has no usable vertex, so v and w are not compared for those rows.
    if (!tooLarge) {
        QCOMPARE(s.vertexX, v);
        QCOMPARE(s.vertexY, w);
    }
}

// x starts at −100 and each step adds 0.0005 while x ≤ 100. The additions drift: the point that would
// be x = 100 falls just beyond it, so there are 400 000 points, not 400 001; x = 100 lies on the
// panel's right edge, whose device coordinate rounds to the first column outside, so it lights nothing.
void TestGraph::abscissae() {
    const CurveAbscissae& xs = CurveAbscissae::instance();
    QCOMPARE(xs.size(), std::size_t(400000));
    std::size_t count = 0, differ = 0;
    // Repeats the additions instead of computing -100 + 0.0005·i, since the stored values must
    // match the drifted sums exactly. Differences are counted and checked once after the loop.
    for (double x = -100; x <= 100; x += 0.0005)
        differ += xs[count++] != x;
    QCOMPARE(count, xs.size());
    QCOMPARE(differ, std::size_t(0));
    // The reader is asked for the last point, the first, and then two near the middle in falling
    // order, so it must not depend on reading forwards.
    CurveAbscissae::Reader reader(xs);
    for (std::size_t i : {std::size_t(399999), std::size_t(0), std::size_t(200001), std::size_t(199999)})
        QCOMPARE(reader[i], xs[i]);
    QVERIFY(xs[200000] != 0.0); // the drift: not −100 + i·0.0005
    // At a ratio of 1.5 the right edge is at 589.5, which rounds to 590, one past the last column,
    // 589.
    for (double dpr : {1.0, 2.0, 1.5})
        QCOMPARE(devicePixel(PanelMapping::forViewport(side, side, dpr).deviceX(100)), std::ceil(side * dpr));
}

// The panel spans -100 to 100 both ways, with y growing upwards while device rows grow downwards.
// The centre is at 393/2 = 196.5.
void TestGraph::mapping() {
    QCOMPARE(panel.deviceX(-100), 0.0);
    QCOMPARE(panel.deviceY(100), 0.0);
    QCOMPARE(panel.deviceX(0), 196.5);
    QCOMPARE(devicePixel(panel.deviceY(0)), 197.0); // halves round up
    QCOMPARE(devicePixel(-0.5), -1.0);              // ... and away from zero below it
    QCOMPARE(devicePixel(-0.49), -0.0);
    QCOMPARE(devicePixel(0.49999999999999994), 1.0); // as d + 0.5 rounds in double
    const PanelMapping hi = PanelMapping::forViewport(side, side, 2);
    QCOMPARE(hi.deviceX(100), 786.0);
    QCOMPARE(hi.deviceY(-100), 786.0);
}

void TestGraph::nothingBeforeSolve() {
    RecordingSink sink;
    QuadraticModel w(sink);
    Image img;
    PixelBuffer px = img.buffer();
    // Drawing before Enter reports its outcome only through the return value: no pixel changes and
    // no message is sent.
    QCOMPARE(w.drawGraph(panel, px), GraphOutcome::NotSolved);
    QCOMPARE(img.lit(), 0);
    QVERIFY(sink.shown.empty());
    QVERIFY(!w.graph().vertexLabelVisible());
    QCOMPARE(w.graph().upperAxisLabel(), std::string("100"));
}

// The axis labels are 100·k and the vertex label gives the true vertex, while left and top are its
// scaled position. For 1, -200, 0 the label reads (100,-10000) but stands at (100/167,
// -10000/167). An empty b or c counts as 0.
void TestGraph::draw_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("upper"); // the axis value labels
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // clang-format off
    QTest::newRow("origin") << "1" << "" << "" << 1 << "100" << "-100" << "(0,0)" << 0.0 << 0.0;
    QTest::newRow("two roots") << "1" << "-3" << "2" << 1 << "100" << "-100" << "(1.5,-0.25)" << 1.5 << -0.25;
    QTest::newRow("no real roots") << "1" << "0" << "1" << 1 << "100" << "-100" << "(0,1)" << 0.0 << 1.0;
    QTest::newRow("scaled") << "1" << "-200" << "0" << 167 << "16700" << "-16700" << "(100,-10000)" << 100.0 / 167 << -10000.0 / 167;
    // The vertex is -0.3/0.2 = -1.5 and -0.09/0.4 = -0.225.
    QTest::newRow("decimals") << "0.1" << "0.3" << "0" << 1 << "100" << "-100" << "(-1.5,-0.225)" << -1.5 << -0.225;
    QTest::newRow("k 1000") << "1" << "" << "60000" << 1000 << "100000" << "-100000" << "(0,60000)" << 0.0 << 60.0;
    // clang-format on
}

void TestGraph::draw() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(int, k);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, label);
    QFETCH(double, left);
    QFETCH(double, top);
    RecordingSink sink;
    QuadraticModel w(sink);
    solve(w, a.toStdString(), b.toStdString(), c.toStdString());
    QVERIFY(!w.editor().inputMode());
    // Enter may already have reported that there are no real roots, so the list is emptied to
    // leave only what drawing adds.
    sink.shown.clear();

    Image img;
    PixelBuffer px = img.buffer();
    QCOMPARE(w.drawGraph(panel, px), GraphOutcome::Drawn);
    QVERIFY(sink.shown.empty());
    QVERIFY(img.lit() > 0);
    const Graph& g = w.graph();
    QCOMPARE(g.scaleFactor(), k);
    QCOMPARE(QString::fromStdString(g.upperAxisLabel()), upper);
    QCOMPARE(QString::fromStdString(g.lowerAxisLabel()), lower);
    QVERIFY(g.vertexLabelVisible());
    QCOMPARE(QString::fromStdString(g.vertexLabel()), label);
    QCOMPARE(g.vertexLabelLeft(), left);
    QCOMPARE(g.vertexLabelTop(), top);
}

// Every click on the same solved equation gives the same scale and the same picture.
void TestGraph::sameScaleOnEveryClick() {
    RecordingSink sink;
    QuadraticModel w(sink);
    solve(w, "1", "-200", "0");
    Image first, again;
    PixelBuffer px = first.buffer();
    w.drawGraph(panel, px);
    for (int click = 0; click < 3; ++click) {
        // The second image is drawn over three times without being blackened, so equality with the
        // first also shows that repeated drawing adds no stray pixels.
        PixelBuffer more = again.buffer();
        QCOMPARE(w.drawGraph(panel, more), GraphOutcome::Drawn);
        QCOMPARE(w.graph().scaleFactor(), 167);
        QCOMPARE(w.graph().upperAxisLabel(), std::string("16700"));
    }
    QVERIFY(first.data == again.data);
}

void TestGraph::tooLarge() {
    RecordingSink sink;
    QuadraticModel w(sink);
    solve(w, "1", "0", "100000");
    sink.shown.clear(); // no real roots
    // Erasures are compared as a difference, because earlier steps may have raised the count.
    const unsigned erasures = w.graph().erasures();
    Image img;
    PixelBuffer px = img.buffer();
    QCOMPARE(w.drawGraph(panel, px), GraphOutcome::TooLarge);
    QCOMPARE(sink.shown, std::vector<Message>{Message::GraphTooLarge});
    QCOMPARE(img.lit(), 0);
    const Graph& g = w.graph();
    QCOMPARE(g.erasures(), erasures + 1);
    QVERIFY(g.panelVisible());
    QVERIFY(!g.vertexLabelVisible());
    // The factor stays one past the limit, where the search stopped, while the axis labels keep
    // their former values.
    QCOMPARE(g.scaleFactor(), maxScaleFactor + 1);
    QCOMPARE(g.upperAxisLabel(), std::string("100"));
}

void TestGraph::allClear() {
    RecordingSink sink;
    QuadraticModel w(sink);
    solve(w, "1", "-200", "0");
    Image img;
    PixelBuffer px = img.buffer();
    w.drawGraph(panel, px);
    const unsigned erasures = w.graph().erasures();
    w.allClear();
    const Graph& g = w.graph();
    QCOMPARE(g.erasures(), erasures + 1);
    QVERIFY(!g.vertexLabelVisible());
    QCOMPARE(g.scaleFactor(), 1);
    // Clearing puts the factor back to 1 but leaves the axis labels, which change only with the
    // next successful drawing.
    QCOMPARE(g.upperAxisLabel(), std::string("16700"));
    QCOMPARE(g.lowerAxisLabel(), std::string("-16700"));
    PixelBuffer again = img.buffer();
    QCOMPARE(w.drawGraph(panel, again), GraphOutcome::NotSolved);

    // The next equation is drawn from its own search, nothing of the last one's scale or vertex kept.
    solve(w, "1", "-3", "2");
    Image next;
    PixelBuffer px2 = next.buffer();
    QCOMPARE(w.drawGraph(panel, px2), GraphOutcome::Drawn);
    // g refers to the model's own graph, so it shows the new drawing without being fetched again.
    QCOMPARE(g.scaleFactor(), 1);
    QCOMPARE(g.upperAxisLabel(), std::string("100"));
    QCOMPARE(g.vertexLabelLeft(), 1.5);
    QCOMPARE(g.vertexLabelTop(), -0.25);
}

// No widget or event loop is used here, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestGraph)
#include "tst_graph.moc"
