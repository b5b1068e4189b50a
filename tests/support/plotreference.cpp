// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/plotreference.hpp"

#include "quadratic/graphplot.hpp"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace calvenor::test {

QImage blackPanel(double dpr) {
    const int n = static_cast<int>(std::ceil(panelSide * dpr));
    QImage img(n, n, QImage::Format_RGB32);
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

void lightPoint(QImage& image, QPointF at, double reach) {
    const double left = std::max(devicePixel(at.x() - reach), 0.0);
    const double right = std::min(devicePixel(at.x() + reach), image.width() - 1.0);
    const double top = std::max(devicePixel(at.y() - reach), 0.0);
    const double bottom = std::min(devicePixel(at.y() + reach), image.height() - 1.0);
    if (!(left <= right && top <= bottom)) return; // outside (far outside, too, for an int)
    for (int y = static_cast<int>(top); y <= bottom; ++y)
        for (int x = static_cast<int>(left); x <= right; ++x)
            image.setPixel(x, y, curveArgb);
}

QImage perPointPlot(double a, double b, double c, int k, double dpr) {
    QImage img = blackPanel(dpr);
    QTransform toDevice;
    {
        QPainter p(&img);
        preparePanelPainter(p);
        toDevice = p.combinedTransform();
    }
    const double reach = PanelMapping::forViewport(panelSide, panelSide, dpr).reach;
    const double kd = k;
    for (double x = -100; x <= 100; x += 0.0005) {
        const double t = (x * x * (kd * kd * a) + x * (kd * b) + c) / kd;
        if (!(std::fabs(t) <= 3e38)) continue; // beyond single precision: far outside, and not convertible
        const float y = static_cast<float>(t);
        lightPoint(img, toDevice.map(QPointF(x, y)), reach);
    }
    return img;
}

QImage fastPlot(double a, double b, double c, int k, double dpr) {
    QImage img = blackPanel(dpr);
    PixelBuffer px{reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
                   static_cast<int>(img.bytesPerLine() / 4)};
    plotParabola(a, b, c, k, PanelMapping::forViewport(panelSide, panelSide, dpr), px);
    return img;
}

long differingPixels(const QImage& x, const QImage& y, QPoint* first) {
    long n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* xs = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* ys = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (xs[col] != ys[col] && n++ == 0 && first) *first = QPoint(col, row);
    }
    return n;
}

} // namespace calvenor::test
