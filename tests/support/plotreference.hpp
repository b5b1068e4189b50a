// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <vector>

class QPainter;

namespace calvenor::test {

// The graph panel's side in device-independent pixels.
inline constexpr int panelSide = 393;

// A black panel image at the device pixel ratio, as the panel clears it.
QImage blackPanel(double dpr);
// The same in `memory`, which grows as needed and must outlive the image: for a caller that plots many
// panels, where a fresh image each time would map and fault in its pages again.
QImage blackPanel(double dpr, std::vector<QRgb>& memory);
// The panel's coordinate system (x from −100 to 100, y from 100 down to −100) and the curve's pen.
void preparePanelPainter(QPainter& p);

// The curve as written, the oracle of the fast plot: x starts at −100 and each step adds 0.0005 while
// x ≤ 100; y = (x²·(k²·a) + x·(k·b) + c)/k in double precision rounded to single precision; each point,
// placed by the panel painter's transform, lit as lightPoint lights it on a black panel. A point lighting
// the same pixels as the one before it is not lit again, which keeps the 400 000 points to milliseconds.
QImage perPointPlot(double a, double b, double c, int k, double dpr);
// The same curve drawn by the program's fast path (plotParabola) on a black panel.
QImage fastPlot(double a, double b, double c, int k, double dpr);
// The same two onto a black panel image of blackPanel's size at its device pixel ratio, for a caller
// that keeps its images from one curve to the next.
void plotPerPoint(QImage& panel, double a, double b, double c, int k);
void plotFast(QImage& panel, double a, double b, double c, int k);

// Lights in the curve's red the device pixels that a point one device-independent pixel wide covers at
// device coordinates `at`: the columns from qRound(x − reach) to qRound(x + reach) and the rows likewise,
// where reach = (ratio − 1)/2 (PanelMapping::reach). qRound is the painter's rounding, which the plot's
// devicePixel states on its own. At ratio 1 that is the one pixel a painter's drawPoint lights; at ratio r,
// r × r pixels on average.
void lightPoint(QImage& image, QPointF at, double reach);

// The number of pixels in which two images of the same size differ; the first one in `first`.
long differingPixels(const QImage& x, const QImage& y, QPoint* first = nullptr);

} // namespace calvenor::test
