// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parabola of a click on the graph panel, lit pixel for pixel as plotting its 400,000 or so points
// one by one would light it, but without plotting them. The budget: a click draws on the GUI thread and
// must show within one frame (16 ms at 60 Hz) on a machine several times slower than a developer's. The
// plain point-by-point loop (tests/support/plotreference) takes about 28 ms here and misses it; this
// plot, rounding arguments and all, takes 9-13 µs for the whole click (searches, labels, points).
// bench/bench_graph shows both, BM_Draw against BM_PerPointBaseline:
//   cmake --build build --target bench_graph && build/bench/bench_graph

#include "common/colours.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calvenor {

// Pixels of the panel's image in device pixels: 32-bit ARGB, `stride` pixels from one row to the next.
struct PixelBuffer {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

inline constexpr std::uint32_t curveArgb = argbOf(colour::red);

// Panel units to device pixels. The panel's coordinate system runs from x = −100 at the left edge to 100
// at the right and from y = 100 at the top to −100 at the bottom; it is mapped onto a viewport of
// width × height device-independent pixels and scaled by the device pixel ratio, with the same arithmetic
// as a painter's window transform, so that a point lands on the same device coordinates.
struct PanelMapping {
    double m11 = 1;
    double m22 = 1;
    double dx = 0;
    double dy = 0;
    // A point is one device-independent pixel wide: it reaches this far (in device pixels) either side of
    // its own pixel, (devicePixelRatio − 1) / 2.
    double reach = 0;

    static PanelMapping forViewport(int width, int height, double devicePixelRatio = 1);
    double deviceX(double x) const { return x * m11 + dx; }
    double deviceY(double y) const { return y * m22 + dy; }
};

// The pixel a device coordinate falls in, rounded half away from zero as the painter rounds points; a
// double, so that coordinates far outside stay representable (NaN for NaN).
double devicePixel(double d);

// The abscissae of the curve's points: x starts at −100 and each step adds 0.0005 while x ≤ 100.
// Within one binade every addition rounds alike, so the sums are kept as runs of equal steps, and any
// x is found at once, exactly as the additions give it, without storing them all.
class CurveAbscissae {
public:
    static const CurveAbscissae& instance();

    std::size_t size() const { return m_size; }
    double operator[](std::size_t i) const;

    // Reads the abscissae near the last one read, at little cost per point.
    class Reader {
    public:
        explicit Reader(const CurveAbscissae& xs)
            : m_xs(xs) {}
        double operator[](std::size_t i) {
            const auto& runs = m_xs.m_runs;
            while (i < runs[m_run].first)
                --m_run;
            while (m_run + 1 < runs.size() && runs[m_run + 1].first <= i)
                ++m_run;
            const Run& r = runs[m_run];
            return r.x0 + static_cast<double>(i - r.first) * r.step;
        }

    private:
        const CurveAbscissae& m_xs;
        std::size_t m_run = 0;
    };

private:
    struct Run {
        std::size_t first; // index of the run's first point
        double x0;         // its abscissa
        double step;       // what each addition in the run adds
    };

    CurveAbscissae();

    std::vector<Run> m_runs;
    std::size_t m_size = 0;
};

// Lights in red every pixel that plotting the curve's points one by one would light: for each x of
// CurveAbscissae the point (x, y) with y = (x²·(k²·a) + x·(k·b) + c)/k in double precision rounded to
// single precision lights the device pixels a point one device-independent pixel wide covers, the
// columns from devicePixel(X − reach) to devicePixel(X + reach) and the rows likewise around its device
// coordinates (X, Y) (at ratio 1 the one pixel a painter's point lights); points outside light nothing.
// The work grows with the lit pixels and the visible columns, not with the points.
void plotParabola(double a, double b, double c, int k, const PanelMapping& mapping, PixelBuffer& pixels);

} // namespace calvenor
