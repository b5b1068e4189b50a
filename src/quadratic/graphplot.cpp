#include "quadratic/graphplot.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace calvenor {

namespace {

constexpr double xStart = -100;
constexpr double xEnd = 100;
constexpr double xStep = 0.0005;

// Below this magnitude a double converts to a finite float; anything beyond lies far outside the panel.
constexpr double floatSafe = 3.0e38;

// The curve at scale k with its constants folded as the formula groups them.
struct Curve {
    double k2a; // k²·a
    double kb;  // k·b
    double c;
    double k;

    double at(double x) const { return (x * x * k2a + x * kb + c) / k; }
};

// Everything about one plot: the curve, the mapping and the target.
class Plotter {
public:
    Plotter(const Curve& curve, const PanelMapping& mapping, PixelBuffer& pixels)
        : m_curve(curve)
        , m_map(mapping)
        , m_px(pixels)
        , m_xs(curveAbscissae()) {}

    void run();

private:
    double columnOf(std::size_t i) const { return devicePixel(m_map.deviceX(m_xs[i])); }
    // Device row of a double ordinate t once rounded to single precision; ±infinity far outside.
    double rowOf(double t) const {
        if (!(std::fabs(t) <= floatSafe))
            return std::isnan(t) ? t : (t > 0 ? HUGE_VAL : -HUGE_VAL) * m_map.m22;
        return devicePixel(m_map.deviceY(static_cast<double>(static_cast<float>(t))));
    }
    bool inRows(double r) const { return r >= 0 && r < m_px.height; }
    void light(int column, double row) {
        m_px.data[static_cast<std::ptrdiff_t>(row) * m_px.stride + column] = curveArgb;
    }
    std::size_t firstOfColumn(int column) const;
    void pointwise(int column, std::size_t from, std::size_t to);
    bool spanned(int column, std::size_t from, std::size_t to);

    Curve m_curve;
    PanelMapping m_map;
    PixelBuffer& m_px;
    std::span<const double> m_xs;
};

// The first point whose column is at least `column` (the columns never decrease along the points).
std::size_t Plotter::firstOfColumn(int column) const {
    const std::size_t n = m_xs.size();
    const double x = (column - 0.5 - m_map.dx) / m_map.m11;
    double guess = std::ceil((x - xStart) / xStep);
    guess = std::clamp(guess, 0.0, static_cast<double>(n));
    std::size_t i = static_cast<std::size_t>(guess);
    while (i > 0 && columnOf(i - 1) >= column)
        --i;
    while (i < n && columnOf(i) < column)
        ++i;
    return i;
}

void Plotter::pointwise(int column, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const double r = rowOf(m_curve.at(m_xs[i]));
        if (inRows(r)) light(column, r);
    }
}

// A column on one side of the vertex, where the curve is monotone: its points light rows between those
// of its end points (the rounding error of the formula is bounded, and a margin of that bound that
// reaches no other row proves it for the points in between). Where consecutive points also lie less
// than a pixel apart, they light every row in between. Returns false where neither is proved.
bool Plotter::spanned(int column, std::size_t from, std::size_t to) {
    const double x0 = m_xs[from], x1 = m_xs[to - 1];
    const double t0 = m_curve.at(x0), t1 = m_curve.at(x1);
    const double lo = std::min(t0, t1), hi = std::max(t0, t1);
    const double xm = std::max(std::fabs(x0), std::fabs(x1));
    // A few units of rounding per operation, three times over, generously.
    const double size =
        (xm * xm * std::fabs(m_curve.k2a) + xm * std::fabs(m_curve.kb) + std::fabs(m_curve.c)) / m_curve.k;
    const double margin = size * 0x1p-48 + 1e-300;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(margin)) return false;

    const double rowLo = rowOf(lo), rowHi = rowOf(hi);
    const double outerLo = rowOf(lo - margin), outerHi = rowOf(hi + margin);
    const double first = std::min(outerLo, outerHi), last = std::max(outerLo, outerHi);
    if (std::isnan(first) || std::isnan(last)) return false;
    if (last < 0 || first >= m_px.height) return true; // wholly above or below the panel
    if (outerLo != rowLo || outerHi != rowHi) return false;

    const double slope =
        std::max(std::fabs(2 * x0 * m_curve.k2a + m_curve.kb), std::fabs(2 * x1 * m_curve.k2a + m_curve.kb)) /
        m_curve.k;
    const double tm = std::max(std::fabs(lo), std::fabs(hi));
    const double dm = std::max(std::fabs(m_map.deviceY(lo)), std::fabs(m_map.deviceY(hi)));
    const double stepY = slope * (xStep * 1.00001) + 2 * margin + tm * 0x1p-23;
    const double stepDevice = stepY * std::fabs(m_map.m22) * (1 + 1e-9) + dm * 0x1p-50 + 1e-9;
    if (!(stepDevice < 0.999)) return false;

    const int top = static_cast<int>(std::max(first, 0.0));
    const int bottom = static_cast<int>(std::min(last, m_px.height - 1.0));
    for (int r = top; r <= bottom; ++r)
        light(column, r);
    return true;
}

void Plotter::run() {
    if (m_px.width <= 0 || m_px.height <= 0 || !(m_map.m11 > 0) || !std::isfinite(m_map.dx)) return;
    const double vertex = -m_curve.kb / (2 * m_curve.k2a);
    const bool hasVertex = std::isfinite(vertex);
    const double pad = 1e-9 * (1 + std::fabs(vertex));

    std::size_t from = firstOfColumn(0);
    for (int column = 0; column < m_px.width; ++column) {
        const std::size_t to = firstOfColumn(column + 1);
        if (from < to) {
            const bool vertexInside = hasVertex && vertex >= m_xs[from] - pad && vertex <= m_xs[to - 1] + pad;
            if (vertexInside || !spanned(column, from, to)) pointwise(column, from, to);
        }
        from = to;
    }
}

} // namespace

PanelMapping PanelMapping::forViewport(int width, int height, double devicePixelRatio) {
    // Window (−100, 100) with extent (200, −200) onto the viewport (0, 0, width, height), then the
    // device pixel ratio, in the order a painter composes them.
    const int wx = -100, wy = 100, ww = 200, wh = -200;
    const int vx = 0, vy = 0;
    const double scaleW = static_cast<double>(width) / ww;
    const double scaleH = static_cast<double>(height) / wh;
    PanelMapping m;
    m.m11 = scaleW * devicePixelRatio;
    m.m22 = scaleH * devicePixelRatio;
    m.dx = (vx - wx * scaleW) * devicePixelRatio;
    m.dy = (vy - wy * scaleH) * devicePixelRatio;
    return m;
}

double devicePixel(double d) {
    return d >= 0 ? std::floor(d + 0.5) : std::ceil(d - 0.5);
}

std::span<const double> curveAbscissae() {
    static const std::vector<double> xs = [] {
        std::vector<double> v;
        v.reserve(400001);
        for (double x = xStart; x <= xEnd; x += xStep)
            v.push_back(x);
        return v;
    }();
    return xs;
}

void plotParabola(double a, double b, double c, int k, const PanelMapping& mapping, PixelBuffer& pixels) {
    const double kd = k;
    Plotter(Curve{kd * kd * a, kd * b, c, kd}, mapping, pixels).run();
}

} // namespace calvenor
