// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPainter;

namespace calvenor::test {

// The graph panel's side in device-independent pixels.
inline constexpr int panelSide = 393;

// A black panel image at the device pixel ratio, as the panel clears it.
QImage blackPanel(double dpr);
// The panel's coordinate system (x from −100 to 100, y from 100 down to −100) and the curve's pen.
void preparePanelPainter(QPainter& p);

// The curve as written, the oracle of the fast plot: x starts at −100 and each step adds 0.0005 while
// x ≤ 100; y = (x²·(k²·a) + x·(k·b) + c)/k in double precision rounded to single precision; each point,
// placed by the panel painter's transform, lit with lightPoint on a black panel.
QImage perPointPlot(double a, double b, double c, int k, double dpr);
// The same curve drawn by the program's fast path (plotParabola) on a black panel.
QImage fastPlot(double a, double b, double c, int k, double dpr);

// Lights in the curve's red the device pixels that a point one device-independent pixel wide covers at
// device coordinates `at`: the columns from devicePixel(x − reach) to devicePixel(x + reach) and the rows
// likewise, where reach = (ratio − 1)/2 (PanelMapping::reach). At ratio 1 that is the one pixel a
// painter's drawPoint lights; at ratio r, r × r pixels on average.
void lightPoint(QImage& image, QPointF at, double reach);

// The number of pixels in which two images of the same size differ; the first one in `first`.
long differingPixels(const QImage& x, const QImage& y, QPoint* first = nullptr);

} // namespace calvenor::test
