// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/quadraticsolver.hpp"

#include <array>
#include <optional>
#include <string>

namespace calvenor {

// The curve the graph panel shows, as its draw left it: the equation the Enter read, the scale factor,
// the vertex and the roots the Enter found.
struct DrawnCurve {
    Equation equation;
    int scaleFactor = 1;
    QuadraticVertex vertex;
    std::array<RootValue, 2> roots;
};

// Within this many pixels of the pointer the vertex or a root is named.
inline constexpr double nearPixels = 4;

// What hovering the panel at (x, y) tells, in panel units (−100 … 100 on both axes, one pixel being
// `unitsPerPixel` of them): "x=1.5, y=-0.25", the pointer's abscissa in the panel's scale (a decimal at
// the pixel's resolution) and the curve's exact ordinate there, correctly rounded; then, a line each,
// the vertex ("顶点 (1.5,-0.25)") and the real roots ("根 X1=2") near the pointer.
std::string curveReadout(const DrawnCurve& curve, double x, double y, double unitsPerPixel);

} // namespace calvenor
