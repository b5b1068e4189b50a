// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/plotreference.hpp"

#include "quadratic/graphplot.hpp"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace calvenor::test {

namespace {

int panelPixels(double dpr) {
    return static_cast<int>(std::ceil(panelSide * dpr));
}

} // namespace

QImage blackPanel(double dpr) {
    const int n = panelPixels(dpr);
    QImage img(n, n, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    return img;
}

QImage blackPanel(double dpr, std::vector<QRgb>& memory) {
    const int n = panelPixels(dpr);
    memory.resize(std::max(memory.size(), static_cast<std::size_t>(n) * n));
    QImage img(reinterpret_cast<uchar*>(memory.data()), n, n, n * static_cast<int>(sizeof(QRgb)),
               QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    return img;
}

void preparePanelPainter(QPainter& p) {
    p.setViewport(0, 0, panelSide, panelSide);
    p.setWindow(QRect(-100, 100, 200, -200));
    QPen pen(Qt::red);
    pen.setCosmetic(true);
    p.setPen(pen);
}

namespace {

// The pixels of one axis from `first` to `last`; empty when first > last.
struct Span {
    int first = 0;
    int last = -1;
};

// The pixels from qRound(d − reach) to qRound(d + reach) (half away from zero, as the painter rounds a
// point), clipped to 0 … size − 1. Rounding is monotone and keeps −1 and size, so clamping before it
// gives the same pixels and keeps far coordinates within int.
inline Span covered(double d, double reach, int size) {
    if (std::isnan(d)) return {};
    const double last = size;
    const auto round = [last](double v) { return qRound(std::min(std::max(v, -1.0), last)); };
    return {std::max(round(d - reach), 0), std::min(round(d + reach), size - 1)};
}

// Qt's image fill leaves the upper halves of the AVX registers in use, and from then on every SSE
// instruction waits on them, which makes the loop over the points several times slower. Clearing
// them costs nothing.
void clearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) __asm__ __volatile__("vzeroupper");
#endif
}

void fill(QImage& image, Span columns, Span rows) {
    for (int y = rows.first; y <= rows.last; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + columns.first, line + columns.last + 1, curveArgb);
    }
}

} // namespace

void lightPoint(QImage& image, QPointF at, double reach) {
    fill(image, covered(at.x(), reach, image.width()), covered(at.y(), reach, image.height()));
}

void plotPerPoint(QImage& panel, double a, double b, double c, int k) {
    QTransform toDevice;
    {
        QPainter p(&panel);
        preparePanelPainter(p);
        toDevice = p.combinedTransform();
    }
    // A scale and a translation; mapped as QTransform::map maps a point under one.
    Q_ASSERT(toDevice.type() == QTransform::TxScale);
    const double m11 = toDevice.m11(), m22 = toDevice.m22(), dx = toDevice.dx(), dy = toDevice.dy();
    const double reach = PanelMapping::forViewport(panelSide, panelSide, panel.devicePixelRatio()).reach;
    const int width = panel.width(), height = panel.height();
    const double kd = k;
    clearUpperVectorState();
    Span litColumns, litRows; // what the last point lit: its neighbours mostly light the same
    for (double x = -100; x <= 100; x += 0.0005) {
        const double t = (x * x * (kd * kd * a) + x * (kd * b) + c) / kd;
        if (!(std::fabs(t) <= 3e38)) continue; // beyond single precision: far outside, and not convertible
        const float y = static_cast<float>(t);
        const Span rows = covered(m22 * y + dy, reach, height);
        if (rows.first > rows.last) continue;
        const Span columns = covered(m11 * x + dx, reach, width);
        if (rows.first == litRows.first && rows.last == litRows.last && columns.first == litColumns.first &&
            columns.last == litColumns.last)
            continue;
        fill(panel, columns, rows);
        litColumns = columns;
        litRows = rows;
    }
}

void plotFast(QImage& panel, double a, double b, double c, int k) {
    PixelBuffer px{reinterpret_cast<std::uint32_t*>(panel.bits()), panel.width(), panel.height(),
                   static_cast<int>(panel.bytesPerLine() / 4)};
    plotParabola(a, b, c, k, PanelMapping::forViewport(panelSide, panelSide, panel.devicePixelRatio()), px);
}

QImage perPointPlot(double a, double b, double c, int k, double dpr) {
    QImage img = blackPanel(dpr);
    plotPerPoint(img, a, b, c, k);
    return img;
}

QImage fastPlot(double a, double b, double c, int k, double dpr) {
    QImage img = blackPanel(dpr);
    plotFast(img, a, b, c, k);
    return img;
}

long differingPixels(const QImage& x, const QImage& y, QPoint* first) {
    long n = 0;
    const auto rowBytes = static_cast<std::size_t>(x.width()) * sizeof(QRgb);
    for (int row = 0; row < x.height(); ++row) {
        const auto* xs = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* ys = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        if (std::memcmp(xs, ys, rowBytes) == 0) continue;
        for (int col = 0; col < x.width(); ++col)
            if (xs[col] != ys[col] && n++ == 0 && first) *first = QPoint(col, row);
    }
    return n;
}

} // namespace calvenor::test
