// SPDX-License-Identifier: GPL-3.0-or-later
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
        , m_xs(CurveAbscissae::instance())
        , m_count(CurveAbscissae::instance().size()) {}

    void run();

private:
    // What can be proved about the points of a range on one side of the vertex.
    struct Bounds {
        bool known = false;      // false: nothing proved
        double first = 0;        // no point lights a row above first or below last
        double last = 0;         // (device rows, possibly far outside)
        bool contiguous = false; // the points light every row from first to last
    };

    // The column of point i's edge `offset` device pixels from its centre.
    double columnOf(std::size_t i, double offset) { return devicePixel(m_map.deviceX(m_xs[i]) + offset); }
    // The device row of an ordinate t once rounded to single precision, `offset` device pixels from the
    // point's centre; ±infinity far outside.
    double rowOf(double t, double offset) const {
        if (!(std::fabs(t) <= floatSafe))
            return std::isnan(t) ? t : (t > 0 ? HUGE_VAL : -HUGE_VAL) * m_map.m22;
        return devicePixel(m_map.deviceY(static_cast<double>(static_cast<float>(t))) + offset);
    }
    bool outside(const Bounds& b) const { return b.known && (b.last < 0 || b.first >= m_px.height); }
    // Lights the rows from first to last of a column, as far as they lie inside.
    void light(int column, double first, double last) {
        const double top = std::max(first, 0.0), bottom = std::min(last, m_px.height - 1.0);
        if (!(top <= bottom)) return; // also for NaN
        for (int r = static_cast<int>(top); r <= bottom; ++r)
            m_px.data[static_cast<std::ptrdiff_t>(r) * m_px.stride + column] = curveArgb;
    }
    bool holdsVertex(std::size_t from, std::size_t to) {
        return m_hasVertex && m_vertex >= m_xs[from] - m_pad && m_vertex <= m_xs[to - 1] + m_pad;
    }
    std::size_t firstOfColumn(int column, double offset);
    Bounds bounds(std::size_t from, std::size_t to);
    void column(int column, std::size_t from, std::size_t to);
    void monotone(int column, std::size_t from, std::size_t to);
    void pointwise(int column, std::size_t from, std::size_t to);

    Curve m_curve;
    PanelMapping m_map;
    PixelBuffer& m_px;
    CurveAbscissae::Reader m_xs;
    std::size_t m_count;
    double m_vertex = 0;
    bool m_hasVertex = false;
    double m_pad = 0;
};

// The first point whose edge at `offset` lies in `column` or right of it (the columns never decrease along
// the points). The points lighting column c are those from firstOfColumn(c, reach) up to
// firstOfColumn(c + 1, −reach).
std::size_t Plotter::firstOfColumn(int column, double offset) {
    const std::size_t n = m_count;
    const double x = (column - 0.5 - offset - m_map.dx) / m_map.m11;
    double guess = std::ceil((x - xStart) / xStep);
    guess = std::clamp(guess, 0.0, static_cast<double>(n));
    std::size_t i = static_cast<std::size_t>(guess);
    while (i > 0 && columnOf(i - 1, offset) >= column)
        --i;
    while (i < n && columnOf(i, offset) < column)
        ++i;
    return i;
}

// On one side of the vertex the curve is monotone, so the points of a range light rows between those of
// its end points: the rounding error of the formula is bounded, and a margin of that bound reaching no
// other row proves it for the points in between. Where consecutive points also lie less than a pixel
// apart, their upper and lower edges each step at most one row, so they light every row in between.
Plotter::Bounds Plotter::bounds(std::size_t from, std::size_t to) {
    Bounds b;
    const double x0 = m_xs[from], x1 = m_xs[to - 1];
    const double t0 = m_curve.at(x0), t1 = m_curve.at(x1);
    const double lo = std::min(t0, t1), hi = std::max(t0, t1);
    const double xm = std::max(std::fabs(x0), std::fabs(x1));
    // A few units of rounding per operation, three times over, generously.
    const double size =
        (xm * xm * std::fabs(m_curve.k2a) + xm * std::fabs(m_curve.kb) + std::fabs(m_curve.c)) / m_curve.k;
    const double margin = size * 0x1p-48 + 1e-300;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(margin)) return b;

    const double r = m_map.reach;
    b.first = std::min(rowOf(lo - margin, -r), rowOf(hi + margin, -r));
    b.last = std::max(rowOf(lo - margin, r), rowOf(hi + margin, r));
    b.known = !std::isnan(b.first) && !std::isnan(b.last);
    if (!b.known || b.first != std::min(rowOf(lo, -r), rowOf(hi, -r)) ||
        b.last != std::max(rowOf(lo, r), rowOf(hi, r)))
        return b;

    const double slope =
        std::max(std::fabs(2 * x0 * m_curve.k2a + m_curve.kb), std::fabs(2 * x1 * m_curve.k2a + m_curve.kb)) /
        m_curve.k;
    const double tm = std::max(std::fabs(lo), std::fabs(hi));
    const double dm = std::max(std::fabs(m_map.deviceY(lo)), std::fabs(m_map.deviceY(hi)));
    const double stepY = slope * (xStep * 1.00001) + 2 * margin + tm * 0x1p-23;
    const double stepDevice = stepY * std::fabs(m_map.m22) * (1 + 1e-9) + dm * 0x1p-50 + 1e-9;
    b.contiguous = stepDevice < 0.999;
    return b;
}

