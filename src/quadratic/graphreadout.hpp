// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/quadraticsolver.hpp"

#include <optional>
#include <string>

namespace calvenor {

// The curve the graph panel shows, as its draw left it: the equation the Enter read, the scale factor,
// the vertex, the result fields' texts and the real roots among them read back (drawnCurve).
struct DrawnCurve {
    Equation equation;
    int scaleFactor = 1;
    QuadraticVertex vertex;
    std::string x1, x2;
    std::optional<double> x1Value, x2Value;
};

// The curve with its root texts read back once, exactly and whatever the C locale's decimal point:
// none for "虚根" and empty fields.
DrawnCurve drawnCurve(Equation equation, int scaleFactor, QuadraticVertex vertex, std::string x1,
                      std::string x2);

// Within this many pixels of the pointer the vertex or a root is named.
inline constexpr double nearPixels = 4;

// What hovering the panel at (x, y) tells, in panel units (−100 … 100 on both axes, one pixel being
// `unitsPerPixel` of them): "x=1.5, y=-0.25", the pointer's abscissa in the panel's scale (a decimal at
// the pixel's resolution) and the curve's exact ordinate there, correctly rounded; then, a line each,
// the vertex ("顶点 (1.5,-0.25)") and the real roots ("根 X1=2") near the pointer.
std::string curveReadout(const DrawnCurve& curve, double x, double y, double unitsPerPixel);

} // namespace calvenor
