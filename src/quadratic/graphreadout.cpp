// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/graphreadout.hpp"

#include "exact/certify.hpp"
#include "exact/decimal.hpp"
#include "exact/numbertext.hpp"
#include "quadratic/graph.hpp"

#include <cmath>
#include <optional>

namespace calvenor {

namespace {

// k·x rounded to the power of ten just below the width of a pixel in the panel's scale.
Decimal abscissa(double x, int k, double unitsPerPixel) {
    // The step is a power of ten in equation units. With k = 1 and 0.5 units per pixel, log10(0.5)
    // ≈ −0.3 gives step −1, so x = 1.26 becomes 13·10^−1 = 1.3. The product k·unitsPerPixel must
    // be above zero, or the logarithm has no finite value to cast.
    const long step = static_cast<long>(std::floor(std::log10(k * unitsPerPixel)));
    const double scaled = x * k;
    // Both branches raise ten to a non-negative power, since 10 and 100 are exact doubles but 0.1
    // and 0.01 are not.
    const double n = std::round(step >= 0 ? scaled / std::pow(10.0, step) : scaled * std::pow(10.0, -step));
    return {BigInt(static_cast<long long>(n)), step};
}

// a·X² + b·X + c exactly, for the typed coefficients.
Rational ordinate(const Equation& equation, const Decimal& X) {
    const Rational x(X);
    // scaledValue is p(x)·den², and p is 10^scale times the typed polynomial.
    return divideByPowerOfTen(Rational(scaledValue(equation.coefficients, x), x.den * x.den), equation.scale);
}

// Distance and limit are both in panel units, the limit included: at 0.5 units per pixel it is 2
// units. An infinite vertex coordinate is near nothing.
bool near(double x, double y, double px, double py, double unitsPerPixel) {
    return std::hypot(x - px, y - py) <= nearPixels * unitsPerPixel;
}

} // namespace

std::string curveReadout(const DrawnCurve& curve, double x, double y, double unitsPerPixel) {
    const int k = curve.scaleFactor;
    const Decimal X = abscissa(x, k, unitsPerPixel);
    std::string out =
        "x=" + exactNumberText(Rational(X)) + ", y=" + exactNumberText(ordinate(curve.equation, X));
    if (near(x, y, curve.vertex.x / k, curve.vertex.y / k, unitsPerPixel))
        out += "\n顶点 " + vertexLabelText(curve.vertex);
    const auto root = [&](const RootValue& r) {
        const std::optional<double> value = r.realValue();
        return value && near(x, y, *value / k, 0, unitsPerPixel);
    };
    const RootValue &x1 = curve.roots[0], &x2 = curve.roots[1];
    const std::string t1 = x1.text(), t2 = x2.text();
    if (t1 == t2) {
        if (root(x1)) out += "\n根 X1=X2=" + t1;
    } else {
        if (root(x1)) out += "\n根 X1=" + t1;
        if (root(x2)) out += "\n根 X2=" + t2;
    }
    return out;
}

} // namespace calvenor