void Plotter::pointwise(int column, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const double t = m_curve.at(m_xs[i]);
        light(column, rowOf(t, -m_map.reach), rowOf(t, m_map.reach));
    }
}

void Plotter::monotone(int column, std::size_t from, std::size_t to) {
    if (from >= to) return;
    const Bounds b = bounds(from, to);
    if (outside(b)) return;
    if (!b.contiguous) return pointwise(column, from, to);
    light(column, b.first, b.last);
}

// A column holding the vertex: the points next to it one by one, the two sides as monotone ranges.
void Plotter::column(int column, std::size_t from, std::size_t to) {
    if (!holdsVertex(from, to)) return monotone(column, from, to);
    std::size_t lo = from, hi = to; // the first point at or right of the vertex
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (m_xs[mid] < m_vertex)
            lo = mid + 1;
        else
            hi = mid;
    }
    const std::size_t near0 = lo > from + 2 ? lo - 2 : from, near1 = std::min(to, lo + 2);
    pointwise(column, near0, near1);
    monotone(column, from, near0);
    monotone(column, near1, to);
}

void Plotter::run() {
    if (m_px.width <= 0 || m_px.height <= 0 || !(m_map.m11 > 0) || !std::isfinite(m_map.dx)) return;
    m_vertex = -m_curve.kb / (2 * m_curve.k2a);
    m_hasVertex = std::isfinite(m_vertex);
    m_pad = 1e-9 * (1 + std::fabs(m_vertex));

    // Blocks of columns wholly above or below the panel are passed over at once.
    constexpr int block = 32;
    const double r = m_map.reach;
    for (int c = 0; c < m_px.width;) {
        if (c % block == 0) {
            const int end = std::min(m_px.width, c + block);
            const std::size_t from = firstOfColumn(c, r), to = firstOfColumn(end, -r);
            if (from < to && !holdsVertex(from, to) && outside(bounds(from, to))) {
                c = end;
                continue;
            }
        }
        const std::size_t from = firstOfColumn(c, r), to = firstOfColumn(c + 1, -r);
        if (from < to) column(c, from, to);
        ++c;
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
    // A painter takes the ratio from its device in steps of 1/65536, truncated (1.1 becomes 1.09999084...).
    const double dpr = std::trunc(devicePixelRatio * 65536) / 65536;
    PanelMapping m;
    m.m11 = scaleW * dpr;
    m.m22 = scaleH * dpr;
    m.dx = (vx - wx * scaleW) * dpr;
    m.dy = (vy - wy * scaleH) * dpr;
    m.reach = (dpr - 1) / 2;
    return m;
}

double devicePixel(double d) {
    return d >= 0 ? std::floor(d + 0.5) : std::ceil(d - 0.5);
}

const CurveAbscissae& CurveAbscissae::instance() {
    static const CurveAbscissae xs;
    return xs;
}

double CurveAbscissae::operator[](std::size_t i) const {
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), i,
                                        [](std::size_t j, const Run& r) { return j < r.first; });
    const Run& r = *(after - 1);
    return r.x0 + static_cast<double>(i - r.first) * r.step;
}

CurveAbscissae::CurveAbscissae() {
    // In the binade 2^e ≤ |x| < 2^(e+1), doubles are the multiples of u = 2^(e−52), so x + 0.0005 rounds
    // to x plus 0.0005 rounded to a multiple of u, as long as the sum stays in the binade (and 0.0005 is
    // not halfway between two multiples, where the rounding would depend on x). A run is cut short of
    // the binade's end by a margin; the point after a run comes from a real addition.
    std::size_t i = 0;
    double x = xStart;
    while (x <= xEnd) {
        double step = xStep;
        std::size_t n = 1;
        if (x != 0) {
            const int e = std::ilogb(x);
            const double u = std::ldexp(1.0, e - 52);
            const double q = xStep / u, whole = std::floor(q);
            if (q - whole != 0.5) {
                step = (q - whole < 0.5 ? whole : whole + 1) * u;
                const double limit =
                    x > 0 ? std::ldexp(1.0, e + 1) - 2 * xStep : -std::ldexp(1.0, e) - 2 * xStep;
                const double fit = std::floor((std::min(limit, xEnd) - x) / step) - 1;
                if (fit >= 1) n = static_cast<std::size_t>(fit);
            }
        }
        m_runs.push_back({i, x, step});
        const double last = x + static_cast<double>(n - 1) * step;
        i += n;
        x = last + xStep;
    }
    m_size = i;
}

void plotParabola(double a, double b, double c, int k, const PanelMapping& mapping, PixelBuffer& pixels) {
    const double kd = k;
    Plotter(Curve{kd * kd * a, kd * b, c, kd}, mapping, pixels).run();
}

} // namespace calvenor
